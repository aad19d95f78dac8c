#!/usr/bin/env python3
"""Renders the dashboard's SVG artwork for the Win32 window: one 32-bit bitmap with alpha per
picture, the program's icon, and a resource script that names them.

Each SVG is rendered by rsvg-convert at its own size and at each scale Windows offers its
screens (SCALES, in percent), every one from the vector artwork, so that the strip's pictures are
sharp at those scales. The bitmaps are .bmp files (a BITMAPINFOHEADER, 32 bits per pixel,
bottom-up rows, straight alpha in the fourth byte) that the window loads from its resources by
the SVG's stem and the scale; the icon is the lit light switch at the sizes Windows shows, each a
32-bit image.

Usage: win32_artwork.py ART_FOLDER OUTPUT_FOLDER SCALES_HEADER [RSVG_CONVERT]
Writes OUTPUT_FOLDER/<stem>.bmp (100 %) and OUTPUT_FOLDER/<stem>_<percent>.bmp for every SVG,
OUTPUT_FOLDER/tachlyn.ico, OUTPUT_FOLDER/artwork.rc and SCALES_HEADER, the scales for C++.
"""
import struct
import subprocess
import sys
import zlib
from pathlib import Path

ICON_ARTWORK = "light-switch-on"
ICON_SIZES = (16, 24, 32, 48)
CHANNELS = {2: 3, 6: 4}  # PNG colour type: RGB, RGBA
# The display scales of Windows' settings up to 300 %, in percent.
SCALES = (100, 125, 150, 175, 200, 225, 250, 300)

RSVG_CONVERT = sys.argv[4] if len(sys.argv) > 4 else "rsvg-convert"


def scaled_pixels(design, percent):
    """`design` pixels at `percent`, rounded half away from zero as std::lround does."""
    return (design * percent + 50) // 100


def render(svg, width=None, height=None):
    """The SVG rendered by rsvg-convert: (width, height, rows of RGBA bytes, top row first)."""
    command = [RSVG_CONVERT, "--format=png"]
    if width is not None:
        command += [f"--width={width}", f"--height={height}"]
    png = subprocess.run(command + [str(svg)], check=True, capture_output=True).stdout
    return decode_png(png)


def decode_png(png):
    """An 8-bit RGBA or RGB non-interlaced PNG (what rsvg-convert writes) as RGBA rows."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position, data = 8, b""
    while position < len(png):
        length, kind = struct.unpack(">I4s", png[position:position + 8])
        chunk = png[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or colour_type not in CHANNELS or interlace != 0:
                raise ValueError("expected 8-bit RGBA or RGB without interlacing")
        elif kind == b"IDAT":
            data += chunk
        position += 12 + length
    raw = zlib.decompress(data)
    channels = CHANNELS[colour_type]
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride if kind != 0 else 0):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[x] = (row[x] + paeth(left, up, up_left)) & 0xFF
        rows.append(bytes(row) if channels == 4 else with_alpha(row))
        previous = row
    return width, height, rows


def with_alpha(rgb):
    rgba = bytearray()
    for x in range(0, len(rgb), 3):
        rgba += rgb[x:x + 3] + b"\xff"
    return bytes(rgba)


def paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
    return (left, up, up_left)[distances.index(min(distances))]


def bgra_bottom_up(rows):
    """The rows as a DIB's pixels: bottom row first, each pixel blue, green, red, alpha."""
    pixels = bytearray()
    for row in reversed(rows):
        for x in range(0, len(row), 4):
            red, green, blue, alpha = row[x:x + 4]
            pixels += bytes((blue, green, red, alpha))
    return bytes(pixels)


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, image_size, 2835, 2835, 0, 0)


def bitmap_file(width, height, rows):
    pixels = bgra_bottom_up(rows)
    offset = 14 + 40
    return (struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) +
            info_header(width, height, len(pixels)) + pixels)


def icon_file(images):
    """An .ico of 32-bit images; each entry a DIB of twice the height with an empty AND mask."""
    entries, bodies = b"", b""
    offset = 6 + 16 * len(images)
    for width, height, rows in images:
        mask_stride = ((width + 31) // 32) * 4
        pixels = bgra_bottom_up(rows)
        body = info_header(width, height * 2, len(pixels)) + pixels + bytes(mask_stride * height)
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(body),
                               offset + len(bodies))
        bodies += body
    return struct.pack("<HHH", 0, 1, len(images)) + entries + bodies


def file_stem(stem, percent):
    """The file of a picture at a scale: the SVG's stem, with the percent unless it is 100."""
    return stem if percent == 100 else f"{stem}_{percent}"


def resource_name(stem, percent):
    """The name of a picture's resource: its file stem in capitals, '-' written as '_'."""
    return file_stem(stem, percent).upper().replace("-", "_")


def scales_header():
    listed = ", ".join(str(percent) for percent in SCALES)
    return ("// Generated by scripts/win32_artwork.py: the scales, in percent, that the window's\n"
            "// pictures are rendered at, smallest first.\n#pragma once\n\n#include <array>\n\n"
            "namespace tachlyn::win32 {\n\n"
            f"inline constexpr std::array<int, {len(SCALES)}> kArtworkPercents = {{{listed}}};\n\n"
            "}  // namespace tachlyn::win32\n")


def write_if_changed(path, content):
    """Writes the file unless it holds the content already; answers whether it wrote it."""
    if path.exists() and path.read_bytes() == content:
        return False
    path.write_bytes(content)
    return True


def main():
    art, output, header = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    output.mkdir(parents=True, exist_ok=True)
    header.parent.mkdir(parents=True, exist_ok=True)
    script = ["// Generated by scripts/win32_artwork.py: the program's icon and the dashboard's",
              "// pictures, each named by the stem of its SVG and its scale.", "",
              "1 ICON \"tachlyn.ico\""]
    # When a picture changed, the resource script, which the build watches, is written anew.
    changed = False
    for svg in sorted(art.glob("*.svg")):
        own = render(svg)
        for percent in SCALES:
            image = own if percent == 100 else render(svg, scaled_pixels(own[0], percent),
                                                      scaled_pixels(own[1], percent))
            name = file_stem(svg.stem, percent)
            changed |= write_if_changed(output / f"{name}.bmp", bitmap_file(*image))
            script.append(f'{resource_name(svg.stem, percent)} RCDATA "{name}.bmp"')
    icon = [render(art / f"{ICON_ARTWORK}.svg", size, size) for size in ICON_SIZES]
    changed |= write_if_changed(output / "tachlyn.ico", icon_file(icon))
    resource_script = ("\n".join(script) + "\n").encode("ascii")
    if not write_if_changed(output / "artwork.rc", resource_script) and changed:
        (output / "artwork.rc").write_bytes(resource_script)
    write_if_changed(header, scales_header().encode("ascii"))


if __name__ == "__main__":
    main()
