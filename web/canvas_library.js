// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The game's frame onto the page's canvas (platform/web/web_canvas.h), linked
// into the game as a JavaScript library. The picture in the program's memory is
// one ImageData over that memory, made again only when the memory grows; each
// box that changed is put from it onto the canvas, and the browser takes
// nothing else. Names are quoted so that the minifier keeps them.
mergeInto(LibraryManager.library, {
  $KelpenCanvas: { context: null, picture: null, memory: null, at: 0 },
  kelpen_canvas_put__deps: ['$KelpenCanvas'],
  kelpen_canvas_put: function (pixels, width, height, boxes, count) {
    var c = KelpenCanvas;
    // The canvas's own attributes: each pixel put is opaque anyway.
    if (!c.context) c.context = Module['canvas'].getContext('2d');
    if (!c.context) return;
    if (c.memory !== HEAPU8.buffer || c.at !== pixels || c.picture.width !== width || c.picture.height !== height) {
      c.picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
      c.memory = HEAPU8.buffer;
      c.at = pixels;
    }
    for (var i = 0, b = boxes >> 2; i < count; ++i, b += 4)
      c.context.putImageData(c.picture, 0, 0, HEAP32[b], HEAP32[b + 1], HEAP32[b + 2], HEAP32[b + 3]);
  },
});
