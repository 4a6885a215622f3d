// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The page is never stuck on a file that does not come, in headless Chromium,
// as scripts/web/test.sh runs it:
//   node never_stuck.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// Each case breaks one file of the site in its own copy of it (/cN/): the
// packed game folder answers 404, or comes cut short, or its connection drops
// halfway, or the browser goes offline halfway, or it stalls; the code (.wasm)
// or the program (.js) arrives damaged, the code's connection drops halfway,
// or the program answers 404. Each page
// speaks another language, as a player's browser would. The loading panel
// then says what happened in plain words, in the language the game itself
// would choose (German for a language the game lacks), never with the
// runtime's own text, and offers its button; once the file is there again,
// the button brings the game: the splash shows. No uncaught error but the
// damaged program's own is seen.
'use strict';

const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();

// fault: missing (404), short (half of it, as if it were whole), cut (the
// connection drops halfway), offline (the browser goes offline halfway),
// stall (half of it, then nothing), damaged (its bytes spoilt).
const data = 'tirvan-kelpen.data';
const code = 'tirvan-kelpen.wasm';
const program = 'tirvan-kelpen.js';
const kCases = [
  { fault: 'missing', file: data, language: 'fr-FR,fr', says: /n’a pas pu être chargé.*\(tirvan-kelpen\.data : 404\)/ },
  { fault: 'short', file: data, language: 'en-GB', says: /arrived damaged \(tirvan-kelpen\.data\)/ },
  { fault: 'cut', file: data, language: 'es-ES', says: /Se perdió la conexión/ },
  { fault: 'offline', file: data, language: 'en-US', says: /offline\. The game needs one visit online/ },
  { fault: 'stall', file: data, language: 'it-IT', says: /Il download si è bloccato/ },
  { fault: 'damaged', file: code, language: 'de-DE', says: /beschädigt angekommen \(tirvan-kelpen\.wasm\)/ },
  // The compiler sees its input end early, but the code is not damaged.
  { fault: 'cut', file: code, language: 'en-US', says: /The connection was lost/ },
  { fault: 'missing', file: program, language: 'it-IT', says: /Non è stato possibile.*\(tirvan-kelpen\.js: 404\)/ },
  { fault: 'damaged', file: program, language: 'pt-BR', says: /beschädigt angekommen \(tirvan-kelpen\.js\)/ },
];
// The button's words in the game's languages; German for any other.
const kTryAgain = { fr: 'Réessayer', en: 'Try again', es: 'Reintentar', it: 'Riprova', de: 'Erneut versuchen' };
const buttonIn = (language) => kTryAgain[language.slice(0, 2)] || kTryAgain.de;
const kRuntimeWords = /RuntimeError|Aborted|CompileError|NetworkError|TypeError|failed to fetch/i;

// The server's side: a case's file stays broken until the case mends it; the
// responses held halfway wait here.
const broken = kCases.map(() => true);
const held = kCases.map(() => []);

const types = (file) => (file.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream');

function spoil(c, body) {
  if (c.file.endsWith('.js')) return Buffer.from('this is ( not a program {{{');
  const spoilt = Buffer.from(body);
  spoilt.fill(0, 8);  // a header, and nothing that makes sense after it
  return spoilt;
}

function respond(url, body, response) {
  const m = /^\/c(\d+)\/(.*)$/.exec(url);
  if (!m) return false;
  const i = Number(m[1]);
  const c = kCases[i];
  if (m[2] !== c.file || !broken[i]) return false;
  const half = body.subarray(0, body.length >> 1);
  switch (c.fault) {
    case 'missing':
      response.writeHead(404);
      response.end();
      return true;
    case 'damaged':
      response.writeHead(200, { 'Content-Type': c.file.endsWith('.js') ? 'text/javascript' : 'application/wasm' });
      response.end(spoil(c, body));
      return true;
    case 'short':
      response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': half.length });
      response.end(half);
      return true;
    case 'cut':
      response.writeHead(200, { 'Content-Type': types(c.file), 'Content-Length': body.length });
      response.write(half, () => response.socket.destroy());
      return true;
    default:  // offline, stall: half, and the rest never
      response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': body.length });
      response.write(half);
      held[i].push(response);
      return true;
  }
}

// What the loading panel shows: its words and its button, when it offers one.
const loadingPanel = (page) =>
  page.evaluate(() => {
    const shown = (id) => {
      const e = document.getElementById(id);
      return e && !e.hidden && e.getClientRects().length > 0 && !document.getElementById('loading').hidden;
    };
    return {
      problem: shown('loading-problem') ? document.getElementById('loading-problem').textContent : '',
      button: shown('loading-retry') ? document.getElementById('loading-retry').textContent : '',
      lang: document.documentElement.lang,
    };
  });

kit.runPageTest(
  args,
  async ({ server, browser, steps }) => {
    for (const [i, c] of kCases.entries()) {
      await steps.run(`${c.file}, ${c.fault}, in ${c.language}: a plain message, and the button brings the game`, async () => {
        // A browser profile of its own: nothing kept from another case.
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        steps.watch(page);
        const uncaught = [];
        page.on('pageerror', (e) => uncaught.push(e.message));
        await page.setViewport({ width: 1024, height: 768 });
        await kit.speak(page, c.language);
        // A stall is said after a second, not after the page's usual while.
        if (c.fault === 'stall') await page.evaluateOnNewDocument(() => { window.kelpenStallSeconds = 1; });
        await page.goto(`${server.base}c${i}/`);

        if (c.fault === 'offline') {
          await kit.within(kit.kStepSeconds, 'the download did not begin', async () => ({ ok: held[i].length > 0 }));
          await page.setOfflineMode(true);
        }
        const told = await kit.within(kit.kStepSeconds, 'no message', async () => {
          const p = await loadingPanel(page);
          return { ok: c.says.test(p.problem), seen: JSON.stringify(p), panel: p };
        });
        await kit.keep(args, page, `never-stuck-${i}`);
        if (kRuntimeWords.test(told.panel.problem)) throw new Error(`the runtime's words: ${told.panel.problem}`);
        if (told.panel.button !== buttonIn(c.language)) throw new Error(`the button says ${JSON.stringify(told.panel.button)}`);

        // The file is there again.
        broken[i] = false;
        if (c.fault === 'offline') await page.setOfflineMode(false);
        for (const response of held[i]) response.socket.destroy();
        await page.click('#loading-retry');
        await kit.awaitScreen(page, 'splash');
        const after = await loadingPanel(page);
        if (after.problem || after.button) throw new Error(`the message stays: ${JSON.stringify(after)}`);
        const own = (m) => c.fault === 'damaged' && c.file === program && /SyntaxError|Unexpected/.test(m);
        const unexpected = uncaught.filter((m) => !own(m));
        if (unexpected.length) throw new Error(`uncaught: ${unexpected.join('; ')}`);
        await context.close();
      });
    }
  },
  { respond, copies: kCases.map((c, i) => `c${i}`) },
);
