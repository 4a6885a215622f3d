// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The page around the game's canvas: its texts in the player's language, the
// game's download (with its loading bar, and a plain message and a button to
// try again when a file cannot be fetched or arrives damaged), the game's
// messages, the goodbye, the music switch, full screen, the browser's own
// shortcuts, and the service worker that keeps the site for the next visit
// without a network. The sound device is web/page_sound.js, the touch
// controls web/page_touch.js.
'use strict';

var Module = (function () {
  var byId = function (id) { return document.getElementById(id); };
  var root = document.documentElement;
  var canvas = byId('canvas');
  var loading = byId('loading');
  var running = false;
  var ended = false;
  var started = false;  // the program runs or has run: its functions can be called
  var kSettings = 'tirvan-kelpen.settings';
  // A download that has brought no byte for this long is said to stall.
  var kStallSeconds = window.kelpenStallSeconds || 15;

  // ---- the page's own texts, in the game's five languages. index.html has
  // chosen the language as the game does (the browser's first language, or
  // German). The music's texts are the game's own notices.
  var kTexts = {
    de: {
      loading: 'Der See wird geladen …',
      stalled: 'Der Download stockt: Seit einer Weile ist nichts mehr angekommen.',
      notFound: 'Eine Datei des Spiels ließ sich nicht vom Server laden ({file}: {status}).',
      lost: 'Die Verbindung ist beim Laden des Spiels abgerissen.',
      offline: 'Dieses Gerät ist offline. Das Spiel muss einmal online geladen werden; danach läuft es auch ohne Netz.',
      damaged: 'Eine Datei des Spiels ist beschädigt angekommen ({file}).',
      noWasm: 'Dieser Browser kann das Spiel nicht ausführen: Er braucht WebAssembly.',
      stopped: 'Das Spiel wurde unerwartet beendet.',
      retry: 'Erneut versuchen',
      restart: 'Neu starten',
      ok: 'OK',
      music: 'Musik',
      options: 'Optionen',
      musicOn: 'Musik {volume} %',
      musicOff: 'Musik aus',
      replay: 'Die Aufzeichnung dieses Spiels herunterladen',
      keys: 'Richtungstasten',
      up: 'Hoch',
      left: 'Links',
      right: 'Rechts',
      down: 'Runter',
      thanks: 'Danke, dass du TIRVAN Kelpen gespielt hast!',
      packedUp: 'Die Angler haben ihre Ruten eingepackt.',
      playAgain: 'Noch einmal spielen',
      turn: 'Für ein größeres Bild das Telefon quer halten.',
    },
    en: {
      loading: 'Loading the lake…',
      stalled: 'The download has stalled: nothing has arrived for a while.',
      notFound: 'A file of the game could not be fetched from the server ({file}: {status}).',
      lost: 'The connection was lost while the game was loading.',
      offline: 'This device is offline. The game needs one visit online; after that it plays without a network.',
      damaged: 'A file of the game arrived damaged ({file}).',
      noWasm: 'This browser cannot run the game: it needs WebAssembly.',
      stopped: 'The game stopped unexpectedly.',
      retry: 'Try again',
      restart: 'Start again',
      ok: 'OK',
      music: 'Music',
      options: 'Options',
      musicOn: 'Music {volume} %',
      musicOff: 'Music off',
      replay: 'Download the replay of this game',
      keys: 'Direction keys',
      up: 'Up',
      left: 'Left',
      right: 'Right',
      down: 'Down',
      thanks: 'Thanks for playing TIRVAN Kelpen!',
      packedUp: 'The anglers have packed up their rods.',
      playAgain: 'Play again',
      turn: 'Turn the phone on its side for a larger picture.',
    },
    fr: {
      loading: 'Chargement du lac…',
      stalled: 'Le téléchargement est bloqué : rien n’est arrivé depuis un moment.',
      notFound: 'Un fichier du jeu n’a pas pu être chargé depuis le serveur ({file} : {status}).',
      lost: 'La connexion a été perdue pendant le chargement du jeu.',
      offline: 'Cet appareil est hors ligne. Le jeu doit être chargé une fois en ligne ; ensuite, il fonctionne sans réseau.',
      damaged: 'Un fichier du jeu est arrivé endommagé ({file}).',
      noWasm: 'Ce navigateur ne peut pas lancer le jeu : il lui faut WebAssembly.',
      stopped: 'Le jeu s’est arrêté de façon inattendue.',
      retry: 'Réessayer',
      restart: 'Relancer',
      ok: 'OK',
      music: 'Musique',
      options: 'Options',
      musicOn: 'Musique {volume} %',
      musicOff: 'Musique coupée',
      replay: 'Télécharger l’enregistrement de cette partie',
      keys: 'Touches de direction',
      up: 'Haut',
      left: 'Gauche',
      right: 'Droite',
      down: 'Bas',
      thanks: 'Merci d’avoir joué à TIRVAN Kelpen !',
      packedUp: 'Les pêcheurs ont rangé leurs cannes.',
      playAgain: 'Rejouer',
      turn: 'Tournez le téléphone à l’horizontale pour une image plus grande.',
    },
    es: {
      loading: 'Cargando el lago…',
      stalled: 'La descarga se ha detenido: hace un rato que no llega nada.',
      notFound: 'No se pudo cargar un archivo del juego desde el servidor ({file}: {status}).',
      lost: 'Se perdió la conexión mientras se cargaba el juego.',
      offline: 'Este dispositivo no tiene conexión. El juego debe cargarse una vez con conexión; después funciona sin red.',
      damaged: 'Un archivo del juego llegó dañado ({file}).',
      noWasm: 'Este navegador no puede ejecutar el juego: necesita WebAssembly.',
      stopped: 'El juego se detuvo de forma inesperada.',
      retry: 'Reintentar',
      restart: 'Volver a empezar',
      ok: 'Aceptar',
      music: 'Música',
      options: 'Opciones',
      musicOn: 'Música {volume} %',
      musicOff: 'Música apagada',
      replay: 'Descargar la grabación de esta partida',
      keys: 'Teclas de dirección',
      up: 'Arriba',
      left: 'Izquierda',
      right: 'Derecha',
      down: 'Abajo',
      thanks: '¡Gracias por jugar a TIRVAN Kelpen!',
      packedUp: 'Los pescadores han recogido sus cañas.',
      playAgain: 'Jugar otra vez',
      turn: 'Gira el teléfono en horizontal para ver la imagen más grande.',
    },
    it: {
      loading: 'Caricamento del lago…',
      stalled: 'Il download si è bloccato: da un po’ non arriva più nulla.',
      notFound: 'Non è stato possibile caricare un file del gioco dal server ({file}: {status}).',
      lost: 'La connessione si è interrotta durante il caricamento del gioco.',
      offline: 'Questo dispositivo è offline. Il gioco deve essere caricato una volta online; dopo funziona anche senza rete.',
      damaged: 'Un file del gioco è arrivato danneggiato ({file}).',
      noWasm: 'Questo browser non può eseguire il gioco: serve WebAssembly.',
      stopped: 'Il gioco si è interrotto inaspettatamente.',
      retry: 'Riprova',
      restart: 'Ricomincia',
      ok: 'OK',
      music: 'Musica',
      options: 'Opzioni',
      musicOn: 'Musica {volume} %',
      musicOff: 'Musica spenta',
      replay: 'Scarica la registrazione di questa partita',
      keys: 'Tasti di direzione',
      up: 'Su',
      left: 'Sinistra',
      right: 'Destra',
      down: 'Giù',
      thanks: 'Grazie per aver giocato a TIRVAN Kelpen!',
      packedUp: 'I pescatori hanno riposto le canne.',
      playAgain: 'Gioca ancora',
      turn: 'Ruota il telefono in orizzontale per un’immagine più grande.',
    },
  };
  var texts = kTexts[root.lang] || kTexts.de;
  function say(key, values) {
    return texts[key].replace(/\{(\w+)\}/g, function (all, name) {
      return values && name in values ? values[name] : all;
    });
  }

  // Elements with data-text: a text of their own (data-text on a link or a
  // heading), or the accessible name of a control that shows no words.
  document.querySelectorAll('[data-text]').forEach(function (e) {
    var text = say(e.dataset.text);
    if (e.matches('button, [role=group]')) {
      e.setAttribute('aria-label', text);
      e.title = text;
    } else {
      e.textContent = text;
    }
  });
  byId('loading-text').textContent = say('loading');

  function showMessage(text, caption, isError, button, onButton) {
    byId('message-caption').textContent = caption;
    byId('message-text').textContent = text;
    byId('message').classList.toggle('error', isError);
    var ok = byId('message-button');
    ok.textContent = button;
    ok.onclick = onButton;
    byId('message').hidden = false;
    loading.hidden = true;
    root.classList.add('waiting');
    ok.focus();
  }

  // A message of the game's: OK goes back to the game, unless the game has
  // ended with it; then the game starts again.
  function gameMessage(text, caption, isError) {
    showMessage(text, caption, isError, say('ok'), function () {
      if (ended) {
        location.reload();
        return;
      }
      byId('message').hidden = true;
      if (running) root.classList.remove('waiting');
      canvas.focus();
    });
  }

  // SDL takes every key press for the game and cancels what the browser would
  // do with it. The game has no use for Ctrl or Cmd, nor for the function keys
  // but F1 (the options screen) and F11 (full screen): those presses never reach SDL, so reloading, a new
  // tab, the address bar or the developer tools work as on any page. This
  // listener comes before SDL's, on the way down to the page. Releases always
  // reach SDL, so that no key the game saw pressed stays held.
  function browsersKey(e) {
    return e.ctrlKey || e.metaKey || /^F([2-9]|10|1[2-9]|2[0-4])$/.test(e.key) || /^Browser/.test(e.key);
  }
  window.addEventListener('keydown', function (e) {
    if (browsersKey(e)) e.stopImmediatePropagation();
  }, true);

  // ---- the music switch: it shows the game's own music state, which the game
  // hands over at its start and at every change (platform/web/web_page.h), and
  // changes it only through the game, with the mute key that the 0 key also
  // is (platform/web/page_keys.h). The game keeps the state in its settings.
  var kMuteKey = 6;
  var music = byId('sound');
  music.hidden = true;
  // The button never takes the keyboard's focus: Enter and Space stay the game's.
  music.addEventListener('mousedown', function (e) { e.preventDefault(); });
  music.addEventListener('click', function () {
    if (!running || ended || !module._kelpen_page_key) return;
    module._kelpen_page_key(kMuteKey, 1);
    module._kelpen_page_key(kMuteKey, 0);
  });
  // The gear opens the options screen (and closes it), as F1 does.
  var kOptionsKey = 7;
  var options = byId('options');
  options.addEventListener('mousedown', function (e) { e.preventDefault(); });
  options.addEventListener('click', function () {
    if (!running || ended || !module._kelpen_page_key) return;
    module._kelpen_page_key(kOptionsKey, 1);
    module._kelpen_page_key(kOptionsKey, 0);
  });
  function musicChanged(volume, muted) {
    music.hidden = false;
    options.hidden = false;
    music.setAttribute('aria-pressed', muted ? 'false' : 'true');
    music.title = muted ? say('musicOff') : say('musicOn', { volume: volume });
    // The sound device follows (web/page_sound.js).
    window.dispatchEvent(new CustomEvent('kelpen-music', { detail: { volume: volume, muted: muted } }));
  }
  // The switch of earlier versions of the page kept its own state; the game's is the one.
  try {
    window.localStorage.removeItem('tirvan-kelpen.music');
  } catch (e) {
    // No storage: nothing kept either.
  }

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
  byId('replay').addEventListener('mousedown', function (e) { e.preventDefault(); });
  byId('replay').addEventListener('click', saveReplay);
  byId('replay-after').addEventListener('click', saveReplay);

  function replayName() {
    var pad = function (n) { return (n < 10 ? '0' : '') + n; };
    var d = new Date();
    return 'tirvan-kelpen-' + d.getFullYear() + pad(d.getMonth() + 1) + pad(d.getDate()) + '-' + pad(d.getHours()) +
      pad(d.getMinutes()) + pad(d.getSeconds()) + '.replay';
  }

  // ---- the download. The page fetches the game's program (.js), code (.wasm)
  // and packed game folder (.data) itself, all at once, so that it sees every
  // byte come in, every failure and every stall; the code is compiled while it
  // arrives. With all three in, the program runs and is handed the others. A
  // file that cannot be fetched or arrives damaged stops the loading bar with
  // a plain message and a button that fetches what is missing again, past any
  // copy the browser kept.
  var problem = byId('loading-problem');
  var retry = byId('loading-retry');
  retry.textContent = say('retry');

  // The game's files as index.html names them (the build writes each with its
  // version and size): [name, size].
  var named = JSON.parse(byId('game-files').textContent);
  function siteFile(entry) {
    return {
      url: new URL(entry[0], document.baseURI).href,
      name: entry[0].replace(/\?.*/, ''),
      size: Number(entry[1]) || 0,
      arrived: 0,
    };
  }
  var files = { program: siteFile(named.program), code: siteFile(named.code), data: siteFile(named.data) };
  var program = null;  // the .js, as the address of its bytes in the page
  var codeModule = null;  // the compiled .wasm
  var dataBytes = null;  // the .data, until the program has started with it
  var handOver = null;  // the program's call for its code, until it is answered
  var lastByte = Date.now();
  var downloads = null;  // aborts what is being fetched
  var attempt = 0;  // the downloads of one press of the button
  var failed = false;

  // Why a file did not come, as the player is told.
  function Failure(kind, file, status) {
    this.kind = kind;
    this.file = file;
    this.status = status;
  }
  function failureText(f) {
    if (f.kind === 'network' && navigator.onLine === false) return say('offline');
    if (f.kind === 'network') return say('lost');
    if (f.kind === 'status') return say('notFound', { file: f.file.name, status: f.status });
    return say('damaged', { file: f.file.name });
  }

  function showProgress() {
    var bar = byId('loading-bar');
    var all = [files.program, files.code, files.data];
    var total = all.reduce(function (n, f) { return n + f.size; }, 0);
    var arrived = all.reduce(function (n, f) { return n + Math.min(f.arrived, f.size || f.arrived); }, 0);
    if (total > 0) {
      bar.value = arrived / total;
    } else {
      bar.removeAttribute('value');
    }
  }

  function showProblem(text) {
    problem.textContent = text;
    problem.hidden = false;
    retry.hidden = false;
  }

  function clearProblem() {
    problem.hidden = true;
    retry.hidden = true;
  }

  function fail(f) {
    if (failed) return;
    failed = true;
    if (downloads) downloads.abort();
    // What arrived damaged is fetched again.
    if (f.kind === 'damaged' && f.file === files.code) codeModule = null;
    if (f.kind === 'damaged' && f.file === files.program && program) {
      URL.revokeObjectURL(program);
      program = null;
    }
    console.warn('TIRVAN Kelpen: ' + f.file.name + ': ' + f.kind + (f.status ? ' ' + f.status : ''));
    showProblem(failureText(f));
  }

  // The body of a response, counted as it arrives; a broken connection is
  // told apart from what reads it.
  function counted(response, file) {
    var reader = response.body.getReader();
    file.arrived = 0;
    file.broken = false;
    return new ReadableStream({
      pull: function (controller) {
        return reader.read().then(
          function (chunk) {
            if (chunk.done) {
              controller.close();
              return;
            }
            file.arrived += chunk.value.byteLength;
            lastByte = Date.now();
            showProgress();
            controller.enqueue(chunk.value);
          },
          function () {
            file.broken = true;
            controller.error(new Failure('network', file));
          },
        );
      },
      cancel: function () { return reader.cancel(); },
    });
  }

  function fetchFile(file, type, fresh, signal) {
    return fetch(file.url, { cache: fresh ? 'reload' : 'default', signal: signal }).then(
      function (response) {
        if (!response.ok) throw new Failure('status', file, response.status);
        return new Response(counted(response, file), { headers: { 'Content-Type': type } });
      },
      function () {
        throw new Failure('network', file);
      },
    );
  }

  function loadCode(fresh, signal) {
    return fetchFile(files.code, 'application/wasm', fresh, signal)
      .then(function (response) {
        var compile = WebAssembly.compileStreaming
          ? WebAssembly.compileStreaming(response)
          : response.arrayBuffer().then(WebAssembly.compile);
        return compile.catch(function (e) {
          if (e instanceof Failure) throw e;
          // The compiler only sees its input end: a connection that broke is no damage.
          throw new Failure(files.code.broken ? 'network' : 'damaged', files.code);
        });
      })
      .then(function (compiled) { codeModule = compiled; });
  }

  function loadData(fresh, signal) {
    return fetchFile(files.data, 'application/octet-stream', fresh, signal)
      .then(function (response) { return response.arrayBuffer(); })
      .then(function (bytes) {
        if (files.data.size && bytes.byteLength !== files.data.size) throw new Failure('damaged', files.data);
        dataBytes = bytes;
      });
  }

  function loadProgram(fresh, signal) {
    return fetchFile(files.program, 'text/javascript', fresh, signal)
      .then(function (response) { return response.blob(); })
      .then(function (bytes) { program = URL.createObjectURL(bytes); });
  }

  // The program, once its code and data are here; one that does not run to
  // the point of asking for its code is damaged.
  function runProgram() {
    var script = document.createElement('script');
    script.src = program;
    script.onload = function () {
      if (!handOver) fail(new Failure('damaged', files.program));
    };
    document.body.appendChild(script);
  }
  window.addEventListener('error', function (e) {
    if (program && e.filename === program && !started) fail(new Failure('damaged', files.program));
  });

  // Fetches what is still missing; then runs the program, or hands the code
  // to the program that already asked for it.
  function load(fresh) {
    var mine = ++attempt;
    failed = false;
    clearProblem();
    downloads = window.AbortController ? new AbortController() : null;
    var signal = downloads ? downloads.signal : undefined;
    lastByte = Date.now();
    // A program that has asked for its code already holds the data.
    var needProgram = !program && !handOver;
    var needData = !dataBytes && !handOver;
    Promise.all([
      needProgram ? loadProgram(fresh, signal) : null,
      codeModule ? null : loadCode(fresh, signal),
      needData ? loadData(fresh, signal) : null,
    ]).then(
      function () {
        if (mine !== attempt) return;  // an earlier press's, overtaken
        downloads = null;
        if (handOver) {
          handOver();
        } else if (!started) {
          runProgram();
        }
      },
      function (e) {
        if (mine !== attempt) return;
        fail(e instanceof Failure ? e : new Failure('network', files.data));
      },
    );
  }

  retry.addEventListener('click', function () {
    if (downloads) downloads.abort();
    load(true);
  });

  // A stall is said, and the button offered; the download goes on meanwhile.
  var watch = setInterval(function () {
    if (started) {
      clearInterval(watch);
      return;
    }
    if (!downloads || failed) return;
    if (Date.now() - lastByte > kStallSeconds * 1000) {
      showProblem(say('stalled'));
    } else if (!problem.hidden) {
      clearProblem();
    }
  }, 1000);

  // A browser that goes offline halfway may leave its downloads hanging: it is
  // said at once.
  window.addEventListener('offline', function () {
    if (downloads && !started) fail(new Failure('network', files.data));
  });

  if (typeof WebAssembly !== 'object') {
    problem.textContent = say('noWasm');
    problem.hidden = false;
  } else if (navigator.onLine === false && !(navigator.serviceWorker && navigator.serviceWorker.controller)) {
    showProblem(say('offline'));
  } else {
    load(false);
  }

  var module = {
    canvas: canvas,
    // The game folder is packed into the page's data at /game.
    arguments: ['--data=/game'],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The packed game folder, fetched by the page; any other package the
    // program fetches itself.
    getPreloadedPackage: function (name) {
      return String(name).split('?')[0].split('/').pop() === files.data.name ? dataBytes : null;
    },
    // The code, compiled while it arrived.
    instantiateWasm: function (imports, receive) {
      handOver = function () {
        WebAssembly.instantiate(codeModule, imports).then(
          function (instance) { receive(instance, codeModule); },
          function () { fail(new Failure('damaged', files.code)); },
        );
      };
      if (codeModule) handOver();
      return {};
    },
    onRuntimeInitialized: function () {
      running = true;
      started = true;
      dataBytes = null;  // the game's files hold it now
      URL.revokeObjectURL(program);
      loading.hidden = true;
      root.classList.remove('waiting');
      canvas.focus();
      // The game has all it needs: keeping the site for the next visit no
      // longer competes with its own download.
      keepSite();
    },
    onAbort: function (what) {
      running = false;
      console.warn('TIRVAN Kelpen: the game stopped: ' + what);
      if (!started) {
        fail(new Failure('damaged', files.program));
        return;
      }
      ended = true;
      showMessage(say('stopped'), 'TIRVAN Kelpen', true, say('restart'), function () { location.reload(); });
    },
    kelpenShowMessage: gameMessage,
    kelpenEnded: function (exitCode) {
      ended = true;
      running = false;
      if (document.fullscreenElement) document.exitFullscreen();
      if (exitCode === 0) {
        byId('stage').hidden = true;
        byId('message').hidden = true;
        byId('goodbye').hidden = false;
      } else {
        byId('message-button').textContent = say('restart');
      }
    },
    kelpenMusicChanged: musicChanged,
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
