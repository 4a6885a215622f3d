// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Plays the game's web page on a phone, in headless Chromium's phone shape
// (844 x 390 CSS pixels on its side, 390 x 844 standing up, three device
// pixels to one, a touch screen), as scripts/web/test.sh runs it:
//   node play_on_phone.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// A page without a touch screen shows no touch controls. On the phone on its
// side the picture fills the height at 4:3 with the direction pad left of it
// and Enter and Escape right of it, none over the picture, each at least 48
// CSS pixels; they and the picture take no browser gestures (touch-action,
// no zoom, no selection, no overscroll). Tapping Enter leads from
// the splash through the flags to the main menu and starts the music; the
// music switch stops it and the page remembers that: after a reload the
// player's first taps keep the music silent, and the switch brings it back.
// In a match, a thumb on Right moves the hook right, thumbs on Down and Right
// at once move it down and right, and a thumb that slides off Down lets the
// key go: the hook stops. Standing up, the picture spans the width with the
// controls below it, and they work there too. No page error is seen.
//
// All input is the browser's own touch input; the pixels are the canvas's
// own, as tests/web/play_in_browser.cjs reads them.
'use strict';

const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();
const kLandscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const kPortrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const kKeys = ['up', 'left', 'right', 'down', 'escape', 'enter'];

// Where the picture, the controls and the music switch are, in CSS pixels.
function layout(page) {
  return page.evaluate((keys) => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const at = (selector) => box(document.querySelector(selector));
    const keyBoxes = {};
    for (const k of keys) keyBoxes[k] = at(`.key[data-key=${k}]`);
    return {
      page: { width: window.innerWidth, height: window.innerHeight },
      canvas: at('#canvas'),
      pad: at('#pad'),
      actions: at('#actions'),
      sound: at('#sound'),
      keys: keyBoxes,
      shown: ['#pad', '#actions'].every((s) => getComputedStyle(document.querySelector(s)).display !== 'none'),
    };
  }, kKeys);
}

const overlap = (a, b) =>
  a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
const near = (a, b) => Math.abs(a - b) <= 0.5;
const show = (b) => `${b.left.toFixed(1)},${b.top.toFixed(1)} ${b.width.toFixed(1)} x ${b.height.toFixed(1)}`;

// Every control shown, inside the page, of a thumb's size, off the picture.
function checkControls(l) {
  if (!l.shown) throw new Error('the touch controls are not shown');
  for (const [name, b] of Object.entries({ ...l.keys, sound: l.sound })) {
    if (b.width < 48 || b.height < 48) throw new Error(`${name} is ${show(b)}: smaller than 48 x 48`);
    if (b.left < 0 || b.top < 0 || b.right > l.page.width + 0.5 || b.bottom > l.page.height + 0.5)
      throw new Error(`${name} at ${show(b)} leaves the page of ${l.page.width} x ${l.page.height}`);
    if (overlap(b, l.canvas)) throw new Error(`${name} at ${show(b)} covers the picture at ${show(l.canvas)}`);
  }
}

// The sound device of the page (SDL's AudioContext): its state and clock.
const sound = (page) =>
  page.evaluate(() => {
    const c = Module.SDL2 && Module.SDL2.audioContext;
    return c ? { state: c.state, time: c.currentTime } : null;
  });

async function musicPlays(page) {
  const first = await kit.within(kit.kStepSeconds, 'no sound device', async () => {
    const s = await sound(page);
    const seen = s ? `${s.state} ${s.time} s` : 'no device';
    return { ok: s !== null && s.state === 'running', seen, time: s && s.time };
  });
  // Its clock goes on: the browser plays it.
  await kit.within(kit.kStepSeconds, 'the sound device does not play', async () => {
    const s = await sound(page);
    const seen = `${s.state} from ${first.time} to ${s.time} s`;
    return { ok: s.state === 'running' && s.time > first.time + 0.5, seen };
  });
}

// Silent: the device is there, suspended, and its clock stands still while the
// game goes on.
async function musicSilent(page) {
  const first = await kit.within(kit.kStepSeconds, 'the sound device is not suspended', async () => {
    const s = await sound(page);
    const seen = s ? `${s.state} ${s.time} s` : 'no device';
    return { ok: s !== null && s.state === 'suspended', seen, time: s && s.time };
  });
  await kit.frames(page, 30);
  const s = await sound(page);
  if (s.state !== 'suspended' || s.time > first.time + 0.1)
    throw new Error(`the sound device went on: ${s.state}, from ${first.time} to ${s.time} s`);
}

// A thumb held on a key until the hook has moved as it should.
async function holdUntil(page, fingers, id, key, what, condition) {
  const { x, y } = await kit.middleOf(page, `.key[data-key=${key}]`);
  await fingers.place(id, x, y);
  await kit.within(kit.kStepSeconds, what, condition);
}

// From the main menu: Enter for the rules, Enter for a match.
async function startMatch(page, fingers) {
  await kit.tap(fingers, page, '.key[data-key=enter]');
  await kit.awaitScreen(page, 'rules');
  await kit.tap(fingers, page, '.key[data-key=enter]');
  await kit.awaitScreen(page, 'match');
}

