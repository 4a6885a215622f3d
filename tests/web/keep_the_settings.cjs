// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The settings the browser's game keeps between visits, in headless Chromium, as
// scripts/web/test.sh runs it:
//   node keep_the_settings.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// The music keys of the desktop work on the page: - makes the music quieter,
// and the page keeps the settings file's text in its storage at once; the next
// visit starts from there, so another - goes on from the kept volume.
'use strict';

const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();

const kept = (page) => page.evaluate(() => window.localStorage.getItem('tirvan-kelpen.settings') || '');

async function volumeKept(page, volume) {
  await kit.within(kit.kStepSeconds, `the page did not keep the volume ${volume}`, async () => {
    const text = await kept(page);
    return { ok: text.includes(`\nmusic-volume = ${volume}\n`), seen: JSON.stringify(text) };
  });
}

kit.runPageTest(args, async ({ steps, open }) => {
  const page = await open({ width: 1280, height: 720 });
  await steps.run('on the first visit the page keeps no settings', async () => {
    await kit.awaitScreen(page, 'splash');
    const text = await kept(page);
    if (text !== '') throw new Error(`kept already: ${text}`);
  });

  await steps.run('- makes the music quieter, and the page keeps it', async () => {
    await page.keyboard.press('Minus');
    await volumeKept(page, 90);
  });

  await steps.run('the next visit starts from the kept volume', async () => {
    await page.reload();
    await kit.awaitScreen(page, 'splash');
    await page.keyboard.press('Minus');
    await volumeKept(page, 80);
  });
});
