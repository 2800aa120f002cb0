#!/usr/bin/env node
// The web build's figures, each beside its baseline from the same run:
// - the busiest salon frame at 540 x 960 in headless Chromium against the desktop build's
//   (bench_salon's BM_SalonDrawn), and each against the same frame without hair;
// - the download: the page, the wasm and the assets, raw and gzipped;
// - the time from opening the page to the menu, against opening an empty page of the same server.
// Usage: node bench/web/bench-web.js   (after scripts/build web and scripts/build release)
'use strict';
const path = require('node:path');
const fs = require('node:fs');
const { spawnSync } = require('node:child_process');
const ROOT = path.resolve(__dirname, '..', '..');
const WEB = path.join(ROOT, 'tests', 'web');
const { chromium } = require(require.resolve('playwright-core', { paths: [WEB] }));
const { serve, sizes } = require(path.join(WEB, 'serve.js'));

const PAGE = path.join(ROOT, 'build', 'web');
const DESKTOP_BENCH = process.env.WS_DESKTOP_BENCH || path.join(ROOT, 'build', 'release', 'bench_salon');

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function desktopFrames() {
  if (!fs.existsSync(DESKTOP_BENCH)) throw new Error(`no ${DESKTOP_BENCH}: scripts/build release`);
  const r = spawnSync(DESKTOP_BENCH, ['--benchmark_filter=^BM_SalonDrawn(_NoHair)?/', '--benchmark_format=json'],
    { encoding: 'utf8', timeout: 600000, maxBuffer: 1 << 26 });
  if (r.status !== 0) throw new Error('bench_salon failed: ' + r.stderr.slice(-300));
  // Counters that could not be measured print as NaN, which JSON does not have.
  const rows = JSON.parse(r.stdout.replace(/\bNaN\b/g, "null")).benchmarks.filter((b) => b.aggregate_name === 'median');
  const ms = (name) => rows.find((b) => b.run_name.split('/')[0] === name).real_time / 1000;  // microseconds
  return { salon_ms: ms('BM_SalonDrawn'), salon_nohair_ms: ms('BM_SalonDrawn_NoHair') };
}

(async () => {
  const build = spawnSync('cmake', ['--build', PAGE, '--target', 'bench_salon_web', '-j', process.env.JOBS || '4'],
    { stdio: 'inherit', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  if (build.status !== 0) process.exit(1);
  const { server, url } = await serve(PAGE);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
  const ctx = await browser.newContext({ viewport: { width: 540, height: 960 } });
  await ctx.route('**/*', (r) => (new URL(r.request().url()).hostname === '127.0.0.1' ? r.continue() : r.abort()));

  const page = await ctx.newPage();
  await page.goto(url + 'bench.html');
  await page.waitForFunction(() => window.benchResult, null, { timeout: 600000 });
  const web = await page.evaluate(() => window.benchResult);
  const desk = desktopFrames();

  // Open to menu, five times each, against an empty page of the same server.
  const toMenu = [], empty = [];
  for (let i = 0; i < 5; ++i) {
    const p = await ctx.newPage();
    let t0 = Date.now();
    await p.goto(url + 'bench.html?empty', { waitUntil: 'load' });
    empty.push(Date.now() - t0);
    await p.close();
    const q = await ctx.newPage();
    t0 = Date.now();
    await q.goto(url);
    await q.waitForFunction(() => window.salon && window.salon.scene && window.salon.scene() === '1.Mainmenu',
      null, { timeout: 60000 });
    toMenu.push(Date.now() - t0);
    await q.close();
  }
  await browser.close();
  server.close();

  const s = sizes(PAGE);
  const f = (x) => x.toFixed(2);
  console.log('salon frame, 540 x 960        web ms   desktop ms   web / desktop');
  console.log(`  busiest frame (hair)          ${f(web.salon_ms)}   ${f(desk.salon_ms)}        ${f(web.salon_ms / desk.salon_ms)}`);
  console.log(`  same frame, no hair           ${f(web.salon_nohair_ms)}   ${f(desk.salon_nohair_ms)}        ${f(web.salon_nohair_ms / desk.salon_nohair_ms)}`);
  console.log(`  hair / no hair                ${f(web.salon_ms / web.salon_nohair_ms)}   ${f(desk.salon_ms / desk.salon_nohair_ms)}`);
  console.log('download                        raw KiB   gzip KiB');
  let raw = 0, gz = 0;
  for (const [name, v] of Object.entries(s)) {
    if (name.startsWith('bench')) continue;
    raw += v.raw;
    gz += v.gzip;
    console.log(`  ${name.padEnd(28)}  ${(v.raw / 1024).toFixed(0).padStart(7)}   ${(v.gzip / 1024).toFixed(0).padStart(7)}`);
  }
  console.log(`  ${'total'.padEnd(28)}  ${(raw / 1024).toFixed(0).padStart(7)}   ${(gz / 1024).toFixed(0).padStart(7)}`);
  console.log(`open to menu: ${median(toMenu)} ms (median of 5), empty page ${median(empty)} ms, ratio ${f(median(toMenu) / Math.max(1, median(empty)))}`);
})();
