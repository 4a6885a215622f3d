// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The frame onto the page's canvas (web/canvas_library.js, linked in as a
// JavaScript library): the browser's 2D canvas takes the boxes straight out of
// the program's memory.

extern "C" {
// Puts `count` boxes of the picture at `pixels` (width x height pixels, bytes
// R, G, B, A) onto the canvas, each at its own place; `boxes` holds each box's
// x, y, width and height.
void kelpen_canvas_put(const void* pixels, int width, int height, const int* boxes, int count);
}
