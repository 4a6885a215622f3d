// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The page hooks of platform/web/web_page.h, linked into the game as a JavaScript
// library. Each hands over to the page's own script (web/page.js) through the
// Module object; names are quoted so that the minifier keeps them.
mergeInto(LibraryManager.library, {
  // SDL's sound driver calls these helpers of emscripten from its own
  // JavaScript, which names no dependencies: the page hooks bring them in.
  kelpen_page_message__deps: ['$autoResumeAudioContext', '$dynCall'],
  kelpen_page_message: function (text, caption, isError) {
    var t = UTF8ToString(text);
    var c = UTF8ToString(caption);
    if (Module['kelpenShowMessage']) {
      Module['kelpenShowMessage'](t, c, !!isError);
    } else {
      alert(c + '\n\n' + t);
    }
  },
  kelpen_page_ended: function (exitCode) {
    if (Module['kelpenEnded']) Module['kelpenEnded'](exitCode);
  },
  kelpen_page_toggle_fullscreen: function () {
    if (Module['kelpenToggleFullscreen']) Module['kelpenToggleFullscreen']();
  },
  kelpen_page_load_settings__deps: ['$stringToNewUTF8'],
  kelpen_page_load_settings: function () {
    var text = Module['kelpenLoadSettings'] ? Module['kelpenLoadSettings']() : null;
    return typeof text === 'string' ? stringToNewUTF8(text) : 0;
  },
  kelpen_page_keep_settings: function (text) {
    if (Module['kelpenKeepSettings']) Module['kelpenKeepSettings'](UTF8ToString(text));
  },
  kelpen_page_music: function (volume, muted) {
    if (Module['kelpenMusicChanged']) Module['kelpenMusicChanged'](volume, !!muted);
  },
  kelpen_page_save_replay: function (text) {
    if (Module['kelpenSaveReplay']) Module['kelpenSaveReplay'](UTF8ToString(text));
  },
});
