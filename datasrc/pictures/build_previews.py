#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Writes one preview per screen into docs/previews/*.png, drawn by the game itself.

The frames come from the game's own drawing code, started headless on the game folder data/
by the data test of the screens (GameDataScreens in kelpen_app_tests), which writes every frame it
draws as a BMP file when KELPEN_DUMP_DIR is set. This script runs that test, takes the English
frames and saves them as PNG; play_poses.png puts the three poses of both anglers side by side.

Debian package needed: python3-pil. The game must be built first (kelpen_app_tests):
    cmake -S . -B build && cmake --build build --target kelpen_app_tests
Run after build_pictures.py and build_texts.py:
    /usr/bin/python3 datasrc/pictures/build_previews.py [BUILD_DIR]
BUILD_DIR is the build folder holding kelpen_app_tests (default: $KELPEN_BUILD, else build/).
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "docs", "previews")
LANGUAGE = 1  # English

# preview -> the frame of the screens test it shows
FRAMES = {
    "splash": "splash",
    "language": "language",
    "menu": "menu_quit_dialog_yes",
    "credits": "credits",
    "rules": "rules",
    "result": "result_won",
    "play": "play_arranged",
}
POSES = ["play_pose0", "play_pose1", "play_pose2"]


def dump_frames(build, folder):
    tests = os.path.join(build, "kelpen_app_tests")
    if not os.access(tests, os.X_OK):
        sys.exit(f"build_previews: no {tests}; build it first (cmake --build {build} --target kelpen_app_tests)")
    env = dict(os.environ, KELPEN_DUMP_DIR=folder, SDL_AUDIODRIVER="dummy")
    run = subprocess.run([tests, "--gtest_filter=GameDataScreens.*", "--gtest_brief=1"], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        sys.exit(f"build_previews: the screens test failed, so its frames are not trusted:\n{run.stdout}")


def frame(folder, name):
    path = os.path.join(folder, f"{name}_{LANGUAGE}.bmp")
    if not os.path.exists(path):
        sys.exit(f"build_previews: the screens test wrote no {os.path.basename(path)}")
    img = Image.open(path)
    img.load()
    return img.convert("RGB")


def poses_sheet(folder):
    """The three poses of both anglers side by side, cut from the play screen."""
    sheet = Image.new("RGB", (3 * 360, 2 * 230), (255, 255, 255))
    for p, name in enumerate(POSES):
        c = frame(folder, name)
        sheet.paste(c.crop((20, 90, 380, 320)), (360 * p, 0))
        sheet.paste(c.crop((690, 90, 1024, 320)), (360 * p, 230))
    return sheet


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("KELPEN_BUILD", os.path.join(ROOT, "build"))
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        dump_frames(build, folder)
        outputs = {name: frame(folder, scene) for name, scene in FRAMES.items()}
        outputs["play_poses"] = poses_sheet(folder)
        for name, img in outputs.items():
            img.save(os.path.join(OUT, name + ".png"), optimize=True)
    print("previews written to", OUT)


if __name__ == "__main__":
    main()
