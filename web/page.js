// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The page around the game's canvas: the loading bar, the game's messages, the
// goodbye, full screen, and the sound that browsers keep silent until the
// player has pressed a key.
'use strict';

var Module = (function () {
  var byId = function (id) { return document.getElementById(id); };
  var canvas = byId('canvas');
  var loading = byId('loading');
  var ended = false;

  function showMessage(text, caption, isError) {
    byId('message-caption').textContent = caption;
    byId('message-text').textContent = text;
    byId('message').classList.toggle('error', isError);
    byId('message').hidden = false;
    loading.hidden = true;
    byId('message-ok').focus();
  }

  byId('message-ok').addEventListener('click', function () {
    byId('message').hidden = true;
    canvas.focus();
  });

  // A sound device opened before the player's first key press starts
  // suspended in some browsers; any key or click wakes it.
  function wakeSound() {
    var sdl = module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  window.addEventListener('keydown', wakeSound, true);
  window.addEventListener('pointerdown', wakeSound, true);

  var module = {
    canvas: canvas,
    // The game folder is packed into the page's data at /game.
    arguments: ['--data=/game'],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // "Downloading data... (done/total)" while the packed game folder arrives.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) byId('loading-bar').value = Number(m[1]) / Number(m[2]);
    },
    onRuntimeInitialized: function () {
      loading.hidden = true;
      canvas.focus();
    },
    onAbort: function (what) {
      showMessage('The game stopped unexpectedly: ' + what, 'TIRVAN Kelpen', true);
    },
    kelpenShowMessage: showMessage,
    kelpenEnded: function (exitCode) {
      ended = true;
      if (document.fullscreenElement) document.exitFullscreen();
      if (exitCode === 0) {
        byId('stage').hidden = true;
        byId('message').hidden = true;
        byId('goodbye').hidden = false;
      }
    },
    kelpenToggleFullscreen: function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function () {});
      }
    },
    kelpenHasEnded: function () { return ended; },
  };
  return module;
})();
