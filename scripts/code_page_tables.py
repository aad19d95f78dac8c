#!/usr/bin/env python3
"""Writes the C++ tables of the code pages the simulator's texts switch between.

usage: code_page_tables.py OUTPUT.cpp

The tables come from Python's codecs, which carry the Windows code pages as the system maps
them, so that no table is typed by hand. Single-byte pages give the code point of each byte
0x80 to 0xFF (a byte the page leaves unassigned maps to itself, as in Windows-1252's table);
double-byte pages give, besides, the code point of each lead byte and trail byte 0x40 to 0xFE
pair (0: the pair is no character).
"""

import sys

SINGLE_BYTE = [1250, 1251, 1253, 1254, 1257]
DOUBLE_BYTE = [932, 936, 949, 950]
FIRST_TRAIL = 0x40
TRAILS = 0xFF - FIRST_TRAIL  # 0x40 to 0xFE
NO_ROW = 0xFF
REPLACEMENT = 0xFFFD
# Python's GBK lacks the euro sign that Windows' code page 936 has as byte 0x80.
EXTRA_SINGLE = {936: {0x80: 0x20AC}}


def decoded(page, data):
    """The one BMP code point the bytes decode to in the page, or None."""
    try:
        text = data.decode(f"cp{page}")
    except UnicodeDecodeError:
        return None
    if len(text) != 1 or ord(text) > 0xFFFF:
        return None
    return ord(text)


def rows_of(values, per_row, indent="    "):
    lines = []
    for start in range(0, len(values), per_row):
        lines.append(indent + ", ".join(values[start:start + per_row]) + ",")
    return "\n".join(lines)


def hex16(value):
    return f"0x{value:04X}"


def single_byte(page):
    high = []
    for byte in range(0x80, 0x100):
        code_point = decoded(page, bytes([byte]))
        high.append(byte if code_point is None else code_point)
    return (f"constexpr std::array<char16_t, 128> k{page}High = {{\n"
            f"{rows_of([hex16(v) for v in high], 12)}\n}};\n"
            f"const Table k{page} = {{k{page}High, kNoRows, {{}}}};\n")


def double_byte(page):
    high, rows, pairs = [], [], []
    for byte in range(0x80, 0x100):
        row = [decoded(page, bytes([byte, trail]))
               for trail in range(FIRST_TRAIL, FIRST_TRAIL + TRAILS)]
        if any(row):
            high.append(0)
            rows.append(len(pairs) // TRAILS)
            pairs.extend(v or 0 for v in row)
            continue
        code_point = EXTRA_SINGLE.get(page, {}).get(byte, decoded(page, bytes([byte])))
        high.append(REPLACEMENT if code_point is None else code_point)
        rows.append(NO_ROW)
    assert len(pairs) // TRAILS < NO_ROW
    return (f"constexpr std::array<char16_t, 128> k{page}High = {{\n"
            f"{rows_of([hex16(v) for v in high], 12)}\n}};\n"
            f"constexpr std::array<std::uint8_t, 128> k{page}Rows = {{\n"
            f"{rows_of([str(v) for v in rows], 16)}\n}};\n"
            f"constexpr std::array<char16_t, {len(pairs)}> k{page}Pairs = {{\n"
            f"{rows_of([hex16(v) for v in pairs], 12)}\n}};\n"
            f"const Table k{page} = {{k{page}High, k{page}Rows, k{page}Pairs}};\n")


def main():
    parts = [
        "// Written by scripts/code_page_tables.py from Python's codecs at build time.\n",
        '#include "core/code_page_tables.h"\n',
        "namespace tachlyn::code_pages {\n",
        "namespace {\n",
        f"constexpr std::array<std::uint8_t, 128> kNoRows = {{\n"
        f"{rows_of([str(NO_ROW)] * 128, 16)}\n}};\n",
        "}  // namespace\n",
    ]
    parts += [single_byte(page) for page in SINGLE_BYTE]
    parts += [double_byte(page) for page in DOUBLE_BYTE]
    parts.append("}  // namespace tachlyn::code_pages\n")
    with open(sys.argv[1], "w", encoding="ascii") as out:
        out.write("\n".join(parts))


if __name__ == "__main__":
    main()
