// What every browser test shares: the built page served on loopback, the machine's Chromium with
// touch, and a record of every request that tried to leave 127.0.0.1 (each is refused).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { serve } = require('./serve.js');

const ROOT = path.resolve(__dirname, '..', '..');
const PAGE = process.env.WS_WEB_BUILD || path.join(ROOT, 'build', 'web');
const CHROMIUM = process.env.WS_CHROMIUM || '/usr/bin/chromium';

// Why the browser tests cannot run here, or null.
function unavailable() {
  if (!fs.existsSync(path.join(PAGE, 'salon.wasm'))) return `no web build in ${PAGE} (scripts/build web)`;
  if (!fs.existsSync(CHROMIUM)) return `no Chromium at ${CHROMIUM}`;
  try {
    require.resolve('playwright-core');
  } catch (e) {
    return 'playwright-core is not installed (scripts/install-deps)';
  }
  return null;
}

async function start() {
  const { chromium } = require('playwright-core');
  // The test scripts are served beside the page, under /tests/.
  const { server, url } = await serve(PAGE, { '/tests/': path.join(__dirname, 'scripts') });
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ['--no-sandbox'] });
  const leaks = [];
  async function context() {
    const ctx = await browser.newContext({ hasTouch: true, isMobile: true, viewport: { width: 540, height: 960 } });
    await ctx.route('**/*', (route) => {
      const u = new URL(route.request().url());
      if (u.hostname === '127.0.0.1' || u.protocol === 'data:' || u.protocol === 'blob:') return route.continue();
      leaks.push(route.request().url());
      return route.abort();
    });
    ctx.on('websocket', (ws) => {
      const u = new URL(ws.url());
      if (u.hostname !== '127.0.0.1') leaks.push(ws.url());
    });
    return ctx;
  }
  return {
    url,
    leaks,
    context,
    async stop() {
      await browser.close();
      await new Promise((r) => server.close(r));
    },
  };
}

// Opens the page and waits for the game's loop (or a script's end).
async function open(ctx, url, { timeout = 60000 } = {}) {
  const page = await ctx.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.salon && (window.salon.started || window.salon.finished), null, { timeout });
  return page;
}

async function waitScene(page, name, timeout = 20000) {
  await page.waitForFunction((n) => window.salon.scene() === n, name, { timeout });
}

// A finger on what a script target names, once it is on screen and has been for a moment (a new
// screen takes no touches in its first quarter second, and panels slide in).
async function touch(page, target, timeout = 10000) {
  await page.waitForTimeout(600);
  const handle = await page.waitForFunction((t) => {
    const p = window.salon.locate(t);
    return p ? window.salon.toPage(p[0], p[1]) : null;
  }, target, { timeout });
  const [x, y] = await handle.jsonValue();
  await page.touchscreen.tap(x, y);
}

module.exports = { ROOT, PAGE, unavailable, start, open, waitScene, touch };
