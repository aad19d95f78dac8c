#!/usr/bin/env python3
"""Writes the second screen's page, the strip of the window Form1 for a browser, as a C++ header.

The page is one self-contained HTML document: every component of resources/Form1.ui at its
place, size, font and colour, the artwork of resources/art and the seven-segment font inlined as
data: URLs, and the script that applies the program's state and changes to it. The components
are split into groups along the strip (standings, the driving readouts, fuel and pedals): side by
side they make up the whole strip. Panels show other parts of the strip on their own (the shift
lights, the gear, the readouts, the lamps, the standings), each with the components that lie
wholly inside it on its part of the background: the script arranges and zooms them to fill a
phone's screen.

Usage: web_page.py FORM1_UI FORM1_DESIGN_H ART_FOLDER FONT_FILE WEB_FOLDER WAKE_SCRIPT
                   OUTPUT_HEADER [RSVG_CONVERT]
WEB_FOLDER holds the page's template, style sheet and script (strip.html, strip.css, strip.js);
WAKE_SCRIPT is the script that keeps a screen awake where the browser has no wake lock (the
NoSleep.js package's output), inlined before the page's own.
With OUTPUT_HEADER ending in .html the page itself is written instead of the header.
"""
import base64
import html
import json
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib
from collections import namedtuple
from pathlib import Path

import form1_layout
import win32_artwork

# The groups of the strip, left to right: (id, first column, end column). Every component belongs
# to the group its design box starts in.
GROUPS = (("standings", 0, 353), ("drive", 353, 945), ("fuel", 945, 1280))
# The panels: (id, box of the strip it shows as x, y, width, height).
PANELS = (
    ("shift-panel", (492, 2, 260, 21)),          # the shift lights
    ("rpm-panel", (365, 8, 190, 95)),            # engine speed, clock, left indicator
    ("centre-panel", (556, 28, 146, 74)),        # the gear between its lamps
    ("gear-panel", (598, 30, 56, 58)),           # the gear alone
    ("warnings-left", (556, 33, 41, 49)),        # the fuel warning over the headlights
    ("warnings-right", (655, 33, 41, 49)),       # the fuel warning over the handbrake
    ("speed-panel", (698, 8, 188, 95)),          # speed, lap clock, right indicator
    ("lamps-panel", (898, 2, 36, 92)),           # red line, limiter, traction control
    ("fuel-panel", (948, 10, 248, 66)),          # fuel, laps, average, the display line
    ("fuel-group-panel", (945, 0, 335, 105)),    # the whole fuel group with pedals and texts
    ("switch-panel", (298, 2, 55, 102)),         # the light switch and its red line lamp
    ("standings-panel", (8, 2, 282, 101)),       # the standings
)
# A group or panel as its components see it: they are placed from its top left corner.
Group = namedtuple("Group", "left top width")

ARIAL = "Arial, 'Liberation Sans', Arimo, 'DejaVu Sans', sans-serif"
SEVEN_SEGMENT_FACE = "DSEG7 Classic"
GAUGE_BORDER = 1


def design_constant(design_h, name):
    """A plain constant of dashboard/form1_design.h, as its source text."""
    found = re.search(rf"inline constexpr [\w:]+ {name} = ([^;]+);", design_h)
    if not found:
        raise ValueError(f"form1_design.h has no {name}")
    return found.group(1).strip().strip('"')


def image_lists(design_h):
    """The image lists of form1_design.h: {"ImageList1": ["fuel-pump", "laps"], ...}."""
    rows = re.findall(r'\{\d+, \d+, \{([^}]*)\}\},\s*// (\w+)', design_h)
    if not rows:
        raise ValueError("form1_design.h has no image lists")
    return {name: re.findall(r'"([^"]+)"', stems) for stems, name in rows}


def css_colour(color):
    return "#{:02x}{:02x}{:02x}".format(*form1_layout.rgb(color))


def data_url(mime, content):
    return f"data:{mime};base64,{base64.b64encode(content).decode('ascii')}"


