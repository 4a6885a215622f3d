// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// What the page's tests share (play_in_browser.cjs, play_on_phone.cjs,
// keep_the_site.cjs, browser_shortcuts.cjs, keep_the_settings.cjs,
// download_replay.cjs): their arguments, a server of the site, the browser,
// named steps and the run around them, waiting on conditions, the canvas's
// pixels and the player's line, and fingers on a touch screen.
//
// Each waits for what it expects to see, never for a fixed time; the limits
// only matter when something is wrong.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  if (i >= 0 && i + 1 < process.argv.length) return process.argv[i + 1];
  if (fallback === undefined) {
    console.error(`${path.basename(process.argv[1])}: --${name} is missing`);
    process.exit(2);
  }
  return fallback;
}

// --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR], as
// scripts/web/test.sh passes them.
function testArguments() {
  return {
    site: path.resolve(option('site')),
    browserPath: option('browser'),
    puppeteer: require(path.join(path.resolve(option('modules')), 'puppeteer-core')),
    screens: option('screens', ''),
  };
}

const kStepSeconds = 60;

// ---- the site on 127.0.0.1, on a port of its own. edit(url, body) may change
// what a file is; a path under one of the folders named in copies (/NAME/...)
// is the site's own file, to be edited as a second copy of the site.
// respond(url, body, response) may answer a request itself (a status, a
// connection cut or held halfway) and then returns true. close() cuts every
// connection too: the network is gone.
const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

function serve(site, edit = (url, body) => body, copies = [], respond = () => false) {
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    let url = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (url.endsWith('/')) url += 'index.html';
    const copy = copies.find((name) => url.startsWith(`/${name}/`));
    const file = path.join(site, path.normalize(copy ? url.slice(copy.length + 1) : url));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const body = edit(url, fs.readFileSync(file));
    if (respond(url, body, response)) return;
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((resolve) =>
    server.listen(0, '127.0.0.1', () =>
      resolve({
        base: `http://127.0.0.1:${server.address().port}/`,
        close: () =>
          new Promise((done) => {
            server.close(() => done());
            for (const socket of sockets) socket.destroy();
          }),
      }),
    ),
  );
}

function launch(args) {
  return args.puppeteer.launch({
    executablePath: args.browserPath,
    headless: true,
    // As root there is no sandbox for the renderer; nothing but these pages is opened.
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--no-first-run'],
    defaultViewport: null,
  });
}

// Runs named steps in order and stops at the first that fails; at the end
// prints the count and answers the exit status: 0 only when all passed.
function steps(args) {
  let passed = 0;
  let failed = 0;
  const pages = [];
  const keepFailed = async () => {
    for (const [i, p] of pages.entries()) {
      if (!p.isClosed()) await keep(args, p, `failed-${path.basename(process.argv[1], '.cjs')}-${i}`).catch(() => {});
    }
  };
  return {
    // Pages whose screen is kept when a step fails.
    watch: (page) => pages.push(page),
    run: async (name, body) => {
      try {
        await body();
        ++passed;
        console.log(`ok: ${name}`);
      } catch (e) {
        ++failed;
        console.log(`FAIL: ${name}: ${e.message}`);
        await keepFailed();
        e.reported = true;
        throw e;
      }
    },
    // What stopped the steps: a failed step has said so; anything else fails too.
    stopped: async (e) => {
      if (e.reported) return;
      ++failed;
      console.log(`FAIL: ${e.message}`);
      await keepFailed();
    },
    finish: () => {
      console.log(`${passed} passed, ${failed} failed`);
      return failed === 0 && passed > 0 ? 0 : 1;
    },
  };
}

// Console errors and uncaught errors of a page, collected for the last step.
function collectProblems(page, problems) {
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
}

