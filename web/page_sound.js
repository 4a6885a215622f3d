// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The sound device, and the sound that browsers keep silent until the player
// has pressed a key. The game's sound device is SDL's AudioContext, which SDL
// keeps at Module.SDL2.audioContext and makes at the player's first key: the
// page hands SDL an object whose audioContext it watches, so that a context
// made while the game's music is off is held suspended, whoever asks to resume
// it (emscripten resumes it at the next key or touch). Whether the music is
// off is the game's own state, which web/page.js hands on as a 'kelpen-music'
// event whenever the game tells it (the music switch, the 0 key); the game
// keeps it for the next visit in its settings.
'use strict';

(function () {
  var context;
  var off = false;

  function hold(c) {
    var resume = c.resume.bind(c);
    c.resume = function () { return off ? Promise.resolve() : resume(); };
    if (off) c.suspend();
  }

  var sdl = {};
  Object.defineProperty(sdl, 'audioContext', {
    configurable: true,
    enumerable: true,
    get: function () { return context; },
    set: function (c) {
      context = c;
      if (c) hold(c);
    },
  });
  Module.SDL2 = sdl;

  // A sound device opened before the player's first key press or touch starts
  // suspended in some browsers; any key, click or lifted finger (what counts
  // as the player's gesture on a touch screen) wakes it.
  function wake() {
    if (context && context.state === 'suspended') context.resume();
  }
  ['keydown', 'pointerdown', 'pointerup', 'touchend'].forEach(function (type) {
    window.addEventListener(type, wake, true);
  });

  window.addEventListener('kelpen-music', function (e) {
    off = e.detail.muted;
    if (context) {
      if (off) {
        context.suspend();
      } else {
        context.resume();
      }
    }
  });
})();
