// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The music follows the game, in headless Chromium, as scripts/web/test.sh runs it:
//   node music_follows.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// The music is no part of the packed game folder: with the server holding the
// MP3 back, the splash shows and the keys lead to the main menu, silent. Once
// it has arrived, the music starts from its beginning and loops the music
// alone: the loop's ends are where the file's LAME tag puts the music in the
// decoded sound (read here from the file itself), and nothing of the page's
// thread decodes or mixes it (an AudioBufferSourceNode plays it). A music
// that is missing on the server, or damaged, leaves the game silent and
// playing, and the console says so once. Each visit is a browser context of
// its own, so that no service worker keeps the music between them.
'use strict';

const fs = require('fs');
const path = require('path');
const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();
const { within, kStepSeconds } = kit;

// The site's music: the one MP3 under its game folder.
function musicFiles(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((e) => {
    const full = path.join(folder, e.name);
    if (e.isDirectory()) return musicFiles(full);
    return /\.mp3$/i.test(e.name) ? [full] : [];
  });
}
const music = musicFiles(path.join(args.site, 'game'));
if (music.length !== 1) throw new Error(`the site's game folder holds ${music.length} MP3 files, not one`);
const musicUrl = '/' + path.relative(args.site, music[0]).split(path.sep).join('/');

// What the file's Xing header and LAME tag say: the rate, and where the music
// lies in the sound decoded without them (after the encoder's delay and the
// 529 sample frames every layer III decoder lags), and how long it is.
function gaplessInfo(bytes) {
  let at = 0;
  if (bytes.toString('latin1', 0, 3) === 'ID3') {
    at = 10 + ((bytes[6] << 21) | (bytes[7] << 14) | (bytes[8] << 7) | bytes[9]);
    if (bytes[5] & 0x10) at += 10;
  }
  const mpeg1 = (bytes[at + 1] & 0x08) !== 0;
  const rates = mpeg1 ? [44100, 48000, 32000] : [22050, 24000, 16000];
  const rate = rates[(bytes[at + 2] >> 2) & 3];
  const mono = (bytes[at + 3] >> 6) === 3;
  const sideInfo = mpeg1 ? (mono ? 17 : 32) : mono ? 9 : 17;
  const xing = at + 4 + sideInfo;
  const name = bytes.toString('latin1', xing, xing + 4);
  if (name !== 'Xing' && name !== 'Info') throw new Error(`the music has no Xing header (${name})`);
  const flags = bytes.readUInt32BE(xing + 4);
  if (!(flags & 1)) throw new Error('the Xing header counts no frames');
  const frames = bytes.readUInt32BE(xing + 8);
  const lame = xing + 8 + 4 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  const delay = (bytes[lame + 21] << 4) | (bytes[lame + 22] >> 4);
  const padding = ((bytes[lame + 22] & 0x0f) << 8) | bytes[lame + 23];
  const perFrame = mpeg1 ? 1152 : 576;
  return { rate, lead: delay + 529, samples: frames * perFrame - delay - padding };
}
const tag = gaplessInfo(fs.readFileSync(music[0]));

// What the server does with the music: answers it, holds it back until
// released, answers that it is missing, or sends words instead.
let musicMode = 'answer';
const held = [];
let requested = 0;
function edit(url, body) {
  if (url !== musicUrl) return body;
  ++requested;
  if (musicMode === 'missing') return null;
  if (musicMode === 'damaged') return Buffer.from('<html><body>This is no music.</body></html>\n'.repeat(40));
  if (musicMode === 'held') return new Promise((release) => held.push(() => release(body)));
  return body;
}

// Every sound source the page starts: where, and how it loops.
function recordSources() {
  window.kelpenSources = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when, offset, duration) {
    window.kelpenSources.push({
      offset: offset || 0,
      duration,
      loop: this.loop,
      loopStart: this.loopStart,
      loopEnd: this.loopEnd,
      rate: this.buffer.sampleRate,
      length: this.buffer.length,
    });
    return start.apply(this, arguments);
  };
}

const device = (page) =>
  page.evaluate(() => {
    const c = Module.SDL2 && Module.SDL2.audioContext;
    return c ? { state: c.state, time: c.currentTime } : null;
  });
const sources = (page) => page.evaluate(() => window.kelpenSources);

// The splash, then Enter to the flags and Enter to the main menu.
async function toTheMenu(page) {
  await kit.awaitScreen(page, 'splash');
  await page.keyboard.press('Enter');
  await kit.awaitScreen(page, 'language');
  await page.keyboard.press('Enter');
  await kit.awaitScreen(page, 'menu');
}

