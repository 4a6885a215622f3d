// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Plays the game's web page in headless Chromium, as scripts/web/test.sh runs it:
//   node play_in_browser.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// The page is served from DIR on 127.0.0.1 by this script (page_test_kit.cjs),
// and a copy of it whose packed game folder holds a damaged hook picture under
// /damaged/. Then, as a player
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
// that no moving thing covers (the kit's screens, and the two anglers on their
// banks).
'use strict';

const fs = require('fs');
const path = require('path');
const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();
const { within, kStepSeconds, shows, awaitPixel, dialogShown, confirmHighlighted, highlighted } = kit;
const keep = (page, name) => kit.keep(args, page, name);

// The place of a packed file in the .data, from the loader's list in the .js.
function packedFile(name) {
  const loader = fs.readFileSync(path.join(args.site, 'tirvan-kelpen.js'), 'latin1');
  const quoted = name.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
  const m = new RegExp('"filename":\\s*"' + quoted + '",\\s*"start":\\s*(\\d+),\\s*"end":\\s*(\\d+)').exec(loader);
  if (!m) throw new Error(`${name} is not in the packed game folder`);
  return { start: Number(m[1]), end: Number(m[2]) };
}

// Under /damaged/ the hook picture's bytes stay where they are, zeroed: its
// header says nothing.
function damageTheHook(url, body) {
  if (!url.startsWith('/damaged/') || !url.endsWith('.data')) return body;
  const hook = packedFile('/game/Grafik/Haken.bmp');
  const damaged = Buffer.from(body);
  damaged.fill(0, hook.start, hook.end);
  return damaged;
}

// The canvas's own pixels (its 1024 x 768, whatever its size on the page).
async function pixels(page, points) {
  return page.evaluate((pts) => {
    const ctx = document.getElementById('canvas').getContext('2d');
    return pts.map(([x, y]) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, points);
}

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

// The player's line's mean column where it crosses the sky; null where it is not drawn.
async function lineColumn(page) {
  const line = await kit.playersLine(page);
  return line && line.column;
}

kit.runPageTest(
  args,
  async ({ server, browser, steps, open }) => {
    const step = steps.run;
    const opened = [];
    browser.on('targetcreated', (t) => opened.push(t.url()));
    const page = await open({ width: 1280, height: 720 });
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
      const hats = anglers.map(kit.hex);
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
      await damaged.goto(server.base + 'damaged/');
      await within(kStepSeconds, 'no message', async () => {
        const text = await damaged.evaluate(() =>
          document.getElementById('message').hidden ? '' : document.getElementById('message-text').textContent,
        );
        return { ok: /Bitmap image is not valid/.test(text), seen: text || 'none' };
      });
      await keep(damaged, 'damaged');
      await damaged.close();
    });

  },
  { edit: damageTheHook, copies: ['damaged'] },
);
