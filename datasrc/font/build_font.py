#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Builds the game's typeface data/AnuDaw.ttf and its licence data/AnuDaw-LICENSE.txt.

    /usr/bin/python3 datasrc/font/build_font.py

The face is Quicksand Bold from Debian's fonts-quicksand package (SIL Open Font
License 1.1), a rounded, friendly sans. The font is cut down to the characters
of the Windows-1252 code page (every character a language file can hold) and
renamed "AnuDaw" in every name record; as the licence asks of a modified
version, it carries a name of its own and keeps the original copyright notice.

Deterministic: the timestamps of the source font are kept. Needs
python3-fonttools and fonts-quicksand.
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
SOURCE_COPYRIGHT = "/usr/share/doc/fonts-quicksand/copyright"
SOURCE_PACKAGE = "fonts-quicksand (Debian 12), file Quicksand-Bold.ttf"
FAMILY = "AnuDaw"
VERSION = "1.000"


def cp1252_characters():
    """Every character that a Windows-1252 byte from 0x20 up can stand for."""
    chars = set()
    for byte in range(0x20, 0x100):
        try:
            ch = bytes([byte]).decode("cp1252")
        except UnicodeDecodeError:
            continue  # the five bytes the code page leaves undefined
        if ch.isprintable() or ch in ("\u00a0", "\u00ad"):
            chars.add(ord(ch))
    return sorted(chars)


def rename(font, original_copyright):
    name = font["name"]
    name.names = []
    records = {
        0: f"{original_copyright} {FAMILY} is a modified version of it, made for the game TIRVAN Kelpen "
           f"by the TIRVAN Kelpen team.",
        1: FAMILY,
        2: "Regular",
        3: f"{VERSION};TIRVAN;{FAMILY}-Regular",
        4: FAMILY,
        5: f"Version {VERSION}",
        6: f"{FAMILY}-Regular",
        13: "This Font Software is licensed under the SIL Open Font License, Version 1.1. "
            "This license is available with a FAQ at: https://openfontlicense.org",
        14: "https://openfontlicense.org",
    }
    for name_id, text in records.items():
        name.setName(text, name_id, 3, 1, 0x409)   # Windows, Unicode BMP, English (US)
        name.setName(text, name_id, 1, 0, 0)       # Macintosh, Roman, English
    # the only face of its family: call it regular
    os2 = font["OS/2"]
    os2.usWeightClass = 400
    os2.fsSelection = (os2.fsSelection & ~((1 << 0) | (1 << 5))) | (1 << 6)
    font["head"].macStyle &= ~1


def licence_text(copyright_notice):
    """The OFL text from the package's copyright file, with a note on where the font came from."""
    with open(SOURCE_COPYRIGHT, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = lines.index("License: OFL-1.1") + 1
    body = []
    for line in lines[start:]:
        if not line.startswith(" "):
            break
        text = line[1:]
        body.append("" if text == "." else text)
    head = [
        f"{FAMILY}.ttf, the typeface of TIRVAN Kelpen",
        "",
        f"{FAMILY} is a modified version of the font Quicksand Bold, taken from the",
        f"Debian package {SOURCE_PACKAGE}.",
        "Changes made by the TIRVAN Kelpen team: reduced to the characters of the",
        f"Windows-1252 code page, and renamed \"{FAMILY}\" (the original's Reserved Font",
        "Name is not used). The font stays under the SIL Open Font License 1.1 below.",
        "",
        copyright_notice,
        "",
        "-----------------------------------------------------------",
    ]
    return "\n".join(head + body).rstrip() + "\n"


def main():
    parser = argparse.ArgumentParser(description="Builds data/AnuDaw.ttf")
    parser.add_argument("--data", default=os.path.join(HERE, "..", "..", "data"))
    args = parser.parse_args()

    font = TTFont(SOURCE, recalcTimestamp=False)
    original_copyright = font["name"].getDebugName(0)
    missing = [c for c in cp1252_characters() if c not in font.getBestCmap()]
    if missing:
        sys.exit("the source font lacks " + " ".join(f"U+{c:04X}" for c in missing))

    options = subset.Options()
    options.layout_features = ["*"]   # keep kerning and the like
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.glyph_names = False
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.drop_tables += ["DSIG"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=cp1252_characters())
    subsetter.subset(font)
    rename(font, original_copyright)

    out = os.path.join(args.data, f"{FAMILY}.ttf")
    font.save(out)
    with open(os.path.join(args.data, f"{FAMILY}-LICENSE.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(licence_text(original_copyright))

    check = TTFont(out)
    names = {str(r) for r in check["name"].names}
    leftover = [n for n in names if "Quicksand" in n and not n.startswith("Copyright")]
    if leftover:
        sys.exit(f"old name left in the name table: {leftover}")
    print(f"wrote {out}: {os.path.getsize(out)} bytes, {len(check.getGlyphOrder())} glyphs, "
          f"family \"{check['name'].getDebugName(1)}\"")


if __name__ == "__main__":
    main()
