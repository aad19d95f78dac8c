#!/usr/bin/env python3
"""Writes the layout of the window Form1 as a C++ header, read from resources/Form1.ui.

The Qt window is built from Form1.ui itself; the Win32 window draws the same components from
this header, so the .ui file stays the one description of places, fonts, colours, initial
captions and pictures. Components are listed in paint order (the order of the .ui file), each
with the id of its kind, so the compiler rejects a name that the ids do not know.

Usage: form1_layout.py FORM1_UI OUTPUT_HEADER
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def rgb(color):
    """A <color> element as (red, green, blue)."""
    return tuple(int(color.findtext(part)) for part in ("red", "green", "blue"))


def colour_word(color):
    """A <color> element as a colour word 0x00BBGGRR."""
    red, green, blue = rgb(color)
    return f"0x{blue:02X}{green:02X}{red:02X}"


def palette_color(widget, role):
    """The <color> element of a role of the widget's active palette."""
    for colorrole in widget.iterfind("property[@name='palette']/palette/active/colorrole"):
        if colorrole.get("role") == role:
            return colorrole.find("brush/color")
    raise ValueError(f"{widget.get('name')} has no {role} colour")


def palette_colour(widget, role):
    return colour_word(palette_color(widget, role))


class Widget:
    def __init__(self, element):
        self.element = element
        self.name = element.get("name")

    def prop(self, name):
        return self.element.find(f"property[@name='{name}']")

    def attribute(self, name):
        return self.element.find(f"attribute[@name='{name}']")

    def number(self, name):
        return int(self.prop(name).findtext("number"))

    def flag(self, name, default):
        found = self.prop(name)
        return default if found is None else found.findtext("bool") == "true"

    def text(self, name):
        found = self.prop(name)
        return "" if found is None else (found.findtext("string") or "")

    def box(self):
        """The geometry as (x, y, width, height)."""
        rect = self.prop("geometry").find("rect")
        return tuple(int(rect.findtext(part)) for part in ("x", "y", "width", "height"))

    def rect(self):
        x, y, width, height = self.box()
        return f"{{{x}, {y}, {width}, {height}}}"

    def font_design(self):
        """The font as (family, pixel size, bold)."""
        font = self.prop("font").find("font")
        return font.findtext("family"), self.number("fontPixelSize"), font.findtext("bold") == "true"

    def font(self):
        family, pixel_size, bold = self.font_design()
        return f'{{L"{family}", {pixel_size}, {bool_text(bold)}}}'

    def colour(self, name):
        return colour_word(self.prop(name).find("color"))


def cpp_text(text):
    """A UTF-8 string literal; bytes outside printable ASCII as escapes."""
    escaped = ""
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\' or not 0x20 <= byte < 0x7F:
            escaped += f'\\x{byte:02X}""'
        else:
            escaped += char
    return f'"{escaped}"'


def artwork(widget):
    """The artwork file's stem (":/art/lamp-tc.svg" gives lamp-tc); empty for none."""
    source = widget.text("source")
    return Path(source).stem if source else ""


def bool_text(value):
    return "true" if value else "false"


def alignment(widget):
    """A label's horizontal alignment: Left, Centre or Right."""
    flags = widget.prop("alignment").findtext("set")
    return "Right" if "AlignRight" in flags else ("Centre" if "AlignHCenter" in flags else "Left")


def label_row(widget):
    return (f"{{Label::{widget.name}, {widget.rect()}, {widget.font()}, Align::{alignment(widget)}, "
            f"{bool_text(widget.flag('autoSize', False))}, {bool_text(widget.flag('opaque', False))}, "
            f"{widget.colour('textColor')}, {widget.colour('backColor')}, "
            f"{cpp_text(widget.text('text'))}, {bool_text(widget.flag('visible', True))}}}")


def picture_row(widget):
    return (f"{{Picture::{widget.name}, {widget.rect()}, "
            f"{bool_text(widget.flag('transparent', False))}, L\"{artwork(widget)}\", "
            f"{bool_text(widget.flag('visible', True))}}}")


def gauge_row(widget):
    return (f"{{Gauge::{widget.name}, {widget.rect()}, {widget.colour('foreColor')}, "
            f"{widget.colour('backColor')}, {widget.number('minValue')}, "
            f"{widget.number('maxValue')}, {widget.number('progress')}, "
            f"{bool_text(widget.flag('visible', True))}}}")


def table(type_name, name, rows):
    body = "".join(f"    {row},\n" for row in rows)
    return (f"inline constexpr std::array<{type_name}, {len(rows)}> {name} = {{{{\n"
            f"{body}}}}};\n")


def header(ui_path):
    form = ElementTree.parse(ui_path).getroot().find("widget")
    window = Widget(form)
    children = [Widget(element) for element in form.findall("widget")]
    by_class = {}
    paint_order = []
    for child in children:
        kind = child.element.get("class").split("::")[-1]
        by_class.setdefault(kind, []).append(child)
        if kind in ("DashLabel", "DashPicture", "DashGauge"):
            paint_order.append(f"{{Kind::{kind[4:]}, {len(by_class[kind]) - 1}}}")
    grid = next(c for c in children if c.name == "StringGrid1")
    edit = next(c for c in children if c.name == "Edit1")

    return f"""// Generated by scripts/form1_layout.py from {Path(ui_path).name}: do not edit.
#pragma once

#include "dashboard/win32/layout_types.h"

namespace tachlyn::win32::layout {{

inline constexpr WindowLayout kWindow = {{{window.rect()}, {palette_colour(form, "Window")}, \
{cpp_text(window.text("windowTitle"))}, {window.font()}}};

{table("LabelLayout", "kLabels", [label_row(w) for w in by_class["DashLabel"]])}
{table("PictureLayout", "kPictures", [picture_row(w) for w in by_class["DashPicture"]])}
{table("GaugeLayout", "kGauges", [gauge_row(w) for w in by_class["DashGauge"]])}
// Labels, pictures and gauges in paint order: each step names a kind and a row of its table.
{table("PaintStep", "kPaintOrder", paint_order)}
inline constexpr GridLayout kGrid = {{{grid.rect()}, {grid.font()}, \
{palette_colour(grid.element, "Text")}, {palette_colour(grid.element, "Base")}, \
{grid.number("columnCount")}, {grid.number("rowCount")}, \
{int(grid.attribute("horizontalHeaderDefaultSectionSize").findtext("number"))}, \
{int(grid.attribute("verticalHeaderDefaultSectionSize").findtext("number"))}}};

inline constexpr EditLayout kEdit = {{{edit.rect()}, {edit.font()}, \
{palette_colour(edit.element, "Text")}, {palette_colour(edit.element, "Base")}, \
{cpp_text(edit.text("text"))}, {edit.number("maxLength")}}};

}}  // namespace tachlyn::win32::layout
"""


def main():
    ui_path, output = sys.argv[1], Path(sys.argv[2])
    text = header(ui_path)
    # Rewriting an unchanged header would rebuild everything that includes it.
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
