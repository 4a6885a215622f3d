#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Rebuilds every picture of the game folder (data/Grafik) and the program icon
from the vector drawings in this folder.

Debian packages needed:
    librsvg2-bin   (rsvg-convert: renders the SVG drawings)
    python3-pil    (Pillow: keying, slicing checks, BMP and JPEG writing)

Run:  /usr/bin/python3 datasrc/pictures/build_pictures.py
The same drawings give byte-identical files.

Keyed pictures (everything but the flags and the backgrounds) use pure white
(255, 255, 255) as the transparent colour. They are rendered on a transparent
canvas and then cut with hard edges: a pixel is part of the picture when its
coverage is at least one half, and it keeps the drawing's own colour there, so
no edge is blended with white and nothing pale rims a sprite over the lake.
"""
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
GRAFIK = os.path.join(ROOT, "data", "Grafik")
ICON_INC = os.path.join(ROOT, "platform", "native", "game_icon_pixels.inc")
# Coverage masks of the keyed pictures (black = drawn, white = left out), 1 bit per pixel.
# The data test compares them with the pictures: a pure white pixel must be exactly an undrawn one.
MASKS = os.path.join(HERE, "masks")

KEY = (255, 255, 255)
# What a drawn pixel that came out pure white is turned into (never transparent).
NEAR_WHITE = (255, 253, 245)

# name -> (drawing, width, height, kind); kind is "keyed", "mono" (hook),
# "opaque" (flags) or "jpeg" (backgrounds).
PICTURES = [
    ("Haken.bmp", "haken.svg", 10, 18, "mono"),
    ("Brett.bmp", "brett.svg", 644, 472, "keyed"),
    ("Score.bmp", "score.svg", 1024, 72, "keyed"),
    ("Boje.bmp", "boje.svg", 36, 52, "keyed"),
    ("Fisch0.bmp", "fisch0.svg", 56, 3 * 28, "keyed"),
    ("Fisch1.bmp", "fisch1.svg", 64, 3 * 36, "keyed"),
    ("Fisch2.bmp", "fisch2.svg", 76, 3 * 32, "keyed"),
    ("Fisch3.bmp", "fisch3.svg", 72, 3 * 44, "keyed"),
    ("Fisch4.bmp", "fisch4.svg", 76, 3 * 52, "keyed"),
    ("BigFish0.bmp", "bigfish0.svg", 224, 6 * 60, "keyed"),
    ("BigFish1.bmp", "bigfish1.svg", 232, 6 * 76, "keyed"),
    ("BigFish2.bmp", "bigfish2.svg", 204, 6 * 68, "keyed"),
    ("Bretter.bmp", "bretter.svg", 296, 4 * 80, "keyed"),
    ("Boje_Ani.bmp", "boje_ani.svg", 56, 36, "keyed"),
    ("Flaggen.bmp", "flaggen.svg", 250, 750, "opaque"),
    ("Angler0.bmp", "angler0.svg", 110, 142, "keyed"),
    ("Angler1.bmp", "angler1.svg", 120, 139, "keyed"),
    ("Move0_0.bmp", "move0_0.svg", 232, 174, "keyed"),
    ("Move0_1.bmp", "move0_1.svg", 246, 168, "keyed"),
    ("Move0_2.bmp", "move0_2.svg", 257, 180, "keyed"),
    ("Move1_0.bmp", "move1_0.svg", 236, 156, "keyed"),
    ("Move1_1.bmp", "move1_1.svg", 236, 152, "keyed"),
    ("Move1_2.bmp", "move1_2.svg", 236, 156, "keyed"),
    ("HG0.jpg", "hg0.svg", 1024, 768, "jpeg"),
    ("HG1.jpg", "hg1.svg", 1024, 768, "jpeg"),
    ("HG2.jpg", "hg2.svg", 1024, 768, "jpeg"),
]

# Rod tips of the pose pictures, in the picture's own pixels: the fishing line
# leaves the rod there, so that pixel must be drawn and dark.
ROD_TIPS = {
    "Move0_0.bmp": (229, 2), "Move0_1.bmp": (243, 2), "Move0_2.bmp": (254, 2),
    "Move1_0.bmp": (4, 3), "Move1_1.bmp": (1, 1), "Move1_2.bmp": (1, 1),
}

# The ripple sheet is drawn as three whole ripple rings of this width, centred
# under the buoy, and cut into the left and right pieces the game draws.
BUOY_WIDTH = 36
RIPPLE_PIECE = 56


# Backgrounds whose title lettering (<g id="title">, with outline and shadow) is also written
# as a mask, black wherever the lettering leaves any trace, so that the data test can keep
# the dialog's boards off the main menu's title.
TITLE_MASKS = {"HG0.jpg": "HG0_title.bmp"}


# Sheets whose frames are cut apart by the game: nothing may be cut off at a frame's edge.
SHEET_FRAMES = {"Fisch0.bmp": 3, "Fisch1.bmp": 3, "Fisch2.bmp": 3, "Fisch3.bmp": 3, "Fisch4.bmp": 3,
                "BigFish0.bmp": 6, "BigFish1.bmp": 6, "BigFish2.bmp": 6, "Bretter.bmp": 4}


def edge_report(name, mask, frames):
    """Warns when a frame has drawn pixels on its outer rows or columns (a cut-off drawing)."""
    w, h = mask.size
    fh = h // frames
    px = mask.load()
    for f in range(frames):
        rows = (f * fh, f * fh + fh - 1)
        hits = sum(1 for x in range(w) for y in rows if px[x, y] != KEY)
        hits += sum(1 for y in range(f * fh, f * fh + fh) for x in (0, w - 1) if px[x, y] != KEY)
        if hits:
            print(f"warning: {name}: frame {f} touches its edge with {hits} pixels")


def luma(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def render(svg, width, height, tmp):
    """Renders a drawing at the given pixel size to an RGBA image."""
    out = os.path.join(tmp, os.path.basename(svg) + ".png")
    subprocess.run(["rsvg-convert", "--width", str(width), "--height", str(height),
                    "--format", "png", "--output", out, svg], check=True)
    img = Image.open(out)
    img.load()
    img = img.convert("RGBA")
    if img.size != (width, height):
        sys.exit(f"{svg}: rendered {img.size}, wanted {(width, height)}")
    return img


def key_hard(rgba):
    """Hard-edged keyed picture: coverage >= 1/2 keeps the drawing's colour,
    the rest becomes the key; a drawn pure white is nudged off the key."""
    w, h = rgba.size
    src = rgba.load()
    out = Image.new("RGB", (w, h), KEY)
    dst = out.load()
    for y in range(h):
        for x in range(w):
            r, g, b, a = src[x, y]
            if a >= 128:
                c = (r, g, b)
                dst[x, y] = NEAR_WHITE if c == KEY else c
    return out


def coverage(rgba):
    """Black where the drawing covers at least half of the pixel, white elsewhere."""
    w, h = rgba.size
    src = rgba.load()
    out = Image.new("RGB", (w, h), KEY)
    dst = out.load()
    for y in range(h):
        for x in range(w):
            if src[x, y][3] >= 128:
                dst[x, y] = (0, 0, 0)
    return out


def mono(rgba):
    """Pure black where the drawing covers at least half, pure white elsewhere."""
    w, h = rgba.size
    src = rgba.load()
    out = Image.new("RGB", (w, h), KEY)
    dst = out.load()
    for y in range(h):
        for x in range(w):
            if src[x, y][3] >= 128:
                dst[x, y] = (0, 0, 0)
    return out


def opaque(rgba, under=(0, 0, 0)):
    base = Image.new("RGBA", rgba.size, under + (255,))
    base.alpha_composite(rgba)
    return base.convert("RGB")


def fringe_report(name, img):
    """Counts drawn pixels next to the key that are pale (luma >= 200)."""
    w, h = img.size
    px = img.load()
    bad = 0
    for y in range(h):
        for x in range(w):
            c = px[x, y]
            if c == KEY or luma(c) < 200:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and px[nx, ny] == KEY:
                    bad += 1
                    break
    if bad:
        print(f"warning: {name}: {bad} pale pixels on the key's edge")


def ripple_sheet(rings):
    """Cuts three ripple rings (stacked 76 x 12 strips, 6 rows each used) into
    the six 56 x 6 pieces: slice 2r is the piece drawn at the buoy's left edge,
    slice 2r + 1 the piece whose right edge meets the buoy's right edge."""
    full = rings.size[0]
    shift = full - RIPPLE_PIECE            # left piece starts this far into the ring
    sheet = Image.new("RGB", (RIPPLE_PIECE, 36), KEY)
    for r in range(3):
        ring = rings.crop((0, 6 * r, full, 6 * r + 6))
        sheet.paste(ring.crop((shift, 0, shift + RIPPLE_PIECE, 6)), (0, 12 * r))
        sheet.paste(ring.crop((0, 0, RIPPLE_PIECE, 6)), (0, 12 * r + 6))
    return sheet


