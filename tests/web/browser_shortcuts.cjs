// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The browser's own shortcuts on the game's page, in headless Chromium, as
// scripts/web/test.sh runs it:
//   node browser_shortcuts.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// SDL cancels what the browser would do with every key it takes. The keys the
// game has no use for (reload, the address bar, a new or closed tab, the
// developer tools, with Ctrl or with Cmd as on a Mac) pass it by: nothing
// cancels them, so the browser acts on them. The game's own keys (the arrows,
// Enter, Escape, the letters of the hidden key rows) are still taken: the
// browser does nothing with them, and on the main menu the arrows move the
// highlight. F11 and Alt+Enter are played with real keys in
// play_in_browser.cjs.
//
// Each key is sent to the page as the event the browser would hand it, so that
// whether anything cancelled it can be read from the page; a real Ctrl+W
// would close the test's own tab.
'use strict';

const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();

// [key, code, modifiers]
const kBrowsers = [
  ['F5', 'F5', {}],
  ['r', 'KeyR', { ctrlKey: true }],
  ['R', 'KeyR', { ctrlKey: true, shiftKey: true }],
  ['l', 'KeyL', { ctrlKey: true }],
  ['t', 'KeyT', { ctrlKey: true }],
  ['w', 'KeyW', { ctrlKey: true }],
  ['Tab', 'Tab', { ctrlKey: true }],
  ['F6', 'F6', {}],
  ['F12', 'F12', {}],
  ['r', 'KeyR', { metaKey: true }],
  ['l', 'KeyL', { metaKey: true }],
  ['t', 'KeyT', { metaKey: true }],
  ['w', 'KeyW', { metaKey: true }],
];
const kGames = [
  ['ArrowDown', 'ArrowDown', {}],
  ['ArrowUp', 'ArrowUp', {}],
  ['Enter', 'Enter', {}],
  ['Escape', 'Escape', {}],
  ['k', 'KeyK', {}],
  ['v', 'KeyV', {}],
  ['ArrowLeft', 'ArrowLeft', { altKey: true }],
];

// Presses and releases the key; true when nothing cancelled the press.
function press(page, [key, code, modifiers]) {
  return page.evaluate(
    (k, c, m) => {
      const init = { key: k, code: c, bubbles: true, cancelable: true, ...m };
      const browserActs = document.body.dispatchEvent(new KeyboardEvent('keydown', init));
      document.body.dispatchEvent(new KeyboardEvent('keyup', init));
      return browserActs;
    },
    key,
    code,
    modifiers,
  );
}

const name = ([key, , m]) =>
  [m.ctrlKey && 'Ctrl', m.metaKey && 'Cmd', m.altKey && 'Alt', m.shiftKey && 'Shift', key].filter(Boolean).join('+');

kit.runPageTest(args, async ({ steps, open }) => {
  const page = await open({ width: 1280, height: 720 });
  await steps.run('Enter, Enter: the flags, then the main menu', async () => {
    await kit.awaitScreen(page, 'splash');
    await page.keyboard.press('Enter');
    await kit.awaitScreen(page, 'language');
    await page.keyboard.press('Enter');
    await kit.awaitScreen(page, 'menu');
  });

  await steps.run("the browser's shortcuts reach the browser", async () => {
    const cancelled = [];
    for (const key of kBrowsers) if (!(await press(page, key))) cancelled.push(name(key));
    if (cancelled.length) throw new Error(`cancelled: ${cancelled.join(', ')}`);
  });

  await steps.run("the game's keys stay the game's, and the menu takes the arrows", async () => {
    const passed = [];
    // Enter and Escape last: the highlight is checked first.
    for (const key of kGames.slice(0, 2)) {
      if (await press(page, key)) passed.push(name(key));
      const want = key[0] === 'ArrowDown' ? 1 : 0;
      await kit.within(kit.kStepSeconds, `the menu did not take ${key[0]}`, async () => {
        const now = await kit.highlighted(page);
        return { ok: now === want, seen: now };
      });
    }
    for (const key of kGames.slice(2)) if (await press(page, key)) passed.push(name(key));
    if (passed.length) throw new Error(`not cancelled: ${passed.join(', ')}`);
  });
});
