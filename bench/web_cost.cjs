// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// What the game's page costs the browser's main thread, next to a floor page,
// in headless Chromium (scripts/web/bench.sh runs it, `make bench-web`):
//   node bench/web_cost.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES
//
// Prints, for each round and then as medians: the main thread's task time per
// second of wall time (DevTools' Performance.getMetrics, TaskDuration) of
//   - the floor page (bench/floor/canvas_floor.html: a whole 1024 x 768 picture
//     put on the canvas every 60 ms),
//   - the game idle on its main menu, with the music playing,
//   - the game in a match with Down held,
// at normal speed and with the processor slowed four times
// (Emulation.setCPUThrottlingRate), each with its ratio to the floor of the same
// round; and the frame callbacks (requestAnimationFrame) and the game's loop
// wake-ups per second on the idle menu. Task time is the wall time of the
// thread's tasks: on a machine busy with other work it also counts the time
// the thread waited for a core. So at normal speed the thread's own CPU time
// (ThreadTime) is printed beside it; slowed, the browser's throttling counts
// into that, and it is left out. Only one page runs at a time. It prints
// figures, and no figure makes it fail.
//
// Environment: KELPEN_BENCH_SECONDS (each window, 6), KELPEN_BENCH_ROUNDS (3),
// KELPEN_BENCH_PROFILE=1 also prints the functions that took the most of the
// main thread on the menu and in the match (the DevTools protocol's sampling
// profiler, at normal speed).
'use strict';

const path = require('path');
const kit = require('../tests/web/page_test_kit.cjs');

const args = kit.testArguments();
const kSeconds = Number(process.env.KELPEN_BENCH_SECONDS || 6);
const kRounds = Number(process.env.KELPEN_BENCH_ROUNDS || 3);
const kProfile = process.env.KELPEN_BENCH_PROFILE === '1';
const kViewport = { width: 1366, height: 768 };
const kSlowed = 4;

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Counts the page's frame callbacks, whoever asks for them.
function countFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.kelpenFrameCallbacks = 0;
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      ++window.kelpenFrameCallbacks;
      callback(time);
    });
}

async function metrics(session) {
  const { metrics: list } = await session.send('Performance.getMetrics');
  const m = Object.fromEntries(list.map((x) => [x.name, x.value]));
  return { task: m.TaskDuration, cpu: m.ThreadTime, at: m.Timestamp };
}

// The page's own counts: frame callbacks, and the game loop's wake-ups where
// the program counts them.
const counts = (page) =>
  page.evaluate(() => ({
    frames: window.kelpenFrameCallbacks || 0,
    wakes: typeof Module !== 'undefined' && Module._kelpen_page_loop_wakes ? Module._kelpen_page_loop_wakes() : null,
  }));

// One window at the given slowing: task time per wall second, and the counts per second.
async function measure(page, session, rate) {
  await session.send('Emulation.setCPUThrottlingRate', { rate });
  await pause(500);  // the slowing takes hold
  const c0 = await counts(page);
  const m0 = await metrics(session);
  await pause(kSeconds * 1000);
  const m1 = await metrics(session);
  const c1 = await counts(page);
  await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const wall = m1.at - m0.at;
  return {
    share: (m1.task - m0.task) / wall,
    cpu: (m1.cpu - m0.cpu) / wall,
    frames: (c1.frames - c0.frames) / wall,
    wakes: c0.wakes === null ? null : (c1.wakes - c0.wakes) / wall,
  };
}

// The functions with the most main-thread time of their own over one window.
async function profile(session, what) {
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', { interval: 200 });
  await session.send('Profiler.start');
  await pause(kSeconds * 1000);
  const { profile: p } = await session.send('Profiler.stop');
  await session.send('Profiler.disable');
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  const self = new Map();
  for (let i = 0; i < p.samples.length; ++i) {
    const f = byId.get(p.samples[i]).callFrame;
    const where = f.url ? ` ${path.basename(f.url)}:${f.lineNumber + 1}` : '';
    const name = `${f.functionName || '(anonymous)'}${where}`;
    self.set(name, (self.get(name) || 0) + (p.timeDeltas[i] || 0));
  }
  const wall = (p.endTime - p.startTime) / 1e6;
  const busy = [...self.entries()].filter(([name]) => name !== '(idle)');
  const total = busy.reduce((sum, [, us]) => sum + us, 0) / 1e6;
  console.log(`profile, ${what}: ${((100 * total) / wall).toFixed(2)} % of the main thread sampled busy`);
  for (const [name, us] of busy.sort((a, b) => b[1] - a[1]).slice(0, 16))
    console.log(`  ${((100 * us) / 1e6 / wall).toFixed(3).padStart(7)} %  ${name}`);
}

// Each page in a context of its own: every visit is a first one, with no
// settings kept from the last and no service worker.
async function newPage(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(countFrames);
  await page.setViewport(kViewport);
  await page.goto(url);
  const session = await page.createCDPSession();
  await session.send('Performance.enable', { timeDomain: 'timeTicks' });
  return { page, session };
}

