#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Composes one preview per screen from the finished pictures in data/Grafik, at the
positions the game draws them, into docs/previews/*.png. Text is set in the game's
typeface (data/AnuDaw.ttf) when it is there, else in DejaVu Sans (fonts-dejavu-core),
only to judge the room; texts come from data/sprachen.dat when it is there.

Debian packages needed: python3-pil, fonts-dejavu-core.
Run after build_pictures.py:  /usr/bin/python3 datasrc/pictures/build_previews.py
"""
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
GRAFIK = os.path.join(ROOT, "data", "Grafik")
OUT = os.path.join(ROOT, "docs", "previews")
GAME_FONT = os.path.join(ROOT, "data", "AnuDaw.ttf")
FONT = GAME_FONT if os.path.exists(GAME_FONT) else "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)
BOARD_BROWN = (81, 45, 23)
KEY = (255, 255, 255)

# Where the anglers' arms and rods go (picture corner, rod tip), per angler and pose.
POSES = [
    [((78, 106), (307, 108)), ((67, 112), (310, 114)), ((57, 104), (311, 106))],
    [((736, 129), (740, 132)), ((737, 133), (738, 134)), ((735, 132), (736, 133))],
]

# Stand-in texts when the language file is not there yet.
FALLBACK = {0: "Deutsch", 1: "Spielen", 2: "Webseite", 3: "Mitwirkende", 4: "Beenden",
            8: "Wirklich beenden?", 9: "Ja", 10: "Nein", 12: "Idee und Gestaltung",
            13: "Programmierung", 14: "Musik", 15: "Vielen Dank!", 19: "Die Fische",
            28: "Leider verloren!", 29: "Gewonnen!", 35: "Level"}
NAMES = ["Deutsch", "English", "Français", "Español", "Italiano"]


def texts():
    path = os.path.join(ROOT, "data", "sprachen.dat")
    if not os.path.exists(path):
        return [{**FALLBACK, 0: NAMES[l]} for l in range(5)]
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    return [{k: lines[37 * l + k] for k in range(37)} for l in range(5)]


def font(points):
    return ImageFont.truetype(FONT, round(points * 96 / 72))


def load(name):
    return Image.open(os.path.join(GRAFIK, name)).convert("RGB")


def draw_keyed(canvas, img, x, y):
    """Draws a picture leaving its pure white pixels out."""
    mask = Image.new("L", img.size, 0)
    src = img.load()
    m = mask.load()
    for yy in range(img.height):
        for xx in range(img.width):
            if src[xx, yy] != KEY:
                m[xx, yy] = 255
    canvas.paste(img, (x, y), mask)


def tw(text, f):
    return round(f.getlength(text))


def text(d, x, y, s, f, fill, box=None):
    if box is not None:
        asc, desc = f.getmetrics()
        d.rectangle((x, y, x + tw(s, f) - 1, y + asc + desc - 1), fill=box)
    d.text((x, y), s, font=f, fill=fill)


def slices(img, n):
    h = img.height // n
    return [img.crop((0, i * h, img.width, (i + 1) * h)) for i in range(n)]


def mirrored(img):
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def splash():
    c = Image.new("RGB", (1024, 768), WHITE)
    bg = load("HG2.jpg")
    c.paste(bg, (512 - bg.width // 2, 384 - bg.height // 2))
    return c


def language(t, current=0):
    c = Image.new("RGB", (1024, 768), (128, 128, 128))
    d = ImageDraw.Draw(c)
    flags = [load("Flaggen.bmp").crop((0, 150 * i, 250, 150 * i + 150)) for i in range(5)]
    w, h = 250, 150
    places = [(100, 100), (512 - w // 2, 384 - h // 2), (924 - w, 100), (100, 668 - h), (924 - w, 668 - h)]
    x, y = places[current]
    # 9-pixel outline centred on the rectangle 5 pixels outside the flag
    x1, y1, x2, y2 = x - 5, y - 5, x + w + 5, y + h + 5
    d.rectangle((x1 - 4, y1 - 4, x2 - 1 + 4, y2 - 1 + 4), fill=WHITE)
    d.rectangle((x1 + 5, y1 + 5, x2 - 1 - 5, y2 - 1 - 5), fill=(128, 128, 128))
    f = font(16)
    for l in (0, 2, 1, 3, 4):
        c.paste(flags[l], places[l])
    for l in (0, 2, 1, 3, 4):
        px, py = places[l]
        name = t[l][0]
        text(d, px + w // 2 - tw(name, f) // 2, py + h + 10, name, f, BLACK)
    return c


def menu(t, index=0, dialog=True):
    c = load("HG0.jpg")
    d = ImageDraw.Draw(c)
    boards = slices(load("Bretter.bmp"), 4)
    f = font(16)
    for i in range(4):
        draw_keyed(c, boards[i], 370, 330 + 95 * i)
        s = t[0][i + 1]
        text(d, 512 - tw(s, f) // 2 + 6, 360 + 95 * i, s, f, BLACK if i == index else BOARD_BROWN)
    f = font(12)
    text(d, 300, 736, "© 2026 the TIRVAN Kelpen team", f, BLACK)
    text(d, 550, 710, "Version: DEMO", f, BLACK)
    if dialog:
        dialog_overlay(c, t, BLACK, 2)
    return c


def dialog_overlay(c, t, question_colour, value):
    d = ImageDraw.Draw(c)
    boards = slices(load("Bretter.bmp"), 4)
    w0 = boards[0].width
    draw_keyed(c, boards[0], 512 - w0 // 2, 140)
    draw_keyed(c, boards[1], 512 - boards[1].width // 2, 220)
    f = font(14)
    q = t[0][8]
    text(d, 512 - tw(q, f) // 2, 170, q, f, question_colour)
    f = font(24)
    yes, no = t[0][9], t[0][10]
    even = value % 2 == 0
    text(d, 512 - w0 // 2 + 20, 250, yes, f, WHITE if even else BOARD_BROWN, BOARD_BROWN if even else None)
    text(d, 512 + w0 // 2 - tw(no, f) - 20, 250, no, f, BOARD_BROWN if even else WHITE, None if even else BOARD_BROWN)


def board_screen():
    c = load("HG1.jpg")
    b = load("Brett.bmp")
    draw_keyed(c, b, 204, 768 - b.height)
    return c


def credits(t):
    c = board_screen()
    d = ImageDraw.Draw(c)
    f = font(24)
    s = "TIRVAN Kelpen"
    text(d, 512 - tw(s, f) // 2, 320, s, f, WHITE)
    f = font(14)
    for k, y in zip((12, 13, 14, 15), (400, 500, 600, 700)):
        text(d, 512 - tw(t[0][k], f) // 2 + 14, y, t[0][k], f, BLUE)
    f = font(12)
    for s, y in (("The TIRVAN Kelpen team", 450),
                 ("The TIRVAN Kelpen team", 550),
                 ("“Vorlando One” by the TIRVAN Kelpen team", 650)):
        text(d, 512 - tw(s, f) // 2 + 14, y, s, f, WHITE)
    return c


def rules(t):
    c = board_screen()
    d = ImageDraw.Draw(c)
    f = font(24)
    s = t[0][19]
    text(d, 512 - tw(s, f) // 2 + 14, 320, s, f, WHITE)
    for i in range(5):
        fish = slices(load(f"Fisch{i}.bmp"), 3)[0]
        draw_keyed(c, fish, 400, 400 + 70 * i)
        text(d, 500, 390 + 70 * i, f"= {8 * (i + 1)}", f, WHITE)
    return c


def result(t):
    c = board_screen()
    d = ImageDraw.Draw(c)
    f = font(22)
    s = t[0][29]
    text(d, 512 - tw(s, f) // 2 + 14, 340, s, f, WHITE)
    return c


def play(t, poses=(0, 0), hooks=((76, 140), (185, 140)), level=3, giant=(0, 60, 2, 1),
         fish=((0, 70, 104, 0, 1), (1, 120, 150, -1, 2), (2, 150, 166, 1, 0), (3, 95, 126, -1, 1), (4, 176, 172, 1, 2))):
    c = load("HG1.jpg")
    d = ImageDraw.Draw(c)
    draw_keyed(c, load("Score.bmp"), 0, 0)
    draw_keyed(c, load("Angler0.bmp"), 70, 170)
    draw_keyed(c, load("Angler1.bmp"), 887, 173)
    buoy = load("Boje.bmp")
    bw, bh = buoy.size
    draw_keyed(c, buoy, 512 - bw // 2, 312 - bh)
    ripples = [load("Boje_Ani.bmp").crop((0, 6 * i, 56, 6 * i + 6)) for i in range(6)]
    r = 1
    draw_keyed(c, ripples[2 * r], 512 - bw // 2, 312)
    draw_keyed(c, ripples[2 * r + 1], 512 + bw // 2 - 56, 312)
    f = font(18)
    label = f"{t[0][35]} {level}"
    text(d, 512 - tw(label, f) // 2, 226, label, f, BLACK)
    hook = load("Haken.bmp")
    for a in (0, 1):
        (sx, sy), (tx, ty) = POSES[a][poses[a]]
        draw_keyed(c, load(f"Move{a}_{poses[a]}.bmp"), sx, sy)
        hx, hy = hooks[a]
        d.line((tx, ty, 4 * hx, 4 * hy), fill=BLACK, width=1)
        draw_keyed(c, hook, 4 * hx - 1, 4 * hy - 2)
    kind, gx, gdx, gframe = giant
    frames = slices(load(f"BigFish{kind}.bmp"), 6)
    g = frames[gframe] if gdx >= 0 else mirrored(frames[gframe])
    draw_keyed(c, g, 4 * gx, 320)
    for k, x, y, dx, fr in fish:
        frames = slices(load(f"Fisch{k}.bmp"), 3)
        img = frames[fr] if dx >= 0 else mirrored(frames[fr])
        draw_keyed(c, img, 4 * x, 4 * y)
    text(d, 280 - tw("128", f), 20, "128", f, BLACK)
    text(d, 950 - tw("96", f), 16, "96", f, BLACK)
    f = font(36)
    text(d, 630 - tw("DEMO", f), 16, "DEMO", f, BLACK)
    return c


def poses_sheet(t):
    """The three poses of both anglers side by side (cut from the play screen)."""
    sheet = Image.new("RGB", (3 * 360, 2 * 230), WHITE)
    for p in range(3):
        c = play(t, poses=(p, p), hooks=((90, 150), (170, 150)), fish=())
        sheet.paste(c.crop((20, 90, 380, 320)), (360 * p, 0))
        sheet.paste(c.crop((690, 90, 1024, 320)), (360 * p, 230))
    return sheet


def main():
    os.makedirs(OUT, exist_ok=True)
    t = texts()
    outputs = {
        "splash": splash(),
        "language": language(t),
        "menu": menu(t),
        "credits": credits(t),
        "rules": rules(t),
        "result": result(t),
        "play": play(t),
        "play_poses": poses_sheet(t),
    }
    for name, img in outputs.items():
        img.save(os.path.join(OUT, name + ".png"), optimize=True)
    print("previews written to", OUT)


if __name__ == "__main__":
    main()
