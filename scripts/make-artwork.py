#!/usr/bin/env python3
"""Writes the dashboard's artwork, resources/art/*.svg.

Every lamp is drawn once as a shape and used twice: dim in the background strip, lit in the
lamp's own picture. A lit picture is the whole strip seen through the lamp's box with the lit
shape on top, so that it covers its unlit twin exactly and its corners match the strip around it.
"""
from pathlib import Path

ART = Path(__file__).resolve().parent.parent / "resources" / "art"

WINDOW = "#8ab9ec"   # the window colour
NAVY = "#000080"
GHOST = "#78a5d8"    # unlit segments and symbols on the panels
GHOST_LINE = "#6d98c9"
SKY_BLUE = "#a6caf0"


# Shapes in window coordinates --------------------------------------------------------------

def shift_bar(x, width, slant, colour, lit):
    """A shift light: a bar 21 high; slant -1 cuts the left end, +1 the right end."""
    y, h, cut = 2, 21, 9
    left, right = x + 1, x + width - 1
    if slant < 0:
        points = [(left + cut, y + 1), (right, y + 1), (right, y + h - 1), (left, y + h - 1)]
    elif slant > 0:
        points = [(left, y + 1), (right - cut, y + 1), (right, y + h - 1), (left, y + h - 1)]
    else:
        points = [(left, y + 1), (right, y + 1), (right, y + h - 1), (left, y + h - 1)]
    path = " ".join(f"{px},{py}" for px, py in points)
    if not lit:
        return f'<polygon points="{path}" fill="{colour}" stroke="#15181d" stroke-width="1"/>'
    gid = f"glow{x}"
    return (
        f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="{colour}"/>'
        f'<stop offset="1" stop-color="{colour}"/></linearGradient></defs>'
        f'<polygon points="{path}" fill="url(#{gid})" stroke="#15181d" stroke-width="1"/>'
        f'<rect x="{left + (cut if slant < 0 else 2)}" y="{y + 3}" '
        f'width="{width - cut - 4}" height="5" rx="2" fill="#ffffff" fill-opacity="0.45"/>'
    )


def round_lamp(cx, cy, dim, lit_colour, lit):
    """A round lamp of radius 12 in a socket of radius 14."""
    socket = (f'<circle cx="{cx}" cy="{cy}" r="14" fill="#3a3d42"/>'
              f'<circle cx="{cx}" cy="{cy}" r="14" fill="none" stroke="#d8dbe0" stroke-opacity="0.6"/>')
    if not lit:
        return socket + f'<circle cx="{cx}" cy="{cy}" r="11" fill="{dim}"/>' + \
            f'<circle cx="{cx - 3}" cy="{cy - 4}" r="4" fill="#ffffff" fill-opacity="0.12"/>'
    gid = f"lamp{cx}{cy}"
    return socket + (
        f'<defs><radialGradient id="{gid}" cx="{cx - 3}" cy="{cy - 3}" r="13" '
        f'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#ffffff"/>'
        f'<stop offset="0.45" stop-color="{lit_colour}"/><stop offset="1" stop-color="{lit_colour}"/>'
        f'</radialGradient></defs><circle cx="{cx}" cy="{cy}" r="12" fill="url(#{gid})"/>'
        f'<circle cx="{cx}" cy="{cy}" r="12" fill="none" stroke="#ffffff" stroke-opacity="0.5"/>')


def arrow(x, y, pointing_left, lit):
    """A turn arrow in a 25 x 25 box."""
    if pointing_left:
        points = [(2, 12.5), (12, 3), (12, 8.5), (23, 8.5), (23, 16.5), (12, 16.5), (12, 22)]
    else:
        points = [(23, 12.5), (13, 3), (13, 8.5), (2, 8.5), (2, 16.5), (13, 16.5), (13, 22)]
    path = " ".join(f"{x + px},{y + py}" for px, py in points)
    if lit:
        return (f'<rect x="{x}" y="{y}" width="25" height="25" fill="{WINDOW}"/>'
                f'<polygon points="{path}" fill="#ffe000" stroke="#a07000" stroke-width="1"/>')
    return f'<polygon points="{path}" fill="{GHOST}" stroke="{GHOST_LINE}" stroke-width="1"/>'


