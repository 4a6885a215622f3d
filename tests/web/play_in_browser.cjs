// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Plays the game's web page in headless Chromium, as scripts/web/test.sh runs it:
//   node play_in_browser.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// The page is served from DIR on 127.0.0.1 by this script. Then, as a player
// would: the splash shows in the canvas, the canvas fills the page at 4:3, no
// sound starts before a key; Escape and Enter lead to the main menu, and the
// first key starts the music; Escape on the menu asks whether to quit and Enter
// keeps playing; F11 and Alt+Enter put the page over the screen and back
// without the game taking an Enter; Enter twice starts a match, whose lake and
// two anglers are drawn, and the player's hook goes right while Right is held.
// Escape and the confirming answer leave the match; "Website" opens the product
// page in a new tab; Escape and the confirming answer end the game, and the
// page says goodbye. Last, a game folder whose hook picture is damaged gets the
// game's error message onto the page, and no page error was seen.
//
// Every step waits for what it expects to see (a pixel of the canvas, an
// element of the page), never for a fixed time; the limits only matter when
// something is wrong. The pixels are the game folder's own pictures at places
// that no moving thing covers (the float on the splash, the grey of the flag
// screen, the evening sky of the menu, the cork of the rules board, the score
// board, the two anglers on their banks), as scripts/capture-screenshots.sh
// takes them on the desktop.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  if (i >= 0 && i + 1 < process.argv.length) return process.argv[i + 1];
  if (fallback === undefined) {
    console.error(`play_in_browser: --${name} is missing`);
    process.exit(2);
  }
  return fallback;
}

const site = path.resolve(option('site'));
const browserPath = option('browser');
const puppeteer = require(path.join(path.resolve(option('modules')), 'puppeteer-core'));
const screens = option('screens', '');
const kStepSeconds = 60;

// ---- the page's server: the site as it is, and a copy of it whose packed game
// folder carries a damaged hook picture (under /damaged/).
const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// The place of a packed file in the .data, from the loader's list in the .js.
function packedFile(name) {
  const loader = fs.readFileSync(path.join(site, 'tirvan-kelpen.js'), 'latin1');
  const quoted = name.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
  const m = new RegExp('"filename":\\s*"' + quoted + '",\\s*"start":\\s*(\\d+),\\s*"end":\\s*(\\d+)').exec(loader);
  if (!m) throw new Error(`${name} is not in the packed game folder`);
  return { start: Number(m[1]), end: Number(m[2]) };
}