def title_mask(svg_path, width, height, tmp):
    """Renders only the group <g id="title"> of a drawing (with its definitions) and returns
    black wherever it covers a pixel at all, white elsewhere."""
    with open(svg_path, encoding="utf-8") as f:
        svg = f.read()
    group = re.search(r'<g id="title".*?</g>', svg, re.S)
    if not group or "</defs>" not in svg:
        sys.exit(f"{svg_path}: no <defs> and <g id=\"title\"> to cut the title from")
    only = svg[:svg.index("</defs>") + len("</defs>")] + "\n" + group.group(0) + "\n</svg>\n"
    path = os.path.join(tmp, "title_only.svg")
    with open(path, "w", encoding="utf-8") as f:
        f.write(only)
    rgba = render(path, width, height, tmp)
    out = Image.new("RGB", (width, height), KEY)
    src, dst = rgba.load(), out.load()
    for y in range(height):
        for x in range(width):
            if src[x, y][3] > 0:
                dst[x, y] = (0, 0, 0)
    return out


def save_bmp(img, path):
    img.convert("RGB").save(path, "BMP")


def save_jpeg(img, path):
    # Baseline JPEG, quality 90, chroma at half resolution (4:2:0).
    img.convert("RGB").save(path, "JPEG", quality=90, optimize=False,
                            progressive=False, subsampling=2)


