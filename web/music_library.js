// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The game's music in the browser (platform/web/page_music.h), linked into the
// game as a JavaScript library: the browser fetches the file from the site,
// decodes it on a thread of its own (decodeAudioData) and loops it on an
// AudioBufferSourceNode, sample for sample between the loop's ends, so the
// page's thread does nothing for the music while it plays. The sound device is
// an AudioContext at the music's own rate, kept at Module.SDL2.audioContext,
// where the music switch (web/page_sound.js) watches it. Names are quoted so
// that the minifier keeps them.
mergeInto(LibraryManager.library, {
  $KelpenMusic: {
    context: null,  // the sound device, from the player's first key on
    gain: null,
    volume: 1,
    sound: null,  // the decoded AudioBuffer of the decode awaited last
    ticket: 0,  // that decode's
    loop: null,  // { first, end, repeat }, in seconds of the sound
    source: null,  // what plays now
    startedAt: 0,  // the device's time at which the loop's start would have played
    offset: 0,  // where a paused loop stands, in seconds from its start
    why: '',  // what went wrong last
    told: false,  // the console has been told that the music cannot play

    // The loop from `offset` on.
    start: function () {
      var M = KelpenMusic;
      var L = M.loop;
      var s = M.context.createBufferSource();
      s.buffer = M.sound;
      if (L.repeat) {
        s.loop = true;
        s.loopStart = L.first;
        s.loopEnd = L.end;
        s.start(0, L.first + M.offset);
      } else {
        s.start(0, L.first + M.offset, Math.max(0, L.end - L.first - M.offset));
      }
      s.connect(M.gain);
      M.source = s;
      M.startedAt = M.context.currentTime - M.offset;
    },
    // Stops what plays, keeping where it stood.
    stop: function () {
      var M = KelpenMusic;
      if (!M.source) return;
      var length = M.loop.end - M.loop.first;
      var played = M.context.currentTime - M.startedAt;
      M.offset = M.loop.repeat ? played % length : Math.min(played, length);
      M.source.stop();
      M.source.disconnect();
      M.source = null;
    },
  },

  kelpen_music_fetch__deps: ['$KelpenMusic', '$FS', '$PATH', '$callUserCallback'],
  kelpen_music_fetch: function (path, ticket) {
    var M = KelpenMusic;
    var file = UTF8ToString(path);
    // The site holds the file under the same path as the game's file system.
    var address = file.split('/').filter(function (part) { return part !== ''; }).map(encodeURIComponent).join('/');
    fetch(address)
      .then(function (response) {
        if (!response.ok) throw new Error('the server answered ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        FS.mkdirTree(PATH.dirname(file));
        FS.writeFile(file, new Uint8Array(bytes));
        return 1;
      })
      .catch(function (e) {
        M.why = 'it could not be fetched: ' + ((e && e.message) || e);
        return 0;
      })
      .then(function (ok) {
        callUserCallback(function () { _kelpen_music_arrived(ticket, ok); });
      });
  },

  kelpen_music_decode__deps: ['$KelpenMusic', '$callUserCallback'],
  kelpen_music_decode: function (frames, size, rate, ticket) {
    var M = KelpenMusic;
    M.ticket = ticket;
    M.sound = null;
    var bytes = HEAPU8.slice(frames, frames + size).buffer;
    var answered = false;
    var answer = function (sound) {
      if (answered) return;
      answered = true;
      if (ticket === M.ticket) M.sound = sound;
      callUserCallback(function () {
        _kelpen_music_decoded(ticket, sound ? sound.length : 0, sound ? sound.sampleRate : 0);
      });
    };
    var failed = function () {
      M.why = 'the browser cannot decode it';
      answer(null);
    };
    try {
      // A context without a device decodes at the music's own rate, before any key.
      var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
      var decoding = new Offline(2, 1, rate).decodeAudioData(bytes, answer, failed);
      if (decoding && decoding.catch) decoding.catch(failed);
    } catch (e) {
      Promise.resolve().then(failed);
    }
  },

  kelpen_music_open__deps: ['$KelpenMusic'],
  kelpen_music_open: function (rate) {
    var M = KelpenMusic;
    if (M.context) return 1;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      M.why = 'the browser has no sound';
      return 0;
    }
    try {
      M.context = new Context({ sampleRate: rate });
    } catch (e) {
      // A browser that keeps its own rate resamples the music as it plays.
      try {
        M.context = new Context();
      } catch (e2) {
        M.why = 'the browser gives no sound device: ' + e2;
        return 0;
      }
    }
    M.gain = M.context.createGain();
    M.gain.gain.value = M.volume;
    M.gain.connect(M.context.destination);
    var sdl = Module['SDL2'] || (Module['SDL2'] = {});
    sdl['audioContext'] = M.context;
    // Made after the player's key, it runs; a browser that still holds it
    // lets it run at the next key or touch (web/page_sound.js).
    if (M.context.state === 'suspended') M.context.resume().catch(function () {});
    return 1;
  },

  kelpen_music_play__deps: ['$KelpenMusic'],
  kelpen_music_play: function (first, count, repeat, paused) {
    var M = KelpenMusic;
    M.stop();
    if (!M.context || !M.sound) return;
    var rate = M.sound.sampleRate;
    M.loop = { first: first / rate, end: (first + count) / rate, repeat: !!repeat };
    M.offset = 0;
    if (!paused) M.start();
  },

  kelpen_music_pause__deps: ['$KelpenMusic'],
  kelpen_music_pause: function (paused) {
    var M = KelpenMusic;
    if (paused) {
      M.stop();
    } else if (!M.source && M.loop && M.sound && M.context) {
      M.start();
    }
  },

  kelpen_music_gain__deps: ['$KelpenMusic'],
  kelpen_music_gain: function (gain) {
    var M = KelpenMusic;
    M.volume = gain;
    if (M.gain) M.gain.gain.value = gain;
  },

  kelpen_music_close__deps: ['$KelpenMusic'],
  kelpen_music_close: function () {
    var M = KelpenMusic;
    M.stop();
    M.sound = null;
    M.ticket = 0;
    M.loop = null;
    M.offset = 0;
    if (!M.context) return;
    M.context.close().catch(function () {});
    M.context = null;
    M.gain = null;
    if (Module['SDL2']) Module['SDL2']['audioContext'] = null;
  },

  kelpen_music_abandon__deps: ['$KelpenMusic'],
  kelpen_music_abandon: function (path) {
    var M = KelpenMusic;
    if (M.told) return;
    M.told = true;
    err('TIRVAN Kelpen: the music ' + UTF8ToString(path) + ' does not play (' + (M.why || 'it holds no MP3 music') +
      '); the game goes on without it.');
  },
});
