#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Writes the lettering of the game's title as SVG outlines into the drawings that show it
(hg0.svg and hg2.svg), between the markers <!-- title:begin --> and <!-- title:end -->.

The letters are the outlines of Lobster Two Bold (Debian package fonts-lobstertwo, SIL Open Font
License 1.1; using the outlines in a picture is allowed, the picture is not a font). The build does
not need this script or the font: the outlines are stored in the drawings. Run it only to change the
lettering.

Debian packages needed: python3-fonttools, fonts-lobstertwo.
Run:  /usr/bin/python3 datasrc/pictures/title_paths.py
"""
import os
import re

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/opentype/lobstertwo/LobsterTwo-Bold.otf"
TITLE = "TIRVAN Kelpen"
TRACKING = 20  # extra room between letters, in font units


def outline(text):
    font = TTFont(FONT)
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    hmtx = font["hmtx"]
    ascent = font["hhea"].ascent
    x = 0
    parts = []
    for ch in text:
        name = cmap[ord(ch)]
        pen = SVGPathPen(glyphs)
        # font units, y up -> picture units, y down, baseline at `ascent`
        glyphs[name].draw(TransformPen(pen, (1, 0, 0, -1, x, ascent)))
        d = pen.getCommands()
        if d:
            parts.append(d)
        x += hmtx[name][0] + TRACKING
    width = x - TRACKING
    d = " ".join(parts)
    d = re.sub(r"(\d+\.\d{1})\d+", r"\1", d)
    return d, width, ascent - font["hhea"].descent


def main():
    d, width, height = outline(TITLE)
    block = (f'<!-- title:begin -->\n    <!-- "{TITLE}" in Lobster Two Bold outlines, {width} x {height} units -->\n'
             f'    <path id="titleText" d="{d}"/>\n    <!-- title:end -->')
    for name in ("hg0.svg", "hg2.svg"):
        path = os.path.join(HERE, name)
        with open(path, encoding="utf-8") as f:
            svg = f.read()
        svg, n = re.subn(r"<!-- title:begin -->.*?<!-- title:end -->", block, svg, flags=re.S)
        if n != 1:
            raise SystemExit(f"{name}: no title markers")
        with open(path, "w", encoding="utf-8") as f:
            f.write(svg)
    print(f"title outlines: {width} x {height} font units")


if __name__ == "__main__":
    main()