def build_icon(tmp):
    rgba = render(os.path.join(HERE, "icon.svg"), 64, 64, tmp)
    px = rgba.load()
    values = []
    for y in range(64):
        for x in range(64):
            r, g, b, a = px[x, y]
            values.append(f"0x{a:02X}{r:02X}{g:02X}{b:02X}")
    lines = ["// The program icon, 64 x 64 pixels 0xAARRGGBB, row by row from the top.",
             "// Generated from datasrc/pictures/icon.svg by datasrc/pictures/build_pictures.py."]
    for i in range(0, len(values), 8):
        lines.append(", ".join(values[i:i + 8]) + ",")
    with open(ICON_INC, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main(only):
    os.makedirs(GRAFIK, exist_ok=True)
    os.makedirs(MASKS, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, svg, w, h, kind in PICTURES:
            if only and name not in only and svg not in only:
                continue
            path = os.path.join(HERE, svg)
            target = os.path.join(GRAFIK, name)
            mask = None
            if name == "Boje_Ani.bmp":
                full = 2 * RIPPLE_PIECE - BUOY_WIDTH
                rgba = render(path, full, 18, tmp)
                img = ripple_sheet(key_hard(rgba))
                mask = ripple_sheet(coverage(rgba))
            else:
                rgba = render(path, w, h, tmp)
                if kind in ("keyed", "mono"):
                    mask = coverage(rgba)
                if kind == "keyed":
                    img = key_hard(rgba)
                elif kind == "mono":
                    img = mono(rgba)
                else:
                    img = opaque(rgba)
            if kind in ("keyed",):
                fringe_report(name, img)
            if name in SHEET_FRAMES:
                edge_report(name, mask, SHEET_FRAMES[name])
            if name in ROD_TIPS:
                tip = img.getpixel(ROD_TIPS[name])
                if tip == KEY or luma(tip) >= 100:
                    sys.exit(f"{name}: rod tip {ROD_TIPS[name]} is not drawn dark ({tip})")
            if kind == "jpeg":
                save_jpeg(img, target)
            else:
                save_bmp(img, target)
            if mask is not None:
                mask.convert("1").save(os.path.join(MASKS, name), "BMP")
            if name in TITLE_MASKS:
                title_mask(path, w, h, tmp).convert("1").save(os.path.join(MASKS, TITLE_MASKS[name]), "BMP")
        if not only or "icon.svg" in only:
            build_icon(tmp)
    print("pictures written to", GRAFIK)


if __name__ == "__main__":
    # Optional arguments: only these pictures (file or drawing names), for quick checks.
    main(set(sys.argv[1:]))
