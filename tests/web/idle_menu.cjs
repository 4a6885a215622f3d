// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// An idle page costs no frames, in headless Chromium, as scripts/web/test.sh runs it:
//   node idle_menu.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// The game's loop sleeps until the form's next timer is due or an event comes:
// on the splash and on the main menu with the music playing, while dozens of
// the frame clock's ticks go by, the page asks the browser for no frame
// (requestAnimationFrame, counted for every caller from before the page's
// first script), and every wake-up of the loop runs a due timer or takes an
// event; none wakes for nothing. A key still reaches the game at once: Down
// moves the menu's highlight. Hidden behind another tab, the page's loop wakes
// no more, while the tab in front draws its frames; shown again, its timers
// run. The counts are of the loop's own wake-ups and of the other tab's
// frames, not of time: the steps wait for them, never for a fixed time.
'use strict';

const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();

// Ticks of the 60 ms frame clock to watch: a few seconds.
const kTicks = 50;

function countFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.kelpenFrameCallbacks = 0;
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      ++window.kelpenFrameCallbacks;
      callback(time);
    });
}

const counts = (page) =>
  page.evaluate(() => ({
    frames: window.kelpenFrameCallbacks,
    wakes: Module._kelpen_page_loop_wakes(),
    idle: Module._kelpen_page_idle_wakes(),
  }));

// Waits for the loop to wake `ticks` times, with no key and no pointer on the
// page; then no frame callback and no idle wake-up may have come meanwhile.
async function idleFor(page, ticks, what) {
  const before = await counts(page);
  const after = await kit.within(kit.kStepSeconds, `the loop did not wake ${ticks} times on ${what}`, async () => {
    const now = await counts(page);
    return { ok: now.wakes >= before.wakes + ticks, seen: `${now.wakes - before.wakes} wake-ups`, now };
  });
  const frames = after.now.frames - before.frames;
  const idle = after.now.idle - before.idle;
  const wakes = after.now.wakes - before.wakes;
  if (frames !== 0 || idle !== 0)
    throw new Error(`on ${what}, over ${wakes} wake-ups of the loop: ${frames} frame callbacks, ${idle} wake-ups for nothing`);
}

kit.runPageTest(args, async ({ steps, open, browser }) => {
  // The count is in place before the page's first script.
  const page = await open({ width: 1280, height: 720 }, undefined, (p) => p.evaluateOnNewDocument(countFrames));

  await steps.run('the splash: no frame callback, and the loop wakes only for its timers', async () => {
    await kit.awaitScreen(page, 'splash');
    await idleFor(page, kTicks, 'the splash');
  });

  await steps.run('the main menu with the music playing: the same', async () => {
    await page.keyboard.press('Enter');
    await kit.awaitScreen(page, 'language');
    await page.keyboard.press('Enter');
    await kit.awaitScreen(page, 'menu');
    await kit.within(kit.kStepSeconds, 'the music does not play', async () => {
      const s = await page.evaluate(() => {
        const c = Module.SDL2 && Module.SDL2.audioContext;
        return c ? `${c.state} ${c.currentTime.toFixed(2)}` : 'none';
      });
      return { ok: /^running [1-9]/.test(s), seen: s };
    });
    await idleFor(page, kTicks, 'the main menu');
  });

  await steps.run('a key still reaches the game: Down moves the highlight', async () => {
    if ((await kit.highlighted(page)) !== 0) throw new Error('the first entry is not highlighted');
    await page.keyboard.press('ArrowDown');
    await kit.within(kit.kStepSeconds, 'the menu did not take Down', async () => ({
      ok: (await kit.highlighted(page)) === 1,
    }));
  });

  // Another tab in front hides the page. What was due when it hid may still
  // run (the browser delays a hidden page's timeouts by up to a second); after
  // that the loop sleeps until the page shows again, and then its timers run.
  await steps.run('a hidden page wakes no more; shown again, its timers run', async () => {
    const other = await browser.newPage();
    await other.bringToFront();
    await kit.within(kit.kStepSeconds, 'the game did not hide', async () => ({
      ok: (await page.evaluate(() => document.visibilityState)) === 'hidden',
    }));
    await kit.frames(other, 90);
    const hidden = await counts(page);
    await kit.frames(other, 90);
    const still = await counts(page);
    if (still.wakes !== hidden.wakes)
      throw new Error(`the hidden page's loop woke ${still.wakes - hidden.wakes} times`);
    await page.bringToFront();
    await other.close();
    await kit.within(kit.kStepSeconds, 'the loop did not wake again', async () => {
      const now = await counts(page);
      return { ok: now.wakes >= still.wakes + 10, seen: `${now.wakes - still.wakes} wake-ups` };
    });
  });
});