// ---- a whole test: the site served (edit, copies and respond as for serve),
// the browser, named steps and the pages' errors. play(t) runs the steps, with
// t holding server, browser, steps, problems and open(viewport[, context[,
// prepare[, where]]]): a new page of the game, watched, at that size
// (prepare(page) runs before the page is opened: a language, insets, scripts
// of the test; where is a path below the site's address, a copy's folder). A last step wants no error on any page; then
// everything is closed, cleanUp() runs, and the process ends with the steps'
// status (1 also for anything the steps did not catch).
function runPageTest(args, play, { edit, copies, respond, cleanUp = () => {} } = {}) {
  const run = async () => {
    const server = await serve(args.site, edit, copies, respond);
    const browser = await launch(args);
    const done = steps(args);
    const problems = [];
    const open = async (viewport, context = browser, prepare = async () => {}, where = '') => {
      const page = await context.newPage();
      collectProblems(page, problems);
      done.watch(page);
      await page.setViewport(viewport);
      await prepare(page);
      await page.goto(server.base + where);
      return page;
    };
    try {
      await play({ server, browser, steps: done, problems, open });
      await done.run('no error on the pages', async () => {
        if (problems.length) throw new Error(problems.join('; '));
      });
    } catch (e) {
      await done.stopped(e);
    } finally {
      await browser.close();
      await server.close();
      cleanUp();
    }
    process.exit(done.finish());
  };
  run().catch((e) => {
    console.error(`${path.basename(process.argv[1], '.cjs')}: ${e.stack || e}`);
    process.exit(1);
  });
}

async function keep(args, page, name) {
  if (!args.screens) return;
  fs.mkdirSync(args.screens, { recursive: true });
  await page.screenshot({ path: path.join(args.screens, name + '.png') });
}