// The page's sound device has played this many seconds.
async function musicPlayed(page, seconds) {
  await kit.within(kit.kStepSeconds, 'the music does not play', async () => {
    const t = await page.evaluate(() => {
      const c = Module.SDL2 && Module.SDL2.audioContext;
      return c && c.state === 'running' ? c.currentTime : -1;
    });
    return { ok: t >= seconds, seen: t };
  });
}

async function floorRound(browser, base) {
  const { page, session } = await newPage(browser, base.replace('127.0.0.1', 'localhost') + 'floor.html');
  await page.evaluate(() => window.start());
  await pause(1000);
  const normal = await measure(page, session, 1);
  const slowed = await measure(page, session, kSlowed);
  await page.browserContext().close();
  return { normal, slowed };
}

async function gameRound(browser, base, profiled) {
  const { page, session } = await newPage(browser, base);
  await kit.awaitScreen(page, 'splash');
  await page.keyboard.press('Enter');
  await kit.awaitScreen(page, 'language');
  await page.keyboard.press('Enter');
  await kit.awaitScreen(page, 'menu');
  // The music has arrived, is decoded and plays: what the menu costs from then on.
  await musicPlayed(page, 2);
  await pause(1000);
  const menu = { normal: await measure(page, session, 1), slowed: await measure(page, session, kSlowed) };
  if (profiled) await profile(session, 'the idle main menu');
  await page.keyboard.press('Enter');
  await kit.awaitScreen(page, 'rules');
  await page.keyboard.press('Enter');
  await kit.awaitScreen(page, 'match');
  await page.keyboard.down('ArrowDown');
  await pause(1000);
  const match = { normal: await measure(page, session, 1), slowed: await measure(page, session, kSlowed) };
  if (profiled) await profile(session, 'a match with Down held');
  await page.keyboard.up('ArrowDown');
  await page.browserContext().close();
  return { menu, match };
}

const pct = (x) => `${(100 * x).toFixed(2)} %`;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const range = (xs) => `${pct(Math.min(...xs))}–${pct(Math.max(...xs))}`;

async function main() {
  const server = await kit.serve(args.site, undefined, [], undefined, {
    '/floor.html': path.join(__dirname, 'floor', 'canvas_floor.html'),
  });
  const browser = await kit.launch(args);
  const rounds = [];
  try {
    for (let r = 0; r < kRounds; ++r) {
      const floor = await floorRound(browser, server.base);
      const game = await gameRound(browser, server.base, kProfile && r === 0);
      rounds.push({ floor, ...game });
      const line = (what, m, speed) =>
        `  ${what.padEnd(6)} ${speed}: ${pct(m[speed].share).padStart(8)}  (${(m[speed].share / floor[speed].share).toFixed(2)} x the floor)` +
        (speed === 'normal' ? `, CPU ${pct(m.normal.cpu)} (${(m.normal.cpu / floor.normal.cpu).toFixed(2)} x)` : '');
      console.log(`round ${r + 1}: floor ${pct(floor.normal.share)} at 1 x (CPU ${pct(floor.normal.cpu)}), ` +
        `${pct(floor.slowed.share)} at ${kSlowed} x`);
      for (const what of ['menu', 'match']) for (const speed of ['normal', 'slowed']) console.log(line(what, game[what], speed));
      const idle = game.menu.normal;
      console.log(`  idle menu: ${idle.frames.toFixed(1)} frame callbacks a second` +
        (idle.wakes === null ? '' : `, ${idle.wakes.toFixed(1)} loop wake-ups a second`));
    }
  } finally {
    await browser.close();
    await server.close();
  }

  console.log(`\nthe main thread's task time per second of wall time (and at normal speed its own CPU time),` +
    ` medians of ${rounds.length} rounds of ${kSeconds} s; ratios: each round to its own floor`);
  console.log(`| | 1 x | ratio | ${kSlowed} x slowed | ratio | CPU at 1 x | ratio |`);
  console.log('|---|---|---|---|---|---|---|');
  const row = (name, pick) => {
    const cells = [];
    for (const [speed, key] of [['normal', 'share'], ['slowed', 'share'], ['normal', 'cpu']]) {
      const shares = rounds.map((r) => pick(r)[speed][key]);
      const ratios = rounds.map((r) => pick(r)[speed][key] / r.floor[speed][key]);
      cells.push(`${pct(median(shares))} (${range(shares)})`, `${median(ratios).toFixed(2)} x`);
    }
    console.log(`| ${name} | ${cells.join(' | ')} |`);
  };
  row('floor page', (r) => r.floor);
  row('game, idle main menu', (r) => r.menu);
  row('game, match with Down held', (r) => r.match);
  const frames = rounds.map((r) => r.menu.normal.frames);
  console.log(`idle main menu: ${median(frames).toFixed(1)} frame callbacks a second`);
  const wakes = rounds.map((r) => r.menu.normal.wakes).filter((w) => w !== null);
  if (wakes.length) console.log(`idle main menu: ${median(wakes).toFixed(1)} wake-ups of the game's loop a second`);
}

main().catch((e) => {
  console.error(`web_cost.cjs: ${e.stack || e}`);
  process.exit(1);
});
