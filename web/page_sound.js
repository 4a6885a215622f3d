// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music switch, and the sound that browsers keep silent until the player
// has pressed a key. The game's sound device is the AudioContext that its
// music (web/music_library.js) makes at the player's first key and keeps at
// Module.SDL2.audioContext: the page hands the game an object whose
// audioContext it watches, so that a context made while the music is off is
// held suspended, whoever asks to resume it. Off is remembered for the next
// visit.
'use strict';

(function () {
  var kRemembered = 'tirvan-kelpen.music';
  var button = document.getElementById('sound');
  var context;
  var off = false;
  try {
    off = window.localStorage.getItem(kRemembered) === 'off';
  } catch (e) {
    // No storage (a private window of some browsers): the music plays.
  }

  function remember() {
    try {
      if (off) {
        window.localStorage.setItem(kRemembered, 'off');
      } else {
        window.localStorage.removeItem(kRemembered);
      }
    } catch (e) {
      // Not remembered; this visit still has the choice.
    }
  }

  function show() {
    button.setAttribute('aria-pressed', off ? 'false' : 'true');
    button.title = off ? 'Music off: turn it on' : 'Music on: turn it off';
  }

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

  // The button never takes the keyboard's focus: Enter and Space stay the game's.
  button.addEventListener('mousedown', function (e) { e.preventDefault(); });
  button.addEventListener('click', function () {
    off = !off;
    remember();
    show();
    if (context) {
      if (off) {
        context.suspend();
      } else {
        context.resume();
      }
    }
  });
  show();
})();
