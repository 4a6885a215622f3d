// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The replay of a session played in the browser, in headless Chromium, as
// scripts/web/test.sh runs it:
//   node download_replay.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//                            [--game DESKTOP_PROGRAM --data GAME_FOLDER]
//
// The page's download button saves the session so far as a replay file: the
// header, the frame ticks, the key-down events the player made. With the
// desktop program given, that program checks the file without a window: the
// browser's game and the desktop's must play the same session the same way.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();
const game = process.argv.includes('--game') ? process.argv[process.argv.indexOf('--game') + 1] : '';
const data = process.argv.includes('--data') ? process.argv[process.argv.indexOf('--data') + 1] : '';

function savedReplay(folder) {
  const names = fs.readdirSync(folder).filter((n) => n.endsWith('.replay'));
  return names.length === 1 ? path.join(folder, names[0]) : '';
}

// Where the browser saves its downloads.
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kelpen-replay-'));

kit.runPageTest(
  args,
  async ({ steps, open }) => {
    const page = await open({ width: 1280, height: 720 });
    await steps.run('Enter, Enter: the flags, then the main menu; Down and Up move the highlight', async () => {
      await kit.awaitScreen(page, 'splash');
      await page.keyboard.press('Enter');
      await kit.awaitScreen(page, 'language');
      await page.keyboard.press('Enter');
      await kit.awaitScreen(page, 'menu');
      for (const [key, want] of [['ArrowDown', 1], ['ArrowUp', 0]]) {
        await page.keyboard.press(key);
        await kit.within(kit.kStepSeconds, `the menu did not take ${key}`, async () => {
          const now = await kit.highlighted(page);
          return { ok: now === want, seen: now };
        });
      }
    });

    let file = '';
    await steps.run('the download button saves the session as a replay', async () => {
      const cdp = await page.target().createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
      await page.click('#replay');
      await kit.within(kit.kStepSeconds, 'no replay file was saved', async () => {
        file = savedReplay(folder);
        return { ok: file !== '', seen: fs.readdirSync(folder).join(', ') || 'nothing' };
      });
      const text = fs.readFileSync(file, 'latin1');
      const lines = text.split('\n');
      if (lines[0] !== 'tirvan-kelpen-replay 1') throw new Error(`not a replay: ${lines[0]}`);
      if (!/^version \S+$/.test(lines[1]) || !/^seed \d+$/.test(lines[2])) throw new Error(`header: ${lines.slice(1, 3)}`);
      if (!/^tirvan-kelpen-\d{8}-\d{6}\.replay$/.test(path.basename(file))) throw new Error(`named ${path.basename(file)}`);
      for (const [line, what] of [['d 13', 'Enter'], ['d 40', 'Down'], ['d 38', 'Up']])
        if (!lines.includes(line)) throw new Error(`the key-down of ${what} is not in it`);
      if (!lines.some((l) => /^t \d+ k=00$/.test(l))) throw new Error('no frame ticks in it');
      if (lines.some((l) => l.startsWith('end '))) throw new Error('an end line while the game still runs');
    });

    if (game && data && fs.existsSync(game)) {
      await steps.run('the desktop program plays the replay the same way', async () => {
        const run = childProcess.spawnSync(game, [`--data=${data}`, `--replay=${file}`, '--verify'], {
          encoding: 'utf8',
          env: { ...process.env, DISPLAY: '', SDL_AUDIODRIVER: 'dummy' },
          timeout: kit.kStepSeconds * 1000,
        });
        const out = `${run.stdout}${run.stderr}`;
        if (run.status !== 0 || !/the same as the recording at every checkpoint up to tick/.test(out))
          throw new Error(`status ${run.status}${run.signal ? ` (${run.signal})` : ''}: ${out.trim()}`);
      });
    } else {
      console.log('(the desktop program is not given: its check of the replay is left out)');
    }
  },
  { cleanUp: () => fs.rmSync(folder, { recursive: true, force: true }) },
);