def headlamp(x, y, colour, beams=True, scale=1.0):
    """A headlamp seen from the side, beams to the left, in a 25 x 25 box."""
    def p(px, py):
        return f"{x + px * scale:.1f},{y + py * scale:.1f}"
    body = (f'<path d="M {p(14, 5)} C {p(24, 5)} {p(24, 20)} {p(14, 20)} Z" fill="{colour}" '
            f'stroke="{colour}" stroke-width="{1.5 * scale:.1f}" stroke-linejoin="round"/>')
    lines = ""
    if beams:
        for py in (6, 10, 14, 18):
            lines += (f'<line x1="{x + 11 * scale:.1f}" y1="{y + py * scale:.1f}" '
                      f'x2="{x + 2 * scale:.1f}" y2="{y + (py + 1) * scale:.1f}" stroke="{colour}" '
                      f'stroke-width="{2 * scale:.1f}" stroke-linecap="round"/>')
    return body + lines


def handbrake_ring(x, y, colour):
    """A ring with an exclamation mark and two side arcs, in a 25 x 25 box."""
    cx, cy = x + 12.5, y + 12.5
    return (f'<circle cx="{cx}" cy="{cy}" r="7.5" fill="none" stroke="{colour}" stroke-width="2"/>'
            f'<path d="M {cx - 9.5} {cy - 7} A 11 11 0 0 0 {cx - 9.5} {cy + 7}" fill="none" '
            f'stroke="{colour}" stroke-width="2"/>'
            f'<path d="M {cx + 9.5} {cy - 7} A 11 11 0 0 1 {cx + 9.5} {cy + 7}" fill="none" '
            f'stroke="{colour}" stroke-width="2"/>'
            f'<rect x="{cx - 1.25}" y="{cy - 5}" width="2.5" height="6.5" fill="{colour}"/>'
            f'<rect x="{cx - 1.25}" y="{cy + 2.5}" width="2.5" height="2.5" fill="{colour}"/>')


SHIFT_LIGHTS = [  # name, x, width, slant, unlit slot, lit colour
    ("shift-1", 492, 50, -1, "#1a2650", "#2a62ff"),
    ("shift-2", 543, 39, 0, "#16361c", "#14a040"),
    ("shift-3", 583, 39, 0, "#1c451c", "#40ff40"),
    ("shift-4", 623, 39, 0, "#42421a", "#ffe81a"),
    ("shift-5", 663, 39, 0, "#463a18", "#ff9000"),
    ("shift-6", 702, 50, 1, "#461616", "#ff2020"),
]
ROUND_LAMPS = [  # name, centre, unlit socket, lit colour
    ("lamp-red-line", (916, 18), "#6b6b24", "#ffe640"),
    ("lamp-limiter", (916, 47), "#2a5a2a", "#40ff60"),
    ("lamp-tc", (916, 76), "#1c2a66", "#3a7dff"),
]
RED_LINE_2 = (327, 18)


def digits(text, x, top, box_height, size):
    """Unlit digits where a label of the seven-segment face shows its text: in the middle."""
    baseline = top + (box_height - size) // 2 + size
    return (f'<text x="{x}" y="{baseline}" font-family="DSEG7 Classic" font-weight="bold" '
            f'font-size="{size}" fill="{GHOST}">{text}</text>')


def panel(x0, x1):
    return (f'<rect x="{x0}" y="8" width="{x1 - x0}" height="92" rx="12" fill="{WINDOW}" '
            f'stroke="#4d6f96" stroke-width="2"/>'
            f'<rect x="{x0 + 2}" y="10" width="{x1 - x0 - 4}" height="88" rx="10" fill="none" '
            f'stroke="#ffffff" stroke-opacity="0.35"/>')