async function line(page) {
  const l = await kit.playersLine(page);
  if (l === null) throw new Error("the player's line is not drawn between the rod and the water");
  return l;
}

async function onItsSide(page, fingers, steps) {
  await steps.run(
    'on its side: the picture fills the height at 4:3, the pad left of it, Enter and Escape right of it',
    async () => {
      await kit.awaitScreen(page, 'splash');
      const l = await layout(page);
      const { canvas } = l;
      if (!(near(canvas.height, l.page.height) && near(canvas.width, (l.page.height * 4) / 3) && near(canvas.top, 0)))
        throw new Error(`the picture is at ${show(canvas)} in ${l.page.width} x ${l.page.height}`);
      checkControls(l);
      if (!(l.pad.right <= canvas.left + 0.5 && l.actions.left >= canvas.right - 0.5))
        throw new Error(`the pad at ${show(l.pad)} or the buttons at ${show(l.actions)} are not beside the picture`);
    },
  );

  await steps.run('the picture and the controls take no browser gestures, and nothing is selected', async () => {
    const styles = await page.evaluate(() => {
      const of = (selector) => getComputedStyle(document.querySelector(selector));
      return {
        touch: [document.getElementById('canvas'), document.getElementById('sound'), ...document.querySelectorAll('.key')]
          .map((e) => getComputedStyle(e).touchAction),
        select: of('body').userSelect,
        overscroll: [of('html').overscrollBehaviorY, of('body').overscrollBehaviorY],
        viewport: document.querySelector('meta[name=viewport]').content,
      };
    });
    if (styles.touch.some((t) => t !== 'none')) throw new Error(`touch-action: ${styles.touch}`);
    if (styles.select !== 'none') throw new Error(`user-select: ${styles.select}`);
    if (styles.overscroll.some((o) => o !== 'none')) throw new Error(`overscroll-behavior: ${styles.overscroll}`);
    for (const part of ['width=device-width', 'initial-scale=1', 'user-scalable=no'])
      if (!styles.viewport.includes(part)) throw new Error(`the viewport lacks ${part}: ${styles.viewport}`);
  });

  await steps.run('tapping Enter: the flags, then the main menu, and the music starts', async () => {
    await kit.tap(fingers, page, '.key[data-key=enter]');
    await kit.awaitScreen(page, 'language');
    await kit.tap(fingers, page, '.key[data-key=enter]');
    await kit.awaitScreen(page, 'menu');
    await musicPlays(page);
  });

  await steps.run('the music switch stops the music, and a reload keeps it off until it is switched on', async () => {
    await kit.tap(fingers, page, '#sound');
    await musicSilent(page);
    await page.reload();
    await kit.awaitScreen(page, 'splash');
    const pressed = await page.$eval('#sound', (b) => b.getAttribute('aria-pressed'));
    if (pressed !== 'false') throw new Error(`after the reload the switch says the music is on (${pressed})`);
    // The first tap opens the sound device, the next ones would wake it.
    await kit.tap(fingers, page, '.key[data-key=enter]');
    await kit.awaitScreen(page, 'language');
    await kit.tap(fingers, page, '.key[data-key=enter]');
    await kit.awaitScreen(page, 'menu');
    await musicSilent(page);
    await kit.tap(fingers, page, '#sound');
    await musicPlays(page);
  });

  await steps.run('Enter, Enter: the rules, then a match', () => startMatch(page, fingers));

  // A level ends after a few hundred of the game's ticks, and the hook goes
  // only so deep: the checks of the hook take two matches, each from the
  // hook's first place, so that a slow machine gets through them in time.
  await steps.run("a thumb on Right: the player's hook goes right", async () => {
    const before = await line(page);
    // The line turns about the rod's tip: where it crosses the sky it moves a
    // fifth as far as the hook.
    await holdUntil(page, fingers, 1, 'right', "the player's line did not turn right", async () => {
      const now = await kit.playersLine(page);
      return { ok: now !== null && now.column >= before.column + 8, seen: JSON.stringify(now) };
    });
    await fingers.lift(1);
  });

  await steps.run('a thumb that slides off Down lets the key go: the hook stops', async () => {
    const before = await line(page);
    await holdUntil(page, fingers, 3, 'down', 'the hook did not go down', async () => {
      const now = await kit.playersLine(page);
      return { ok: now !== null && now.end >= before.end + 16, seen: JSON.stringify(now) };
    });
    // Onto the picture, the thumb still on the screen.
    const canvas = await kit.middleOf(page, '#canvas');
    await fingers.move(3, canvas.x, canvas.y);
    await kit.within(kit.kStepSeconds, 'Down is still shown pressed', async () => ({
      ok: (await page.$$('.key.pressed')).length === 0,
    }));
    // Were Down still held, the hook would reach the bottom of the lake (its
    // end at 767) within these 100 frames: at 60 frames a second they are 25
    // of the game's ticks, 8 pixels down each, and a slower browser gives a
    // tick to more of its frames. A fish swimming over the line's end can only
    // make it look shorter.
    const stopped = await line(page);
    if (stopped.end > 720) throw new Error(`the hook is too deep to tell: ${stopped.end}`);
    let deepest = stopped.end;
    for (let i = 0; i < 20; ++i) {
      await kit.frames(page, 5);
      deepest = Math.max(deepest, (await line(page)).end);
    }
    await fingers.lift(3);
    if (deepest > stopped.end + 24) throw new Error(`the hook went on down from ${stopped.end} to ${deepest}`);
  });

  await steps.run('Escape, Left and Enter leave the match; Enter, Enter: a new one', async () => {
    await holdUntil(page, fingers, 1, 'escape', 'the leave dialog not shown', () => kit.dialogShown(page));
    await fingers.lift(1);
    // During a match the keys are looked at as held ones, once a tick.
    await holdUntil(page, fingers, 1, 'left', 'the confirming answer not highlighted', () => kit.confirmHighlighted(page));
    await fingers.lift(1);
    await holdUntil(page, fingers, 1, 'enter', 'the main menu not shown', () => kit.shows(page, 512, 40, '796799'));
    await fingers.lift(1);
    await startMatch(page, fingers);
  });

  await steps.run('thumbs on Down and Right at once: the hook goes down and right', async () => {
    const before = await line(page);
    // Down alone would turn the line left where it crosses the sky, Right
    // alone would leave its end where it is.
    const right = await kit.middleOf(page, '.key[data-key=right]');
    await fingers.place(1, right.x, right.y);
    await holdUntil(page, fingers, 2, 'down', 'the hook did not go down and right', async () => {
      const now = await kit.playersLine(page);
      return {
        ok: now !== null && now.end >= before.end + 24 && now.column >= before.column + 2,
        seen: `from ${JSON.stringify(before)} to ${JSON.stringify(now)}`,
      };
    });
    const pressed = await page.$$eval('.key.pressed', (keys) => keys.map((k) => k.dataset.key).sort().join());
    if (pressed !== 'down,right') throw new Error(`the keys shown pressed are ${pressed || 'none'}`);
    await fingers.lift(2);
    await fingers.lift(1);
  });

  // The picture kept: the match, with a thumb on Right.
  const right = await kit.middleOf(page, '.key[data-key=right]');
  await fingers.place(1, right.x, right.y);
  await kit.keep(args, page, 'phone-landscape');
  await fingers.lift(1);
}

