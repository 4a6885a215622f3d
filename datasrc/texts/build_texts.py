#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Writes the language file data/sprachen.dat from texts.txt.

    /usr/bin/python3 datasrc/texts/build_texts.py [--no-widths]

texts.txt (UTF-8) holds the 37 lines of each of the five languages; the
language file holds them as 185 lines, language after language, in
Windows-1252 with CR LF after every line. The script refuses a text that is
missing, starts or ends with a blank, or has a character the code page lacks.

It then measures every text that a screen shows, and the fixed texts of
fixed_texts.md, in the game's typeface (data/AnuDaw.ttf, with python3-pil) at
the size the screen uses, and fails if one is wider than its place.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")
LANGUAGES = ("de", "en", "fr", "es", "it")
LINES = 37
SHOWN = (0, 1, 2, 3, 4, 8, 9, 10, 12, 13, 14, 15, 19, 28, 29, 35)

# line: (points, widest in pixels, what limits it)
WIDTH_LIMITS = {
    0: (16, 250, "the flag above it"),
    1: (16, 260, "the menu board"),
    2: (16, 260, "the menu board"),
    3: (16, 260, "the menu board"),
    4: (16, 260, "the menu board"),
    8: (14, 276, "the dialog board"),
    12: (14, 600, "the credits board"),
    13: (14, 600, "the credits board"),
    14: (14, 600, "the credits board"),
    15: (14, 600, "the credits board"),
    19: (24, 600, "the rules board"),
    28: (22, 600, "the result board"),
    29: (22, 600, "the result board"),
}
# The two answers stand on one 296-px board, 20 px in from either edge.
ANSWER_POINTS, ANSWERS_TOGETHER = 24, 296 - 2 * 20 - 24
# The level label with its number stays inside the sky above the buoy.
LABEL_POINTS, LABEL_WIDEST = 18, 320
FIXED_POINTS, FIXED_WIDEST = 12, 600


def parse(path):
    texts = [[None] * LINES for _ in LANGUAGES]
    line = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            raw = raw.rstrip("\n")
            if not raw or raw.startswith("#"):
                continue
            heading = re.match(r"== line (\d+):", raw)
            if heading:
                line = int(heading.group(1))
                if not 0 <= line < LINES:
                    sys.exit(f"{path}:{number}: no line {line} in a language")
                continue
            entry = re.match(r"([a-z]{2}): (.*)$", raw)
            if not entry or line is None or entry.group(1) not in LANGUAGES:
                sys.exit(f"{path}:{number}: expected '== line N: ...' or 'xx: text', got {raw!r}")
            text = entry.group(2).replace("<nbsp>", "\u00a0")
            if text != text.strip(" \t\u00a0"):
                sys.exit(f"{path}:{number}: the text starts or ends with a blank")
            lang = LANGUAGES.index(entry.group(1))
            if texts[lang][line] is not None:
                sys.exit(f"{path}:{number}: line {line} of '{entry.group(1)}' is given twice")
            texts[lang][line] = text
    for lang, block in enumerate(texts):
        for k, text in enumerate(block):
            if text is None:
                sys.exit(f"{path}: line {k} of '{LANGUAGES[lang]}' is missing")
            if k in SHOWN and not text:
                sys.exit(f"{path}: line {k} of '{LANGUAGES[lang]}' is shown on screen but empty")
    return texts


def encode(texts):
    out = bytearray()
    for lang, block in enumerate(texts):
        for k, text in enumerate(block):
            try:
                data = text.encode("cp1252")
            except UnicodeEncodeError as e:
                sys.exit(f"line {k} of '{LANGUAGES[lang]}': {text[e.start]!r} is not in Windows-1252")
            if any(b in (10, 13, 26) for b in data):
                sys.exit(f"line {k} of '{LANGUAGES[lang]}' holds a line end or an end-of-file byte")
            out += data + b"\r\n"
    return bytes(out)


def fixed_texts(path):
    """The texts in the second column of the table in fixed_texts.md."""
    found = []
    with open(path, encoding="utf-8") as f:
        for row in f:
            cells = [c.strip() for c in row.strip().strip("|").split("|")]
            if len(cells) == 3 and cells[1].startswith("`") and cells[1].endswith("`"):
                found.append(cells[1][1:-1])
    return found


def check_widths(texts, fixed, font_path):
    from PIL import ImageFont

    faces = {}

    def width(text, points):
        if points not in faces:
            faces[points] = ImageFont.truetype(font_path, round(points * 96 / 72))
        return faces[points].getlength(text)

    problems = []
    for lang, block in enumerate(texts):
        code = LANGUAGES[lang]
        for k, (points, widest, what) in WIDTH_LIMITS.items():
            w = width(block[k], points)
            if w > widest:
                problems.append(f"line {k} of '{code}' is {w:.0f} px at {points} pt, wider than {what} allows ({widest} px)")
        together = width(block[9], ANSWER_POINTS) + width(block[10], ANSWER_POINTS)
        if together > ANSWERS_TOGETHER:
            problems.append(f"the answers of '{code}' take {together:.0f} px at {ANSWER_POINTS} pt, more than {ANSWERS_TOGETHER}")
        label = width(block[35] + " 9", LABEL_POINTS)
        if label > LABEL_WIDEST:
            problems.append(f"the level label of '{code}' is {label:.0f} px, more than {LABEL_WIDEST}")
    for text in fixed:
        w = width(text, FIXED_POINTS)
        if w > FIXED_WIDEST:
            problems.append(f"fixed text {text!r} is {w:.0f} px at {FIXED_POINTS} pt, more than {FIXED_WIDEST}")
    return problems


def main():
    parser = argparse.ArgumentParser(description="Writes data/sprachen.dat")
    parser.add_argument("--texts", default=os.path.join(HERE, "texts.txt"))
    parser.add_argument("--out", default=os.path.join(DATA, "sprachen.dat"))
    parser.add_argument("--font", default=os.path.join(DATA, "AnuDaw.ttf"))
    parser.add_argument("--no-widths", action="store_true", help="skip measuring the texts")
    args = parser.parse_args()

    texts = parse(args.texts)
    data = encode(texts)
    with open(args.out, "wb") as f:
        f.write(data)
    print(f"wrote {args.out}: {len(data)} bytes, {len(LANGUAGES) * LINES} lines")

    if not args.no_widths:
        fixed = fixed_texts(os.path.join(HERE, "fixed_texts.md"))
        if len(fixed) != 4:
            sys.exit(f"fixed_texts.md: expected 4 texts in its table, found {len(fixed)}")
        problems = check_widths(texts, fixed, args.font)
        for p in problems:
            print("too wide:", p)
        if problems:
            return 1
        print("every shown text fits its place")
    return 0


if __name__ == "__main__":
    sys.exit(main())