def strip():
    """The background picture Image4, every lamp and digit unlit."""
    parts = [
        '<defs><linearGradient id="metal" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#e3e6ea"/><stop offset="0.15" stop-color="#b4b9c0"/>'
        '<stop offset="0.55" stop-color="#c9cdd2"/><stop offset="0.85" stop-color="#9aa0a8"/>'
        '<stop offset="1" stop-color="#6d737b"/></linearGradient></defs>',
        '<rect x="0" y="0" width="1280" height="105" fill="url(#metal)"/>',
    ]
    parts += [f'<rect x="0" y="{y}" width="1280" height="1" fill="#ffffff" fill-opacity="0.08"/>'
              for y in range(3, 104, 4)]
    parts += [panel(6, 297), panel(357, 885), panel(946, 1271)]
    # The notch of the shift lights in the top edge of the centre panel.
    parts.append('<rect x="486" y="-6" width="272" height="32" rx="6" fill="#2a2e35" '
                 'stroke="#4d6f96" stroke-width="2"/>')
    parts += [shift_bar(x, w, s, dim, False) for _, x, w, s, dim, _ in SHIFT_LIGHTS]
    parts += [round_lamp(c[0], c[1], dim, lit, False) for _, c, dim, lit in ROUND_LAMPS]
    parts.append(round_lamp(*RED_LINE_2, "#6b6b24", "#ffe640", False))
    parts += [arrow(376, 11, True, False), arrow(840, 11, False, False)]
    # Engine speed, gear and road speed.
    parts += [digits("88.8", 368, 39, 62, 59), digits("888", 705, 39, 62, 59),
              digits("8", 604, 36, 48, 46)]
    # Fuel boxes beside the gear, the headlight and handbrake symbols below them.
    for x in (559, 658):
        parts.append(f'<rect x="{x}" y="35" width="36" height="17" fill="{GHOST}" '
                     f'stroke="{GHOST_LINE}"/>')
        parts.append(f'<text x="{x + 18}" y="48" text-anchor="middle" font-family="Arial" '
                     f'font-weight="bold" font-size="13" fill="{WINDOW}">Fuel</text>')
    parts += [headlamp(568, 55, GHOST), handbrake_ring(664, 55, GHOST)]
    # Turbo bar and pressure.
    parts.append(f'<rect x="568.5" y="88.5" width="72" height="6" fill="none" stroke="{GHOST_LINE}"/>')
    parts.append(f'<text x="689" y="94" text-anchor="end" font-family="Arial" font-size="11" '
                 f'fill="{GHOST}">0,00 bar</text>')
    # The headlight key row of the right panel.
    parts.append(headlamp(950, 82, NAVY, beams=True, scale=0.55))
    return parts


def svg(width, height, body, view=None):
    box = f' viewBox="{view[0]} {view[1]} {width} {height}"' if view else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}"{box}>\n'
            + "\n".join(body) + "\n</svg>\n")


def lit_picture(name, x, y, width, height, shape):
    (ART / f"{name}.svg").write_text(svg(width, height, strip() + [shape], (x, y)))


def light_switch(on):
    angle = 40 if on else -40
    lamp = "#3cff3c" if on else "#1f5f1f"
    return svg(47, 45, [
        '<rect x="0" y="0" width="47" height="45" fill="#a3a8af"/>',
        '<defs><radialGradient id="knob" cx="19" cy="24" r="17" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#7c828a"/><stop offset="1" stop-color="#2c3036"/>'
        '</radialGradient></defs>',
        '<circle cx="23" cy="27" r="15" fill="#50555c"/>',
        '<circle cx="23" cy="27" r="13" fill="url(#knob)"/>',
        f'<g transform="rotate({angle} 23 27)"><rect x="20.5" y="13" width="5" height="22" rx="2" '
        'fill="#d9dce0"/><rect x="22" y="14" width="2" height="6" fill="#ff8020"/></g>',
        '<circle cx="5" cy="6" r="2.5" fill="#50555c"/>',
        headlamp(29, 0, lamp, beams=True, scale=0.6),
    ])