async function standingUp(page, fingers, steps) {
  await steps.run('standing up: the picture across the width, the controls below it', async () => {
    await kit.awaitScreen(page, 'splash');
    const l = await layout(page);
    if (!(near(l.canvas.left, 0) && near(l.canvas.width, l.page.width) && near(l.canvas.height, (l.page.width * 3) / 4)))
      throw new Error(`the picture is at ${show(l.canvas)} in ${l.page.width} x ${l.page.height}`);
    checkControls(l);
    for (const [name, b] of Object.entries({ pad: l.pad, buttons: l.actions, sound: l.sound }))
      if (b.top < l.canvas.bottom - 0.5) throw new Error(`the ${name} at ${show(b)} is not below the picture`);
    if (!(l.pad.right <= l.actions.left)) throw new Error(`the pad at ${show(l.pad)} is not left of the buttons`);
  });
  await steps.run('standing up, tapping Enter: the flags, then the main menu', async () => {
    await kit.tap(fingers, page, '.key[data-key=enter]');
    await kit.awaitScreen(page, 'language');
    await kit.tap(fingers, page, '.key[data-key=enter]');
    await kit.awaitScreen(page, 'menu');
    // A thumb resting on Up shows it pressed in the picture kept.
    const up = await kit.middleOf(page, '.key[data-key=up]');
    await fingers.place(1, up.x, up.y);
    await kit.within(kit.kStepSeconds, 'Up is not shown pressed', async () => ({
      ok: await page.$eval('.key[data-key=up]', (k) => k.classList.contains('pressed')),
    }));
    await kit.keep(args, page, 'phone-portrait');
    await fingers.lift(1);
  });
}

kit.runPageTest(args, async ({ server, browser, steps, open }) => {
  // Each shape in a browser profile of its own: nothing remembered from another.
  const phone = async (viewport) => {
    const page = await open(viewport, await browser.createBrowserContext());
    return { page, fingers: new kit.Fingers(await page.createCDPSession()) };
  };
  await steps.run('without a touch screen the page shows no touch controls', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(server.base);
    await kit.awaitScreen(page, 'splash');
    await page.mouse.click(640, 360);
    await kit.frames(page, 5);
    const shown = await page.$$eval('.controls', (all) => all.filter((c) => c.getClientRects().length > 0).length);
    if (shown !== 0) throw new Error(`${shown} groups of touch controls are shown`);
    await context.close();
  });

  const side = await phone(kLandscape);
  await onItsSide(side.page, side.fingers, steps);
  const up = await phone(kPortrait);
  await standingUp(up.page, up.fingers, steps);
});
