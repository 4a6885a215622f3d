// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The page's music switch and the game's music keys show and change one
// state, the game's, in headless Chromium, as scripts/web/test.sh runs it:
//   node music_switch.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// On the main menu, with the music playing: the 0 key switches the music off,
// and the switch says so; the switch turns it on again, and the game's
// settings say so; - makes it quieter, and the switch says the game's volume;
// the switch turns it off and 0 on again. At each step the switch, the game's
// settings (the page's storage) and the sound device (suspended while off)
// agree. The gear opens the options screen, whose music line is the same
// state. The next visit starts from the state the game kept.
'use strict';

const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();

// The three views of the one state: the switch, the game's settings, the device.
const views = (page) =>
  page.evaluate(() => {
    const button = document.getElementById('sound');
    const settings = window.localStorage.getItem('tirvan-kelpen.settings') || '';
    const volume = /\nmusic-volume = (\d+)\n/.exec(settings);
    const mute = /\nmute = (\w+)\n/.exec(settings);
    const c = Module.SDL2 && Module.SDL2.audioContext;
    return {
      switchOn: button.getAttribute('aria-pressed') === 'true',
      switchSays: button.title,
      name: button.getAttribute('aria-label'),
      gameVolume: volume ? Number(volume[1]) : 100,
      gameOff: mute ? mute[1] === 'yes' : false,
      device: c ? c.state : 'none',
    };
  });

// Waits until all three views show the music on at this volume, or off.
async function agree(page, on, volume) {
  const says = on ? `Music ${volume} %` : 'Music off';
  await kit.within(kit.kStepSeconds, `the switch, the game and the device do not agree on "${says}"`, async () => {
    const v = await views(page);
    const ok = v.switchOn === on && v.switchSays === says && v.name === 'Music' && v.gameOff === !on &&
      v.gameVolume === volume && v.device === (on ? 'running' : 'suspended');
    return { ok, seen: JSON.stringify(v) };
  });
}

const click = (page) => page.click('#sound');

kit.runPageTest(args, async ({ steps, open }) => {
  const page = await open({ width: 1280, height: 720 }, undefined, (p) => kit.speak(p, 'en-US'));
  await steps.run('Enter, Enter: the main menu, the music playing and the switch on', async () => {
    await kit.awaitScreen(page, 'splash');
    await page.keyboard.press('Enter');
    await kit.awaitScreen(page, 'language');
    await page.keyboard.press('Enter');
    await kit.awaitScreen(page, 'menu');
    await agree(page, true, 100);
  });

  const table = [
    ['the 0 key switches the music off, and the switch says so', () => page.keyboard.press('Digit0'), false, 100],
    ['the switch turns it on again, and the game has it on', () => click(page), true, 100],
    ['- makes it quieter, and the switch says the volume', () => page.keyboard.press('Minus'), true, 90],
    ['the switch turns it off, keeping the volume', () => click(page), false, 90],
    ['the 0 key turns it on again, and the switch says so', () => page.keyboard.press('Digit0'), true, 90],
    ['the switch turns it off for the next visit', () => click(page), false, 90],
  ];
  for (const [name, act, on, volume] of table) {
    await steps.run(name, async () => {
      await act();
      await agree(page, on, volume);
    });
  }

  await steps.run('the switch took no key of the game: Down still moves the menu', async () => {
    await page.keyboard.press('ArrowDown');
    await kit.within(kit.kStepSeconds, 'the menu did not take Down', async () => ({ ok: (await kit.highlighted(page)) === 1 }));
  });

  // The options screen's music line is the same state again. In the browser
  // the screen lists five lines; the music's, the second, lies at (300, 368)
  // of the frame.
  await steps.run('the gear opens the options screen over the menu', async () => {
    await page.click('#options');
    await kit.awaitPixel(page, 180, 260, 'F1D095', 'the options screen');
  });
  await steps.run('a tap on the music line of the screen turns the music on, and the switch agrees', async () => {
    const canvas = await kit.boxOf(page, '#canvas');
    await page.mouse.click(canvas.left + (300 * canvas.width) / 1024, canvas.top + (368 * canvas.height) / 768);
    await agree(page, true, 90);
  });
  await steps.run('the switch turns it off under the open screen, and the gear closes the screen', async () => {
    await click(page);
    await agree(page, false, 90);
    await page.click('#options');
    await kit.awaitScreen(page, 'menu');
  });

  await steps.run('the next visit starts with the music off, and the switch turns it on', async () => {
    await page.reload();
    await kit.awaitScreen(page, 'splash');
    const v = await views(page);
    if (v.switchOn || v.switchSays !== 'Music off') throw new Error(`the switch at the start: ${JSON.stringify(v)}`);
    await page.keyboard.press('Enter');
    await kit.awaitScreen(page, 'language');
    await agree(page, false, 90);
    await click(page);
    await agree(page, true, 90);
  });
});
