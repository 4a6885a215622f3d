// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The page as an installed game that plays without a network, in headless
// Chromium, as scripts/web/test.sh runs it:
//   node keep_the_site.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// The manifest is JSON that Chromium reads without an error: the game's name,
// a short name, full screen on its side, and icons of 192 and 512 pixels that
// are PNG pictures of those sizes; Chromium finds the page installable. After
// the first visit a service worker keeps every file of the site in a cache
// named by their hash. A new build (a worker with another hash) takes over at
// the next visit, and its cache is the only one left. With the server gone and
// the browser offline, a reload starts the game: the splash shows. No page
// error is seen.
'use strict';

const fs = require('fs');

const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();

// Width and height of a PNG picture, from its header; null for anything else.
function pngSize(bytes) {
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (bytes.length < 24 || signature.some((b, i) => bytes[i] !== b)) return null;
  if (Buffer.from(bytes.slice(12, 16)).toString('latin1') !== 'IHDR') return null;
  const word = (at) => ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
  return `${word(16)}x${word(20)}`;
}

// The caches of the page's origin and the files each holds (as paths).
const caches = (page) =>
  page.evaluate(async () => {
    const all = {};
    for (const name of await window.caches.keys()) {
      const requests = await (await window.caches.open(name)).keys();
      all[name] = requests.map((r) => new URL(r.url).pathname).sort();
    }
    return all;
  });

// A new build is played by the server changing the worker's hash: the
// worker then differs from the one the browser holds, as after a rebuild.
let nextBuild = null;
const edit = (url, body) =>
  nextBuild && url === '/service-worker.js' ? Buffer.from(body.toString().replace(nextBuild.from, nextBuild.to)) : body;

kit.runPageTest(
  args,
  async ({ server, steps, open }) => {
    const page = await open({ width: 1024, height: 768 });
    const session = await page.createCDPSession();

    await steps.run('the manifest: the name, full screen on its side, and PNG icons of 192 and 512 pixels', async () => {
      const { url, errors, data } = await session.send('Page.getAppManifest');
      if (!url || errors.length) throw new Error(`the manifest ${url || '(none linked)'}: ${JSON.stringify(errors)}`);
      const manifest = JSON.parse(data);
      const expect = { name: 'TIRVAN Kelpen', display: 'fullscreen', orientation: 'landscape' };
      for (const [key, value] of Object.entries(expect))
        if (manifest[key] !== value) throw new Error(`its ${key} is ${JSON.stringify(manifest[key])}, not ${value}`);
      for (const key of ['short_name', 'start_url', 'background_color', 'theme_color'])
        if (!manifest[key]) throw new Error(`it has no ${key}`);
      const sizes = (manifest.icons || []).map((i) => i.sizes).sort();
      if (sizes.join() !== '192x192,512x512') throw new Error(`its icons are of the sizes ${sizes}`);
      for (const icon of manifest.icons) {
        const fetched = await page.evaluate(async (src) => {
          const response = await fetch(new URL(src, document.baseURI), { cache: 'no-store' });
          const bytes = new Uint8Array(await response.arrayBuffer());
          return { status: response.status, bytes: Array.from(bytes.slice(0, 24)) };
        }, icon.src);
        if (fetched.status !== 200) throw new Error(`${icon.src}: status ${fetched.status}`);
        const size = pngSize(fetched.bytes);
        const seen = size ? `a PNG of ${size}` : 'no PNG';
        if (size !== icon.sizes) throw new Error(`${icon.src} is ${seen}, not ${icon.sizes}`);
      }
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      if (installabilityErrors.length) throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
    });

    let first;
    let firstFiles;
    await steps.run('after the first visit a service worker keeps every file of the site', async () => {
      await kit.awaitScreen(page, 'splash');
      await kit.within(kit.kStepSeconds, 'no service worker runs the page', async () => ({
        ok: await page.evaluate(() => navigator.serviceWorker.controller !== null),
      }));
      const kept = await caches(page);
      const names = Object.keys(kept);
      if (names.length !== 1 || !/^tirvan-kelpen-[0-9a-f]{16}$/.test(names[0]))
        throw new Error(`the caches are ${names.join(', ') || 'none'}`);
      const site = fs
        .readdirSync(args.site)
        .filter((f) => f !== 'service-worker.js')
        .map((f) => '/' + f);
      const missing = ['/', ...site].filter((f) => !kept[names[0]].includes(f));
      if (missing.length) throw new Error(`the cache lacks ${missing.join(', ')}`);
      first = names[0];
      firstFiles = kept[first].join();
    });

    await steps.run('a new build takes over at the next visit, and its cache is the only one', async () => {
      const hash = first.slice('tirvan-kelpen-'.length);
      nextBuild = { from: hash, to: [...hash].reverse().join('') };
      const next = 'tirvan-kelpen-' + nextBuild.to;
      await page.reload();
      await kit.within(kit.kStepSeconds, `the cache ${next} did not replace ${first}`, async () => {
        const kept = await caches(page);
        const names = Object.keys(kept);
        const workers = await page.evaluate(() =>
          navigator.serviceWorker.getRegistration().then((r) =>
            r ? ['installing', 'waiting', 'active'].map((k) => `${k} ${r[k] ? r[k].state : '-'}`).join(' ') : 'none',
          ),
        );
        return { ok: names.length === 1 && names[0] === next, seen: `${names.join(', ')}; ${workers}` };
      });
      // The worker is active once its cache is whole.
      const kept = await caches(page);
      if (kept[next].join() !== firstFiles) throw new Error(`the new cache holds ${kept[next].join(', ')}`);
      await kit.awaitScreen(page, 'splash');
    });

    await steps.run('without a network a reload starts the game', async () => {
      await server.close();
      await page.setOfflineMode(true);
      await page.reload();
      await kit.awaitScreen(page, 'splash');
      const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
      if (!controlled) throw new Error('the page did not come from the service worker');
      await kit.keep(args, page, 'offline');
    });
  },
  { edit },
);
