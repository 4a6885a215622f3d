// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The site as scripts/web/serve.sh serves it, and how long a player on a slow
// link waits for the first splash, in headless Chromium, as scripts/web/test.sh
// runs it:
//   node first_splash.cjs --site DIR --browser CHROMIUM --modules NODE_MODULES [--screens DIR]
//
// The served example's headers: the files the page names by their hash are
// kept for a year, a name whose hash is not the file's is kept nowhere, the
// page, the service worker and the unnamed files are asked for at each visit
// and cost a 304 when unchanged; what compresses goes out gzip-compressed (the
// same bytes once unpacked), the pictures as they are; .wasm is
// application/wasm. Then, over a link of 1.6 Mbit/s with 150 ms latency
// (DevTools' network emulation), compressed and plain: a first visit and a
// later one (the service worker's) each reach the splash, and the time each
// took is printed. No time is checked: the figures depend on the machine.
'use strict';

const { spawn } = require('child_process');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const fs = require('fs');

const kit = require('./page_test_kit.cjs');

const args = kit.testArguments();
const kServe = path.join(__dirname, '..', '..', 'scripts', 'web', 'serve.sh');
const kLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const kLongestVisit = 240;

// scripts/web/serve.sh on a free port of 127.0.0.1; plain: nothing compressed.
function startServer(plain) {
  const env = { ...process.env, KELPEN_SERVE_ADDRESS: '127.0.0.1', KELPEN_SERVE_PLAIN: plain ? '1' : '0' };
  const child = spawn('sh', [kServe, path.dirname(args.site), '0'], { env, stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/[^ ]+\//.exec(out);
      if (m) resolve({ base: m[0], stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`serve.sh ended (${code}) before serving: ${out}`)));
  });
}

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http
      .get(url, { headers }, (response) => {
        const chunks = [];
        response.on('data', (c) => chunks.push(c));
        response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
      })
      .on('error', reject);
  });
}

// The names index.html gives the site's files: { 'page.css': 'page.css?v=...' }.
function versionedNames(html) {
  const names = {};
  for (const m of html.matchAll(/([\w.-]+)\?v=([0-9a-f]{8,})"/g)) names[m[1]] = `${m[1]}?v=${m[2]}`;
  return names;
}

async function checkHeaders(base) {
  const page = await get(base, { 'Accept-Encoding': 'identity' });
  const names = versionedNames(page.body.toString());
  for (const file of ['page.css', 'page.js', 'tirvan-kelpen.js', 'tirvan-kelpen.wasm', 'tirvan-kelpen.data'])
    if (!names[file]) throw new Error(`index.html does not name ${file} by its hash`);
  const cases = [
    ['', /^no-cache$/],
    ['service-worker.js', /^no-cache$/],
    ['manifest.webmanifest', /^no-cache$/],
    [names['page.css'], /max-age=31536000.*immutable/],
    [names['tirvan-kelpen.wasm'], /max-age=31536000.*immutable/],
    ['tirvan-kelpen.wasm?v=0123456789abcdef', /^no-store$/],
  ];
  for (const [url, cache] of cases) {
    const r = await get(base + url);
    if (r.status !== 200 || !cache.test(r.headers['cache-control'] || ''))
      throw new Error(`/${url}: ${r.status}, Cache-Control ${r.headers['cache-control']}`);
  }
  const wasm = await get(base + names['tirvan-kelpen.wasm'], { 'Accept-Encoding': 'gzip' });
  if (wasm.headers['content-type'] !== 'application/wasm') throw new Error(`.wasm is ${wasm.headers['content-type']}`);
  return { names, wasm };
}

async function checkCompression(base, names, plain) {
  for (const file of ['tirvan-kelpen.wasm', 'tirvan-kelpen.data', 'tirvan-kelpen.js', 'page.js']) {
    const r = await get(base + names[file], { 'Accept-Encoding': 'gzip, deflate, br' });
    const own = fs.readFileSync(path.join(args.site, file));
    const gzip = r.headers['content-encoding'] === 'gzip';
    if (gzip === plain) throw new Error(`${file}: Content-Encoding ${r.headers['content-encoding']}`);
    const body = gzip ? zlib.gunzipSync(r.body) : r.body;
    if (!body.equals(own)) throw new Error(`${file}: the bytes served are not the file's`);
  }
  const icon = await get(`${base}icon-192.png`, { 'Accept-Encoding': 'gzip' });
  if (icon.headers['content-encoding']) throw new Error(`the icon is sent ${icon.headers['content-encoding']}`);
  // Unchanged: a 304 without the body.
  const first = await get(base, { 'Accept-Encoding': 'gzip' });
  const again = await get(base, { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
  if (again.status !== 304 || again.body.length) throw new Error(`an unchanged page: ${again.status}, ${again.body.length} bytes`);
}

// The time from asking for the page to the splash on the screen, in seconds.
async function visit(page, go) {
  const start = Date.now();
  await go();
  await kit.within(kLongestVisit, 'the splash did not come', () => kit.shows(page, ...kit.screensOfGame.splash));
  return (Date.now() - start) / 1000;
}

const run = async () => {
  const browser = await kit.launch(args);
  const done = kit.steps(args);
  const figures = [];
  try {
    for (const plain of [false, true]) {
      const how = plain ? 'plain' : 'compressed';
      const server = await startServer(plain);
      try {
        let names;
        await done.run(`${how}: the files by their hash kept for a year, the page asked for at each visit`, async () => {
          names = (await checkHeaders(server.base)).names;
        });
        await done.run(`${how}: ${plain ? 'every file as it is' : 'what compresses is gzip-compressed'}, 304 unchanged`, () =>
          checkCompression(server.base, names, plain),
        );
        await done.run(`${how}: over 1.6 Mbit/s and 150 ms, a first and a later visit reach the splash`, async () => {
          const context = await browser.createBrowserContext();
          const page = await context.newPage();
          done.watch(page);
          await page.setViewport({ width: 1366, height: 768 });
          const session = await page.createCDPSession();
          await session.send('Network.enable');
          await session.send('Network.emulateNetworkConditions', kLink);
          const first = await visit(page, () => page.goto(server.base));
          await kit.within(kLongestVisit, 'no service worker took the page', async () => ({
            ok: await page.evaluate(() => navigator.serviceWorker.controller !== null),
          }));
          const later = await visit(page, () => page.reload());
          figures.push(`first splash, ${how}: first visit ${first.toFixed(1)} s, later visit ${later.toFixed(1)} s`);
          await context.close();
        });
      } finally {
        server.stop();
      }
    }
  } catch (e) {
    await done.stopped(e);
  } finally {
    await browser.close();
  }
  for (const line of figures) console.log(line);
  process.exit(done.finish());
};
run().catch((e) => {
  console.error(`first_splash: ${e.stack || e}`);
  process.exit(1);
});