def main():
    ART.mkdir(parents=True, exist_ok=True)
    (ART / "background.svg").write_text(svg(1280, 105, strip()))
    for name, x, width, slant, _, colour in SHIFT_LIGHTS:
        lit_picture(name, x, 2, width, 21, shift_bar(x, width, slant, colour, True))
    for name, (cx, cy), dim, lit in ROUND_LAMPS:
        lit_picture(name, cx - 15, cy - 15, 30, 30, round_lamp(cx, cy, dim, lit, True))
    lit_picture("indicator-left", 376, 11, 25, 25, arrow(376, 11, True, True))
    lit_picture("indicator-right", 840, 11, 25, 25, arrow(840, 11, False, True))
    lit_picture("lamp-headlight", 568, 55, 25, 25, headlamp(568, 55, "#ffd800"))
    lit_picture("lamp-handbrake", 664, 55, 25, 25, handbrake_ring(664, 55, "#ff1a1a"))
    (ART / "mach-patch.svg").write_text(
        svg(185, 65, [f'<rect x="0" y="0" width="185" height="65" fill="{WINDOW}"/>']))
    # ImageList1: sky-blue ground, left out where the picture is drawn transparent.
    (ART / "fuel-pump.svg").write_text(svg(16, 16, [
        f'<rect x="0" y="0" width="16" height="16" fill="{SKY_BLUE}"/>',
        f'<g shape-rendering="crispEdges" fill="{NAVY}">'
        '<rect x="2" y="2" width="8" height="13"/><rect x="1" y="14" width="10" height="1"/>'
        f'<rect x="3" y="3" width="6" height="4" fill="{SKY_BLUE}"/>'
        '<rect x="10" y="5" width="2" height="1"/><rect x="12" y="5" width="1" height="8"/>'
        '<rect x="13" y="12" width="1" height="1"/><rect x="14" y="4" width="1" height="9"/>'
        '<rect x="13" y="3" width="1" height="2"/></g>',
    ]))
    (ART / "laps.svg").write_text(svg(16, 16, [
        f'<rect x="0" y="0" width="16" height="16" fill="{SKY_BLUE}"/>',
        f'<ellipse cx="8" cy="8" rx="6.5" ry="4.5" fill="none" stroke="{NAVY}" stroke-width="2"/>',
        f'<rect x="7" y="2" width="2" height="4" fill="{NAVY}"/>',
    ]))
    (ART / "light-switch-on.svg").write_text(light_switch(True))
    (ART / "light-switch-off.svg").write_text(light_switch(False))
    # The language submenu: British flag top left, German flag bottom right.
    german = "".join(
        f'<polygon points="{16 - y0},{y0} 16,{y0} 16,{y1} {16 - y1},{y1}" fill="{c}"/>'
        for y0, y1, c in ((0, 16 / 3, "#000000"), (16 / 3, 32 / 3, "#dd0000"), (32 / 3, 16, "#ffce00")))
    (ART / "language-flags.svg").write_text(svg(16, 16, [
        '<rect x="0" y="0" width="16" height="16" fill="#012169"/>',
        '<path d="M0,0 L16,16 M16,0 L0,16" stroke="#ffffff" stroke-width="3"/>',
        '<path d="M0,0 L16,16 M16,0 L0,16" stroke="#c8102e" stroke-width="1"/>',
        '<path d="M8,0 V16 M0,8 H16" stroke="#ffffff" stroke-width="5"/>',
        '<path d="M8,0 V16 M0,8 H16" stroke="#c8102e" stroke-width="3"/>',
        german,
    ]))


if __name__ == "__main__":
    main()