async function visit(browser, open, mode) {
  musicMode = mode;
  const context = await browser.createBrowserContext();
  const warnings = [];
  const page = await open({ width: 1024, height: 768 }, context, async (p) => {
    p.on('console', (m) => {
      if (m.type() === 'warning' || m.type() === 'warn') warnings.push(m.text());
    });
    await p.evaluateOnNewDocument(recordSources);
  });
  return { page, context, warnings };
}

// A music that cannot play: the game goes on silent, to the rules, and the
// console says so once, naming it.
async function playsSilent(page, warnings) {
  await toTheMenu(page);
  await page.keyboard.press('Enter');
  await kit.awaitScreen(page, 'rules');
  const said = await within(kStepSeconds, 'the console did not say that the music does not play', async () => {
    const lines = warnings.filter((w) => /music/i.test(w) && w.includes(path.basename(music[0])));
    return { ok: lines.length > 0, seen: warnings.join(' | ') || 'nothing', lines };
  });
  // What the page does for a key (resuming a sound device) it has done by the next frame.
  await kit.frames(page, 10);
  const lines = warnings.filter((w) => /music/i.test(w) && w.includes(path.basename(music[0])));
  if (lines.length !== 1) throw new Error(`the console said it ${lines.length} times: ${said.lines.join(' | ')}`);
  const started = await sources(page);
  if (started.length) throw new Error(`a sound started: ${JSON.stringify(started)}`);
  if (await device(page)) throw new Error('a sound device is open for no music');
}

kit.runPageTest(
  args,
  async ({ browser, steps, open, problems }) => {
    const opening = await visit(browser, open, 'held');
    const page = opening.page;

    await steps.run('the splash shows while the music is still on its way', async () => {
      await kit.awaitScreen(page, 'splash');
      await within(kStepSeconds, 'the game did not ask for its music', async () => ({ ok: requested > 0 }));
      if (held.length === 0) throw new Error('the music was not held back');
    });

    await steps.run('the keys lead to the main menu meanwhile, with no sound', async () => {
      await toTheMenu(page);
      const started = await sources(page);
      if (started.length) throw new Error(`a sound started before the music came: ${JSON.stringify(started)}`);
    });

    await steps.run('once the music has arrived it plays from its beginning, looping the music alone', async () => {
      // Asked for again meanwhile (the service worker's copy and the game's
      // wait on each other in the browser's cache), it comes at once now.
      musicMode = 'answer';
      held.splice(0).forEach((release) => release());
      const [source] = (
        await within(kStepSeconds, 'no sound started', async () => {
          const s = await sources(page);
          return { ok: s.length > 0, seen: 'none', s };
        })
      ).s;
      const sample = 1 / source.rate;
      const near = (a, b) => Math.abs(a - b) <= sample;
      const scale = source.rate / tag.rate;
      // A browser that cut the encoder's silence itself gives the music alone.
      const first = source.length === Math.round(tag.samples * scale) ? 0 : tag.lead / tag.rate;
      const seen = JSON.stringify(source);
      if (!source.loop) throw new Error(`it does not loop: ${seen}`);
      if (!near(source.loopStart, first)) throw new Error(`the loop starts at ${source.loopStart} s, not ${first} s: ${seen}`);
      if (!near(source.loopEnd - source.loopStart, tag.samples / tag.rate))
        throw new Error(`the loop is ${source.loopEnd - source.loopStart} s long, not ${tag.samples / tag.rate} s`);
      if (!near(source.offset, source.loopStart)) throw new Error(`it starts at ${source.offset} s: not the music's beginning`);
      const before = await within(kStepSeconds, 'the sound device does not run', async () => {
        const d = await device(page);
        return { ok: d !== null && d.state === 'running', seen: JSON.stringify(d), d };
      });
      await within(kStepSeconds, 'the sound device does not play', async () => {
        const d = await device(page);
        return { ok: d.time > before.d.time + 0.5, seen: `from ${before.d.time} to ${d.time} s` };
      });
      const said = opening.warnings.filter((w) => /music/i.test(w));
      if (said.length) throw new Error(`the console said: ${said.join(' | ')}`);
    });
    await opening.context.close();

    await steps.run('a music missing on the server: the game plays silent, and the console says so once', async () => {
      const missing = await visit(browser, open, 'missing');
      await playsSilent(missing.page, missing.warnings);
      await missing.context.close();
      // The browser's own line for the missing file is expected here, and only it.
      const expected = (p) => /Failed to load resource.*404/.test(p);
      const found = problems.filter(expected);
      if (found.length === 0) throw new Error('the browser did not say the file was missing');
      problems.splice(0, problems.length, ...problems.filter((p) => !expected(p)));
    });

    await steps.run('a damaged music: the game plays silent, and the console says so once', async () => {
      const damaged = await visit(browser, open, 'damaged');
      await playsSilent(damaged.page, damaged.warnings);
      await damaged.context.close();
    });
  },
  { edit },
);