// ---- waiting on conditions: condition() answers { ok, seen }.
async function within(seconds, what, condition) {
  const end = Date.now() + seconds * 1000;
  let last;
  for (;;) {
    last = await condition();
    if (last && last.ok) return last;
    if (Date.now() > end) throw new Error(`${what}${last && last.seen !== undefined ? ` (seen: ${last.seen})` : ''}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Lets the page draw this many frames: time for the game to have run ticks.
function frames(page, count) {
  return page.evaluate(
    (n) =>
      new Promise((done) => {
        const next = (left) => (left === 0 ? done() : requestAnimationFrame(() => next(left - 1)));
        next(n);
      }),
    count,
  );
}

// ---- the canvas's own pixels (its 1024 x 768, whatever its size on the page).
const hex = (rgb) => rgb.map((v) => v.toString(16).padStart(2, '0')).join('').toUpperCase();

async function shows(page, x, y, colour) {
  const rgb = await page.evaluate((xx, yy) => {
    const canvas = document.getElementById('canvas');
    return canvas && Array.from(canvas.getContext('2d').getImageData(xx, yy, 1, 1).data.slice(0, 3));
  }, x, y);
  if (!rgb) return { ok: false, seen: 'no canvas: not the game\'s page' };
  return { ok: hex(rgb) === colour, seen: hex(rgb) };
}

const awaitPixel = (page, x, y, colour, what) =>
  within(kStepSeconds, `${what} not shown: pixel ${x},${y} is not ${colour}`, () => shows(page, x, y, colour));

// The screens by a pixel of the game folder's own pictures that no moving thing
// covers (the float on the splash, the grey of the flag screen, the evening sky
// of the menu, the cork of the rules board, the score board), as
// scripts/capture_screenshots.sh takes them on the desktop.
const screensOfGame = {
  splash: [655, 525, 'CD422D'],
  language: [512, 40, '808080'],
  menu: [512, 40, '796799'],
  rules: [300, 600, 'B98C5E'],
  match: [250, 35, 'F4E3BA'],
};
const awaitScreen = (page, name) => awaitPixel(page, ...screensOfGame[name], `the ${name} screen`);

// The question board of a dialog (quit, leave the match) where no screen has it.
const dialogShown = (page) => shows(page, 400, 160, 'F1D095');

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

// The main menu's highlighted entry (0 to 3): its text is black, the others'
// board brown; -1 when none stands out.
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

// ---- the player's line: pure black pixels from the tip of the rod (307, 108;
// 310, 114 while the hook is steered) down to the hook. Between the rod and the
// water it crosses only sky and hills, where no fish swims; in the rows 165 to
// 210 the rod itself lies left of x 280, and the computer's line right of 640
// whichever way it is steered, so the line's are the only black pixels from
// x 280 to 600 (the hook can go no further left than to make it cross at 285):
// their mean column turns with the line. Below, the
// line is followed down to its lower end, where the hook hangs: each row's
// black pixels near the straight line through the rows above it. A fish that
// swims across hides a stretch; the line goes on below it, and a stretch
// found after such a gap counts only when it is several rows long (a fish's
// black eye on the line's way is not the line).
async function playersLine(page) {
  return page.evaluate(() => {
    const { data } = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 1024, 768);
    const blackIn = (y, from, to) => {
      const xs = [];
      for (let x = Math.max(0, from); x <= Math.min(1023, to); ++x) {
        const p = 4 * (y * 1024 + x);
        if (data[p] === 0 && data[p + 1] === 0 && data[p + 2] === 0) xs.push(x);
      }
      return xs;
    };
    const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
    const points = [];
    for (let y = 165; y <= 210; ++y) {
      const xs = blackIn(y, 280, 600);
      if (xs.length === 0) return null;
      points.push([y, mean(xs)]);
    }
    const column = mean([165, 180, 195, 210].map((y) => points[y - 165][1]));
    // The straight line through the points found so far (least squares).
    const along = (y) => {
      const n = points.length;
      const my = mean(points.map((p) => p[0]));
      const mx = mean(points.map((p) => p[1]));
      let sxy = 0;
      let syy = 0;
      for (const [py, px] of points) {
        sxy += (py - my) * (px - mx);
        syy += (py - my) * (py - my);
      }
      return mx + (sxy / syy) * (y - my);
    };
    const kLongestGap = 80;
    const kShortestStretch = 6;
    let end = 210;
    let stretch = [];
    for (let y = 211; y < 768 && y - end <= kLongestGap; ++y) {
      const x = along(y);
      const xs = blackIn(y, Math.floor(x) - 3, Math.ceil(x) + 3);
      if (xs.length === 0) {
        stretch = [];
        continue;
      }
      stretch.push([y, mean(xs)]);
      if (y === end + 1 || stretch.length >= kShortestStretch) {
        points.push(...stretch);
        stretch = [];
        end = y;
      }
    }
    return { column, end };
  });
}

// ---- fingers on the touch screen, through the browser's own touch input (as
// a phone's screen sends it): each finger by its id, several at once; the
// browser keeps the others where they are while one is put down, moves or is
// lifted.
class Fingers {
  constructor(session) {
    this.session = session;
    this.at = new Map();
  }

  send(type, id) {
    const [x, y] = this.at.get(id);
    return this.session.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: [{ x: Math.round(x), y: Math.round(y), id, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }

  async place(id, x, y) {
    this.at.set(id, [x, y]);
    await this.send('touchStart', id);
  }

  async move(id, x, y) {
    this.at.set(id, [x, y]);
    await this.send('touchMove', id);
  }

  async lift(id) {
    await this.send('touchEnd', id);
    this.at.delete(id);
  }
}

// ---- the browser as a player's: its first language (navigator.languages, as
// the game and the page read it) and the bands a notch or rounded corners take
// (the safe-area insets, in CSS pixels: top, right, bottom, left).
async function speak(page, language) {
  const session = await page.createCDPSession();
  await session.send('Network.setUserAgentOverride', { userAgent: await page.browser().userAgent(), acceptLanguage: language });
}

async function notch(page, insets) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setSafeAreaInsetsOverride', { insets });
}

// The box of an element in CSS pixels, and whether a player sees it: null for
// one that is not drawn (display none, hidden, or of no size).
function boxOf(page, selector) {
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    const style = getComputedStyle(e);
    const seen = r.width > 0 && r.height > 0 && style.visibility !== 'hidden' && e.getClientRects().length > 0;
    return seen ? { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height } : null;
  });
}

// The middle of an element of the page, in CSS pixels.
async function middleOf(page, selector) {
  const box = await page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  return { x: box[0], y: box[1] };
}

// A tap: a finger put on the element and lifted.
async function tap(fingers, page, selector) {
  const { x, y } = await middleOf(page, selector);
  await fingers.place(99, x, y);
  await fingers.lift(99);
}

module.exports = {
  testArguments,
  runPageTest,
  kStepSeconds,
  serve,
  hex,
  launch,
  steps,
  collectProblems,
  keep,
  within,
  frames,
  shows,
  awaitPixel,
  awaitScreen,
  screensOfGame,
  dialogShown,
  confirmHighlighted,
  highlighted,
  playersLine,
  Fingers,
  speak,
  notch,
  boxOf,
  middleOf,
  tap,
};