def png_file(width, height, rows):
    """RGBA rows as a PNG (no filtering)."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def keyed_png(svg):
    """The artwork as the window draws a see-through picture: rendered at its own size, every
    pixel of the colour of its bottom-left pixel made see-through."""
    width, height, rows = win32_artwork.render(svg)
    key = rows[-1][0:4]
    keyed = []
    for row in rows:
        pixels = bytearray(row)
        for x in range(0, len(pixels), 4):
            if pixels[x:x + 4] == key:
                pixels[x:x + 4] = b"\x00\x00\x00\x00"
        keyed.append(bytes(pixels))
    return png_file(width, height, keyed)


def svg_size(svg):
    root = ElementTree.parse(svg).getroot()
    return int(float(root.get("width"))), int(float(root.get("height")))


def shows_face(svg, face):
    """True when a text of the artwork in the face may fall inside the artwork's view (a text's
    box taken generously: each character at most 0.8 of the size wide)."""
    root = ElementTree.parse(svg).getroot()
    view = [float(v) for v in (root.get("viewBox") or
                               f"0 0 {root.get('width')} {root.get('height')}").split()]
    for text in root.iter("{http://www.w3.org/2000/svg}text"):
        if text.get("font-family") != face:
            continue
        x, y, size = (float(text.get(name)) for name in ("x", "y", "font-size"))
        width = size * 0.8 * len((text.text or "").strip())
        if x < view[0] + view[2] and x + width > view[0] and y - size < view[1] + view[3] \
                and y > view[1]:
            return True
    return False


class Artwork:
    """The artwork the page needs, each variant a CSS class: art-STEM, or art-STEM-keyed for a
    see-through picture. An SVG shown as a picture cannot use the page's fonts: one whose view
    shows seven-segment digits carries the face itself."""

    def __init__(self, folder, face, face_url):
        self.folder = folder
        self.face_rule = f"@font-face{{font-family:'{face}';src:url({face_url});font-weight:bold}}"
        self.face = face
        self.rules = {}

    def svg(self, svg):
        content = svg.read_text(encoding="utf-8")
        if shows_face(svg, self.face):
            start = content.index(">", content.index("<svg")) + 1
            content = content[:start] + f"<style>{self.face_rule}</style>" + content[start:]
        return content.encode("utf-8")

    def use(self, stem, keyed):
        name = f"art-{stem}-keyed" if keyed else f"art-{stem}"
        if name not in self.rules:
            svg = self.folder / f"{stem}.svg"
            width, height = svg_size(svg)
            url = data_url("image/png", keyed_png(svg)) if keyed else data_url(
                "image/svg+xml", self.svg(svg))
            # A keyed picture is a bitmap: zoomed, its pixels stay sharp as in the window.
            sharp = "image-rendering:pixelated;" if keyed else ""
            self.rules[name] = (f".{name}{{background-image:url({url});{sharp}"
                                f"background-size:{width}px {height}px}}")
        return name

    def css(self):
        return "\n".join(self.rules.values())


def style(**properties):
    return ";".join(f"{name.replace('_', '-')}:{value}" for name, value in properties.items())


def box_style(x, y, width, height):
    return style(left=f"{x}px", top=f"{y}px", width=f"{width}px", height=f"{height}px")


def element(tag, classes, name, style_text, content="", hidden=False):
    """An element with its classes, component name, style and content (HTML)."""
    attributes = f' class="{classes}"'
    if name:
        attributes += f' data-name="{name}"'
    attributes += f' style="{html.escape(style_text)}"'
    if hidden:
        attributes += " hidden"
    return f"<{tag}{attributes}>{content}</{tag}>"


class Page:
    def __init__(self, ui_path, design_h, art_folder, font_file):
        form = ElementTree.parse(ui_path).getroot().find("widget")
        self.form = form1_layout.Widget(form)
        self.children = [form1_layout.Widget(child) for child in form.findall("widget")]
        self.lists = image_lists(design_h)
        self.seven_segment_family = design_constant(design_h, "kSevenSegmentFamily")
        self.seven_segment_percent = int(design_constant(design_h, "kSevenSegmentPercent"))
        self.unlit_digit = design_constant(design_h, "kUnlitDigit").strip("'")
        self.artwork = Artwork(art_folder, SEVEN_SEGMENT_FACE,
                               data_url("font/ttf", font_file.read_bytes()))
        # What the script needs to know of the design: per picture its artwork classes, per
        # gauge its range and inner width, the labels in the seven-segment face.
        self.script_design = {"pictures": {}, "gauges": {}, "sevenSegment": [],
                              "unlitDigit": self.unlit_digit, "lists": self.lists}

    def font_style(self, widget):
        family, pixel_size, bold = widget.font_design()
        weight = "bold" if bold else "normal"
        if family == self.seven_segment_family:
            size = pixel_size * self.seven_segment_percent // 100
            return style(font=f"{weight} {size}px '{SEVEN_SEGMENT_FACE}'")
        return style(font=f"{weight} {pixel_size}px {ARIAL}")

    def label(self, widget, group):
        x, y, width, height = widget.box()
        align = form1_layout.alignment(widget)
        seven_segment = widget.font_design()[0] == self.seven_segment_family
        text = widget.text("text")
        if seven_segment:
            self.script_design["sevenSegment"].append(widget.name)
            text = text.replace(" ", self.unlit_digit)
        colours = style(color=css_colour(widget.prop("textColor").find("color")))
        if widget.flag("opaque", False):
            colours += ";" + style(background=css_colour(widget.prop("backColor").find("color")))
        classes = f"label align-{align.lower()}"
        if widget.flag("autoSize", False):
            # The box follows the text and keeps the edge the text is aligned to.
            classes += " auto"
            edge = (style(right=f"{group.width - (x - group.left + width)}px") if align == "Right"
                    else style(left=f"{x - group.left}px"))
            place = edge + ";" + style(top=f"{y - group.top}px")
        else:
            place = box_style(x - group.left, y - group.top, width, height)
        if seven_segment:
            classes += " seven-segment"
        return element("div", classes, widget.name, ";".join((place, self.font_style(widget),
                                                               colours)),
                       html.escape(text, quote=False), not widget.flag("visible", True))

    def picture(self, widget, group):
        x, y, width, height = widget.box()
        transparent = widget.flag("transparent", False)
        source = form1_layout.artwork(widget)
        design = self.artwork.use(source, transparent) if source else ""
        classes = {name: [self.artwork.use(stem, transparent) for stem in stems]
                   for name, stems in self.lists.items()}
        self.script_design["pictures"][widget.name] = {"design": design, "lists": classes}
        return element("div", f"picture {design}".strip(), widget.name,
                       box_style(x - group.left, y - group.top, width, height), "",
                       not widget.flag("visible", True))

    def gauge(self, widget, group):
        x, y, width, height = widget.box()
        self.script_design["gauges"][widget.name] = {
            "minimum": widget.number("minValue"), "maximum": widget.number("maxValue"),
            "inner": max(0, width - 2 * GAUGE_BORDER)}
        colours = style(background=css_colour(widget.prop("backColor").find("color")))
        fore = style(background=css_colour(widget.prop("foreColor").find("color")))
        return element("div", "gauge", widget.name,
                       box_style(x - group.left, y - group.top, width, height) + ";" + colours,
                       element("div", "fill", "", fore), not widget.flag("visible", True))

    def grid(self, widget, group):
        x, y, width, height = widget.box()
        columns, rows = widget.number("columnCount"), widget.number("rowCount")
        column_width = int(widget.attribute("horizontalHeaderDefaultSectionSize").findtext("number"))
        row_height = int(widget.attribute("verticalHeaderDefaultSectionSize").findtext("number"))
        self.script_design["grid"] = {"width": column_width}
        cells = "".join(
            element("div", "row", "", box_style(0, row * row_height, width, row_height), "".join(
                element("span", "cell", "",
                        box_style(column * column_width, 0, column_width, row_height))
                for column in range(columns)))
            for row in range(rows))
        colours = style(color=css_colour(form1_layout.palette_color(widget.element, "Text")),
                        background=css_colour(form1_layout.palette_color(widget.element, "Base")),
                        line_height=f"{row_height}px")
        return element("div", "grid", widget.name, ";".join(
            (box_style(x - group.left, y - group.top, width, height), self.font_style(widget), colours)), cells)

    def edit(self, widget, group):
        x, y, width, height = widget.box()
        colours = style(color=css_colour(form1_layout.palette_color(widget.element, "Text")),
                        background=css_colour(form1_layout.palette_color(widget.element, "Base")))
        return element("div", "edit", widget.name, ";".join(
            (box_style(x - group.left, y - group.top, width, height), self.font_style(widget), colours)),
            html.escape(widget.text("text"), quote=False))

    def component(self, widget, group):
        kind = widget.element.get("class").split("::")[-1]
        builders = {"DashLabel": self.label, "DashPicture": self.picture, "DashGauge": self.gauge,
                    "QTableWidget": self.grid, "HotkeyEdit": self.edit}
        return builders[kind](widget, group)

    @staticmethod
    def right_aligned(widget):
        return widget.element.get("class").endswith("DashLabel") and \
            widget.flag("autoSize", False) and form1_layout.alignment(widget) == "Right"

    def starts_in(self, widget, left, end):
        x, _, width, _ = widget.box()
        if self.right_aligned(widget):
            x += width - 1
        return left <= x < end

    @staticmethod
    def inside(widget, box):
        x, y, width, height = widget.box()
        left, top, box_width, box_height = box
        return left <= x and x + width <= left + box_width and top <= y and \
            y + height <= top + box_height

    def section(self, classes, section_id, place, height, members, extra=""):
        """A group or panel: the background picture spans the strip, each shows its own part."""
        parts = [self.component(self.children[0], place)]
        parts += [self.component(child, place) for child in self.children[1:] if members(child)]
        return (f'<section class="{classes}" id="{section_id}" style="'
                f'{box_style(place.left, place.top, place.width, height)}{extra}">' +
                "".join(parts) + "</section>")

    def groups(self):
        _, _, strip_width, strip_height = self.form.box()
        sections = [self.section("group", group, Group(left, 0, end - left), strip_height,
                                 lambda child, left=left, end=end: self.starts_in(child, left, end))
                    for group, left, end in GROUPS]
        panels = [self.section("panel", panel, Group(box[0], box[1], box[2]), box[3],
                               lambda child, box=box: self.inside(child, box),
                               f";--width:{box[2]};--height:{box[3]}")
                  for panel, box in PANELS]
        return strip_width, strip_height, "\n".join(sections), "\n".join(panels)

    def render(self, web_folder, wake_script):
        strip_width, strip_height, sections, panels = self.groups()
        window = css_colour(form1_layout.palette_color(self.form.element, "Window"))
        css = "\n".join((
            self.artwork.face_rule,
            f":root{{--strip-width:{strip_width};--strip-height:{strip_height};"
            f"--window:{window}}}",
            (web_folder / "strip.css").read_text(encoding="utf-8"),
            self.artwork.css()))
        design = json.dumps(self.script_design, separators=(",", ":"), sort_keys=True)
        script = (wake_script.read_text(encoding="utf-8").replace("</", "<\\/") + "\n" +
                  f"const DESIGN = {design};\n".replace("<", "\\u003c") +
                  (web_folder / "strip.js").read_text(encoding="utf-8"))
        page = (web_folder / "strip.html").read_text(encoding="utf-8")
        for placeholder, content in (("@STYLE@", css), ("@STRIP@", sections),
                                     ("@PANELS@", panels), ("@SCRIPT@", script)):
            page = page.replace(placeholder, content)
        return page


def cpp_header(page):
    lines = "\n".join(f"    {form1_layout.cpp_text(line)}" for line in page.splitlines(True))
    length = len(page.encode("utf-8"))
    return f"""// Generated by scripts/web_page.py from resources/Form1.ui and resources/web: do not edit.
#pragma once

#include <string_view>

namespace tachlyn::web {{

// The second screen's page: the strip with its style, script, font and artwork inlined. It is
// longer than the 65,536 characters a compiler must support in one literal; GCC, Clang and
// MinGW-w64 take it whole. Its length is given, not counted by the compiler, which would stop
// counting at its limit of steps.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverlength-strings"
#endif
inline constexpr std::string_view kStripPage{{
{lines},
    {length}}};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

}}  // namespace tachlyn::web
"""


def main():
    ui_path, design_h, art, font, web, wake_script, output = sys.argv[1:8]
    win32_artwork.RSVG_CONVERT = sys.argv[8] if len(sys.argv) > 8 else "rsvg-convert"
    page = Page(ui_path, Path(design_h).read_text(encoding="utf-8"), Path(art),
                Path(font)).render(Path(web), Path(wake_script))
    output = Path(output)
    text = page if output.suffix == ".html" else cpp_header(page)
    # Rewriting an unchanged header would rebuild everything that includes it.
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
