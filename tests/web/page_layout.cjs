// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Nothing of the page lies over the game, in headless Chromium, as
// scripts/web/test.sh runs it:
//   node page_layout.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// In windows of 4:3 (1024 x 768), 5:4 (1280 x 1024) and 16:9 (1366 x 768), on
// a phone on its side (844 x 390) and standing up (390 x 844) and on a tablet
// at 4:3, each without and with the bands a notch or rounded corners take
// (the safe-area insets): while the game loads (its packed folder held back
// by the server), no button the player can see covers the loading panel or
// the picture; once the splash shows, the music switch is there and no button
// covers the picture; every button and the picture keep out of the insets,
// and the picture, at 4:3, is still most of what fits. Nothing on the page
// moves from its first picture to the game's splash: its layout shift is 0.
'use strict';

const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();
const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kShapes = [
  { name: '4:3 window', viewport: { width: 1024, height: 768 }, insets: { top: 32, right: 0, bottom: 0, left: 0 } },
  { name: '5:4 window', viewport: { width: 1280, height: 1024 }, insets: { top: 32, right: 0, bottom: 0, left: 0 } },
  { name: '16:9 window', viewport: { width: 1366, height: 768 }, insets: { top: 0, right: 24, bottom: 0, left: 24 } },
  {
    name: 'phone on its side',
    viewport: { width: 844, height: 390, isLandscape: true, ...phone },
    insets: { top: 0, right: 47, bottom: 21, left: 47 },
  },
  {
    name: 'phone standing up',
    viewport: { width: 390, height: 844, isLandscape: false, ...phone },
    insets: { top: 47, right: 0, bottom: 34, left: 0 },
  },
  // A screen at 4:3 gives the touch controls their bands beside the picture
  // only by shrinking it.
  {
    name: 'tablet at 4:3',
    viewport: { width: 1024, height: 768, isLandscape: true, ...phone, deviceScaleFactor: 2 },
    insets: { top: 24, right: 0, bottom: 20, left: 0 },
    least: 0.65,
  },
];
const kNone = { top: 0, right: 0, bottom: 0, left: 0 };
const kButtons = ['#sound', '#replay', ...['up', 'left', 'right', 'down', 'escape', 'enter'].map((k) => `.key[data-key=${k}]`)];

// The packed game folder is held back until the test lets it go.
let holding = true;
const held = [];
function respond(url, body, response) {
  if (!holding || !url.endsWith('.data')) return false;
  response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': body.length });
  held.push(() => response.end(body));
  return true;
}
function letGo() {
  holding = false;
  held.splice(0).forEach((send) => send());
}

const overlap = (a, b) =>
  a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
const show = (b) => `${b.left.toFixed(1)},${b.top.toFixed(1)} ${b.width.toFixed(1)} x ${b.height.toFixed(1)}`;

async function seenButtons(page) {
  const boxes = {};
  for (const selector of kButtons) {
    const box = await kit.boxOf(page, selector);
    if (box) boxes[selector] = box;
  }
  return boxes;
}

// The part of the page outside the insets.
function safeArea(viewport, insets) {
  return {
    left: insets.left,
    top: insets.top,
    right: viewport.width - insets.right,
    bottom: viewport.height - insets.bottom,
  };
}

function checkInside(name, box, area) {
  const inside = box.left >= area.left - 0.5 && box.top >= area.top - 0.5 && box.right <= area.right + 0.5 &&
    box.bottom <= area.bottom + 0.5;
  if (!inside) throw new Error(`${name} at ${show(box)} reaches into the insets or off the page`);
}

// The picture at 4:3 in the safe area, at least this part of the widest that fits.
function checkPicture(canvas, area, least = 0.85) {
  if (!canvas) throw new Error('the picture is not shown');
  checkInside('the picture', canvas, area);
  if (Math.abs(canvas.width * 3 - canvas.height * 4) > 4) throw new Error(`the picture at ${show(canvas)} is not 4:3`);
  const most = Math.min(area.right - area.left, ((area.bottom - area.top) * 4) / 3);
  if (canvas.width < least * most) throw new Error(`the picture at ${show(canvas)} is far smaller than ${most.toFixed(0)} wide`);
}

kit.runPageTest(
  args,
  async ({ browser, steps, open }) => {
    for (const shape of kShapes) {
      for (const insets of [kNone, shape.insets]) {
        const what = `${shape.name} ${shape.viewport.width} x ${shape.viewport.height}` +
          (insets === kNone ? '' : `, insets ${insets.top} ${insets.right} ${insets.bottom} ${insets.left}`);
        await steps.run(`${what}: no button over the loading panel or the picture, nothing moves`, async () => {
          holding = true;
          // A browser profile of its own: no service worker answers in place of the server.
          const context = await browser.createBrowserContext();
          const page = await open(shape.viewport, context, async (p) => {
            await kit.notch(p, insets);
            await p.evaluateOnNewDocument(() => {
              window.layoutShift = 0;
              new PerformanceObserver((list) => {
                for (const e of list.getEntries()) if (!e.hadRecentInput) window.layoutShift += e.value;
              }).observe({ type: 'layout-shift', buffered: true });
            });
          });
          const area = safeArea(shape.viewport, insets);

          await kit.within(kit.kStepSeconds, 'the game folder was not asked for', async () => ({ ok: held.length > 0 }));
          const panel = await kit.boxOf(page, '#loading');
          if (!panel) throw new Error('no loading panel while the game loads');
          const loadingPicture = await kit.boxOf(page, '#canvas');
          checkPicture(loadingPicture, area, shape.least);
          for (const [name, box] of Object.entries(await seenButtons(page))) {
            if (overlap(box, panel)) throw new Error(`${name} at ${show(box)} covers the loading panel at ${show(panel)}`);
            if (overlap(box, loadingPicture)) throw new Error(`${name} at ${show(box)} covers the picture`);
          }

          letGo();
          await kit.awaitScreen(page, 'splash');
          await kit.within(kit.kStepSeconds, 'no music switch', async () => ({ ok: (await kit.boxOf(page, '#sound')) !== null }));
          await kit.frames(page, 10);
          const canvas = await kit.boxOf(page, '#canvas');
          checkPicture(canvas, area, shape.least);
          for (const [name, box] of Object.entries(await seenButtons(page))) {
            if (overlap(box, canvas)) throw new Error(`${name} at ${show(box)} covers the picture at ${show(canvas)}`);
            checkInside(name, box, area);
          }
          const shift = await page.evaluate(() => window.layoutShift);
          if (shift !== 0) throw new Error(`the page moved: layout shift ${shift.toFixed(4)}`);
          await kit.keep(args, page, `layout-${shape.name.replace(/\W+/g, '-')}${insets === kNone ? '' : '-insets'}`);
          await context.close();
        });
      }
    }
  },
  { respond },
);