function serve() {
  const server = http.createServer((request, response) => {
    let url = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const damaged = url.startsWith('/damaged/');
    if (damaged) url = url.slice('/damaged'.length);
    if (url.endsWith('/')) url += 'index.html';
    const file = path.join(site, path.normalize(url));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    let body = fs.readFileSync(file);
    if (damaged && file.endsWith('.data')) {
      // The picture's bytes stay where they are, zeroed: its header says nothing.
      const hook = packedFile('/game/Grafik/Haken.bmp');
      body = Buffer.from(body);
      body.fill(0, hook.start, hook.end);
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- waiting on conditions.
async function within(seconds, what, condition) {
  const end = Date.now() + seconds * 1000;
  let last;
  for (;;) {
    last = await condition();
    if (last && last.ok) return last;
    if (Date.now() > end) throw new Error(`${what}${last && last.seen ? ` (seen: ${last.seen})` : ''}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const hex = (rgb) => rgb.map((v) => v.toString(16).padStart(2, '0')).join('').toUpperCase();

// The canvas's own pixels (its 1024 x 768, whatever its size on the page).
async function pixels(page, points) {
  return page.evaluate((pts) => {
    const ctx = document.getElementById('canvas').getContext('2d');
    return pts.map(([x, y]) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, points);
}

async function row(page, y) {
  return page.evaluate((yy) => {
    const ctx = document.getElementById('canvas').getContext('2d');
    return Array.from(ctx.getImageData(0, yy, 1024, 1).data);
  }, y);
}

async function awaitPixel(page, x, y, colour, what) {
  await within(kStepSeconds, `${what} not shown: pixel ${x},${y} is not ${colour}`, async () => {
    const [rgb] = await pixels(page, [[x, y]]);
    return { ok: hex(rgb) === colour, seen: hex(rgb) };
  });
}

async function shows(page, x, y, colour) {
  const [rgb] = await pixels(page, [[x, y]]);
  return { ok: hex(rgb) === colour, seen: hex(rgb) };
}

// The question board of a dialog (quit, leave the match) where no screen has it.
const dialogShown = (page) => shows(page, 400, 160, 'F1D095');

// Holds a key until the screen shows what it should, then lets go.
async function holdKeyUntil(page, key, what, condition) {
  await page.keyboard.down(key);
  try {
    await within(kStepSeconds, `${key} held: ${what}`, condition);
  } finally {
    await page.keyboard.up(key);
  }
}
const holdEscapeUntil = (page, what, condition) => holdKeyUntil(page, 'Escape', `${what} not shown`, condition);

// The dialog's confirming answer stands on a box of the boards' brown (512D17)
// when it is highlighted; otherwise only its letters are of that brown.
async function confirmHighlighted(page) {
  const brown = await page.evaluate(() => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(380, 245, 80, 45).data;
    let n = 0;
    for (let p = 0; p < d.length; p += 4) if (d[p] === 0x51 && d[p + 1] === 0x2d && d[p + 2] === 0x17) ++n;
    return n;
  });
  return { ok: brown > 80 * 45 * 0.3, seen: `${brown} brown pixels` };
}

// The main menu's highlighted entry: its text is black, the others' board brown.
async function highlighted(page) {
  return page.evaluate(() => {
    const ctx = document.getElementById('canvas').getContext('2d');
    const black = [];
    for (let i = 0; i < 4; ++i) {
      const d = ctx.getImageData(380, 345 + 95 * i, 270, 40).data;
      let n = 0;
      for (let p = 0; p < d.length; p += 4) if (d[p] === 0 && d[p + 1] === 0 && d[p + 2] === 0) ++n;
      black.push(n);
    }
    const most = Math.max(...black);
    return black.filter((n) => n === most).length === 1 && most > 0 ? black.indexOf(most) : -1;
  });
}

async function keep(page, name) {
  if (!screens) return;
  fs.mkdirSync(screens, { recursive: true });
  await page.screenshot({ path: path.join(screens, name + '.png') });
}

// ---- the player's line. Its pixels are pure black, drawn from the tip of the
// rod (307, 108; 310, 114 while the hook is steered) down to the hook. Between
// the rod and the water it crosses only sky and hills, where no fish swims; in
// these rows the rod itself lies left of x 280, and the computer's line right
// of 640 whichever way it is steered, so the line's are the only black pixels
// from x 280 to 600 (the hook can go no further left than to make it cross at 285).
const kSkyRows = [165, 180, 195, 210];
const isBlack = (data, x) => data[4 * x] === 0 && data[4 * x + 1] === 0 && data[4 * x + 2] === 0;

// The line's mean column over the sky rows; null where a row has none.
async function lineColumn(page) {
  let sum = 0;
  for (const y of kSkyRows) {
    const data = await row(page, y);
    const black = [];
    for (let x = 280; x <= 600; ++x) if (isBlack(data, x)) black.push(x);
    if (black.length === 0) return null;
    sum += black.reduce((a, b) => a + b, 0) / black.length;
  }
  return sum / kSkyRows.length;
}

// ---- the steps.
async function main() {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    // As root there is no sandbox for the renderer; nothing but this page is opened.
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--no-first-run', '--window-size=1280,720'],
    defaultViewport: { width: 1280, height: 720 },
  });
  const problems = [];
  let passed = 0;
  let failed = 0;
  const step = async (name, body) => {
    try {
      await body();
      ++passed;
      console.log(`ok: ${name}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL: ${name}: ${e.message}`);
      for (const [i, p] of (await browser.pages()).entries()) await keep(p, `failed-${i}`).catch(() => {});
      throw e;
    }
  };
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(`console: ${m.text()}`);
    });
    const opened = [];
    browser.on('targetcreated', (t) => opened.push(t.url()));

    await page.goto(base);
    await step('the splash shows in the canvas', () => awaitPixel(page, 655, 525, 'CD422D', 'the splash'));
    await keep(page, 'splash');
    await step('the canvas fills the page at 4:3, in the middle', async () => {
      const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map(Math.round);
      });
      if (box.join() !== [160, 0, 960, 720].join()) throw new Error(`the canvas is at ${box} in 1280 x 720`);
    });
    await step('no sound before the first key', async () => {
      const context = await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext));
      if (context) throw new Error('the page opened a sound device before any key');
    });

    // Escape is looked at as a held key once a tick: it is held until the screen
    // changes. Held into a tick of the language screen, it stays pending and asks
    // whether to quit as soon as the menu shows.
    await step('Escape: the language screen', () =>
      holdEscapeUntil(page, 'the language screen', () => shows(page, 512, 40, '808080')),
    );
    await step('the first key starts the music', () =>
      within(kStepSeconds, 'the sound device does not play', async () => {
        const s = await page.evaluate(() => {
          const c = Module.SDL2 && Module.SDL2.audioContext;
          return c ? `${c.state} ${c.currentTime.toFixed(2)}` : 'none';
        });
        return { ok: /^running [1-9]/.test(s), seen: s };
      }),
    );
    await page.keyboard.press('Enter');
    await step('Enter: the main menu', () => awaitPixel(page, 512, 40, '796799', 'the main menu'));
    await keep(page, 'menu');
    await step('Escape asks whether to quit; Enter keeps playing', async () => {
      await holdEscapeUntil(page, 'the quit dialog', () => dialogShown(page));
      await page.keyboard.press('Enter');
      await within(kStepSeconds, 'the dialog stays', async () => ({ ok: !(await dialogShown(page)).ok }));
    });
    await step('F11 and Alt+Enter: the page over the whole screen and back, and no Enter for the game', async () => {
      const full = () => page.evaluate(() => document.fullscreenElement !== null);
      await page.keyboard.press('F11');
      await within(kStepSeconds, 'F11 did not fill the screen', async () => ({ ok: await full() }));
      await page.keyboard.down('Alt');
      await page.keyboard.press('Enter');
      await page.keyboard.up('Alt');
      await within(kStepSeconds, 'Alt+Enter did not leave the full screen', async () => ({ ok: !(await full()) }));
      // Down after it: taken as Enter, Alt+Enter would have opened the rules
      // in the tick that moves the highlight.
      await page.keyboard.press('ArrowDown');
      await within(kStepSeconds, 'the menu did not take Down', async () => ({ ok: (await highlighted(page)) === 1 }));
      await page.keyboard.press('ArrowUp');
      await within(kStepSeconds, 'the menu did not take Up', async () => ({ ok: (await highlighted(page)) === 0 }));
    });
    await page.keyboard.press('Enter');
    await step('Enter: the rules', () => awaitPixel(page, 300, 600, 'B98C5E', 'the rules'));
    await page.keyboard.press('Enter');
    await step('Enter: a match', () => awaitPixel(page, 250, 35, 'F4E3BA', 'the score board'));
    await keep(page, 'match');

    await step('the lake and both anglers are drawn', async () => {
      // Water in most of nine places of the lake, whatever fish swim there.
      const lake = [];
      for (const x of [300, 512, 720]) for (const y of [420, 560, 700]) lake.push([x, y]);
      const water = (await pixels(page, lake)).filter(([r, g, b]) => b > r + 40 && b > 90 && g > r);
      if (water.length < 6) throw new Error(`only ${water.length} of 9 places of the lake show water`);
      const anglers = await pixels(page, [[130, 185], [945, 195]]);
      const hats = anglers.map(hex);
      // The player's green hat, the computer's straw hat.
      const [green, straw] = anglers;
      if (!(green[1] > green[0] + 30 && green[1] > green[2] + 30)) throw new Error(`no green hat at 130,185: ${hats[0]}`);
      if (!(straw[0] > 180 && straw[1] > 140 && straw[2] < 140)) throw new Error(`no straw hat at 945,195: ${hats[1]}`);
    });

    await step("the player's hook goes right while Right is held", async () => {
      const before = await lineColumn(page);
      if (before === null) throw new Error("the player's line is not drawn between the rod and the water");
      // The line turns about its rod's tip: where it crosses the sky it moves a
      // fifth as far as the hook (eight pixels there are more than the rod's own
      // move when the angler starts steering).
      await holdKeyUntil(page, 'ArrowRight', "the player's line did not turn right", async () => {
        const now = await lineColumn(page);
        return { ok: now !== null && now >= before + 8, seen: `the line from x ${before.toFixed(1)} to ${now}` };
      });
    });
    await keep(page, 'hook-moved');

    await step('Escape and the confirming answer leave the match', async () => {
      await holdEscapeUntil(page, 'the leave dialog', () => dialogShown(page));
      // During a match the keys are looked at as held ones, once a tick.
      await holdKeyUntil(page, 'ArrowLeft', 'the confirming answer not highlighted', () => confirmHighlighted(page));
      await holdKeyUntil(page, 'Enter', 'the main menu not shown', () => shows(page, 512, 40, '796799'));
    });
    await step('"Website" opens the product page in a new tab', async () => {
      await page.keyboard.press('ArrowDown');
      await within(kStepSeconds, 'the highlight did not go down', async () => ({ ok: (await highlighted(page)) === 1 }));
      await page.keyboard.press('Enter');
      await within(kStepSeconds, 'no tab with the product page', async () => ({
        ok: opened.some((u) => u.startsWith('https://tirvan-kelpen.example.org')),
        seen: opened.join(' ') || 'none',
      }));
      await page.bringToFront();
      await page.keyboard.press('ArrowUp');
      await within(kStepSeconds, 'the highlight did not go up', async () => ({ ok: (await highlighted(page)) === 0 }));
    });
    await step('Escape and the confirming answer end the game with a goodbye', async () => {
      await holdEscapeUntil(page, 'the quit dialog', () => dialogShown(page));
      await page.keyboard.press('ArrowLeft');
      await within(kStepSeconds, 'the confirming answer not highlighted', () => confirmHighlighted(page));
      await page.keyboard.press('Enter');
      await within(kStepSeconds, 'no goodbye', async () => {
        const shown = await page.evaluate(() => !document.getElementById('goodbye').hidden);
        return { ok: shown };
      });
      await keep(page, 'goodbye');
    });

    await step('a damaged picture: its message on the page', async () => {
      const damaged = await browser.newPage();
      await damaged.goto(base + 'damaged/');
      await within(kStepSeconds, 'no message', async () => {
        const text = await damaged.evaluate(() =>
          document.getElementById('message').hidden ? '' : document.getElementById('message-text').textContent,
        );
        return { ok: /Bitmap image is not valid/.test(text), seen: text || 'none' };
      });
      await keep(damaged, 'damaged');
      await damaged.close();
    });

    await step('no error on the page', async () => {
      if (problems.length) throw new Error(problems.join('; '));
    });
  } catch (e) {
    // The step has said what failed.
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(`play_in_browser: ${e.stack || e}`);
  process.exit(1);
});
