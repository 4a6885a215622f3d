// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The page around the game's canvas: the loading bar, the game's messages, the
// goodbye, full screen, the browser's own shortcuts, and the service worker
// that keeps the site for the next visit without a network. The music switch
// is web/page_sound.js, the touch controls web/page_touch.js.
'use strict';

var Module = (function () {
  var byId = function (id) { return document.getElementById(id); };
  var canvas = byId('canvas');
  var loading = byId('loading');
  var running = false;
  var ended = false;
  var started = false;  // the program runs or has run: its functions can be called
  var kSettings = 'tirvan-kelpen.settings';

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

  // SDL takes every key press for the game and cancels what the browser would
  // do with it. The game has no use for Ctrl or Cmd, nor for the function keys
  // but F11 (full screen): those presses never reach SDL, so reloading, a new
  // tab, the address bar or the developer tools work as on any page. This
  // listener comes before SDL's, on the way down to the page. Releases always
  // reach SDL, so that no key the game saw pressed stays held.
  function browsersKey(e) {
    return e.ctrlKey || e.metaKey || /^F([1-9]|10|1[2-9]|2[0-4])$/.test(e.key) || /^Browser/.test(e.key);
  }
  window.addEventListener('keydown', function (e) {
    if (browsersKey(e)) e.stopImmediatePropagation();
  }, true);

  // The site for the next visit, also without a network. Browsers run service
  // workers from https, and from plain http on the machine's own address only.
  function keepSite() {
    var own = ['localhost', '127.0.0.1', '[::1]'].indexOf(location.hostname) >= 0;
    if (!('serviceWorker' in navigator) || !(location.protocol === 'https:' || (location.protocol === 'http:' && own)))
      return;
    navigator.serviceWorker.register('service-worker.js').catch(function (e) {
      console.warn('TIRVAN Kelpen: the page is not kept for playing offline: ' + e);
    });
  }

  // The replay of the session (platform/web/page_replay.h): the game hands its
  // text to kelpenSaveReplay, which offers it as a file named after the time.
  function saveReplay(e) {
    e.preventDefault();
    canvas.focus();
    if (started && module._kelpen_page_replay) module._kelpen_page_replay();
  }
  byId('replay').addEventListener('click', saveReplay);
  byId('replay-after').addEventListener('click', saveReplay);

  function replayName() {
    var pad = function (n) { return (n < 10 ? '0' : '') + n; };
    var d = new Date();
    return 'tirvan-kelpen-' + d.getFullYear() + pad(d.getMonth() + 1) + pad(d.getDate()) + '-' + pad(d.getHours()) +
      pad(d.getMinutes()) + pad(d.getSeconds()) + '.replay';
  }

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
      running = true;
      started = true;
      loading.hidden = true;
      canvas.focus();
      // The game has all it needs: keeping the site for the next visit no
      // longer competes with its own download.
      keepSite();
    },
    onAbort: function (what) {
      running = false;
      showMessage('The game stopped unexpectedly: ' + what, 'TIRVAN Kelpen', true);
    },
    kelpenShowMessage: showMessage,
    kelpenEnded: function (exitCode) {
      ended = true;
      running = false;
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
    kelpenSaveReplay: function (text) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
      link.download = replayName();
      document.body.appendChild(link);
      link.click();
      link.remove();
      // Long after the browser has taken the file.
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    },
    // The settings file's text (platform/web/page_settings.cpp), kept for the
    // next visit; none where the browser keeps nothing (a private window).
    kelpenLoadSettings: function () {
      try {
        return window.localStorage.getItem(kSettings);
      } catch (e) {
        return null;
      }
    },
    kelpenKeepSettings: function (text) {
      try {
        window.localStorage.setItem(kSettings, text);
      } catch (e) {
        // Not kept; this visit still has them.
      }
    },
    kelpenHasEnded: function () { return ended; },
    // True while the game takes keys: started, and neither ended nor stopped.
    kelpenRunning: function () { return running && !ended; },
  };
  return module;
})();
