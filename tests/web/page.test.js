// The web build in the machine's Chromium, headless, with touch: the real page played by touches
// and by the driver's scripts. Run with `node --test tests/web` after `scripts/build web`.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { ROOT, unavailable, start, open, waitScene, touch } = require('./helpers.js');
const { desktopProgram, desktopShots, compare } = require('./shots.js');

let why = unavailable();
let env;
before(async () => {
  if (!why) {
    try {
      env = await start();
    } catch (e) {
      why = `the browser cannot start (${String(e.message).split('\n')[0]})`;
    }
  }
  if (why) console.log(`web tests skipped: ${why}`);
});
after(async () => {
  if (env) await env.stop();
});

// A strand's length is its local y scale.
function strands(dump) {
  const out = new Map();
  for (const o of dump.objects) if (o.components.includes('HairWorking')) out.set(o.path, o.localScale[1]);
  return out;
}

test('the menu appears, and a touch on Play reaches the selection', async (t) => {
  if (why) return t.skip(why);
  const ctx = await env.context();
  const page = await open(ctx, env.url);
  await waitScene(page, '1.Mainmenu');
  // A first start: the data notice and the consent each take a touch before Play.
  await touch(page, '#PrivacyPanel_ZPK.AcceptOurPrivacyPolicy');
  await touch(page, '#MainObj.Accept_Click');
  await touch(page, '#MainObj.PlayClick');
  await waitScene(page, '2.CharacterSelection');
  await ctx.close();
});

// The preferences file as the page's database holds it, once its prefs pass `ready` (20 s at most).
async function committed(page, ready) {
  for (let i = 0; i < 200; ++i) {
    const text = await page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/data');
      open.onerror = () => resolve(null);
      open.onsuccess = () => {
        try {
          const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/preferences.json');
          get.onsuccess = () => {
            open.result.close();
            resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
          };
          get.onerror = () => resolve(null);
        } catch (e) {
          resolve(null);
        }
      };
    }));
    try {
      if (text && ready(JSON.parse(text).prefs)) return text;
    } catch (e) {
      // caught mid-write: asked again
    }
    await page.waitForTimeout(100);
  }
  return null;
}

test('what the store committed is there after a reload', async (t) => {
  if (why) return t.skip(why);
  const ctx = await env.context();
  const page = await open(ctx, env.url);
  await waitScene(page, '1.Mainmenu');
  assert.notEqual(await page.evaluate(() => window.salon.locate('#PrivacyPanel_ZPK.AcceptOurPrivacyPolicy')), null);
  await touch(page, '#PrivacyPanel_ZPK.AcceptOurPrivacyPolicy');
  await touch(page, '#MainObj.Accept_Click');
  // Each answer is saved by a sync of its own; reload only once the database holds both.
  const stored = await committed(page, (prefs) => prefs.PrivacyPolicy && prefs.Privacy_Lock);
  assert.ok(stored, 'the answers were written');

  await page.reload();
  await page.waitForFunction(() => window.salon && window.salon.started);
  await waitScene(page, '1.Mainmenu');
  const before = JSON.parse(stored).prefs;
  const now = JSON.parse(await page.evaluate(() => window.salon.readText('/data/preferences.json'))).prefs;
  // Every key comes back with its type; the answers with their values (the menu counts its visits).
  for (const [key, entry] of Object.entries(before)) assert.equal(now[key]?.type, entry.type, key);
  assert.deepEqual(now.PrivacyPolicy, before.PrivacyPolicy);
  assert.deepEqual(now.Privacy_Lock, before.Privacy_Lock);
  // The notice was answered once and for all: the menu's Play is there at once.
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.salon.locate('#PrivacyPanel_ZPK.AcceptOurPrivacyPolicy')), null);
  await touch(page, '#MainObj.PlayClick');
  await waitScene(page, '2.CharacterSelection');
  await ctx.close();
});

// The file is damaged where the page keeps it (IndexedDB) while no game runs, its mirror gone.
test('a damaged store is kept aside and the game starts afresh', async (t) => {
  if (why) return t.skip(why);
  const ctx = await env.context();
  const page = await open(ctx, env.url);
  await waitScene(page, '1.Mainmenu');
  await page.goto(env.url + 'no-game-here');
  await page.evaluate(() => new Promise((resolve, reject) => {
    localStorage.clear();
    const open = indexedDB.open('/data');  // the data folder's database is named after it
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      try {
        const tx = open.result.transaction('FILE_DATA', 'readwrite');
        const bytes = new TextEncoder().encode('{"prefs": {"PrivacyPolicy": {"type": "int", "value": "one"');
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: bytes }, '/data/preferences.json');
        tx.oncomplete = () => {
          open.result.close();
          resolve();
        };
        tx.onerror = () => reject(tx.error);
      } catch (e) {
        reject(e);
      }
    };
  }));
  await page.goto(env.url);
  await page.waitForFunction(() => window.salon && window.salon.started);
  await waitScene(page, '1.Mainmenu');
  const kept = await page.evaluate(() => window.salon.readText('/data/preferences.json.damaged-1'));
  assert.match(kept || '', /"value": "one"/);
  // An empty store: the notice asks again, and its answer is saved in a whole new file.
  await touch(page, '#PrivacyPanel_ZPK.AcceptOurPrivacyPolicy');
  await page.waitForFunction(() => JSON.parse(window.salon.readText('/data/preferences.json')).prefs.PrivacyPolicy);
  await ctx.close();
});

test("the salon's scissors cut a strand", async (t) => {
  if (why) return t.skip(why);
  const ctx = await env.context();
  const page = await open(ctx, env.url + '?script=/tests/scissors.script', { timeout: 120000 });
  const result = await page.evaluate(() => ({
    status: window.salon.status,
    message: window.salon.message,
    before: window.salon.readText('/out/before_cut.json'),
    after: window.salon.readText('/out/after_cut.json'),
  }));
  assert.equal(result.status, 0, result.message);
  const a = strands(JSON.parse(result.before));
  const b = strands(JSON.parse(result.after));
  assert.ok(a.size > 0, 'the salon has strands');
  const shorter = [...b].filter(([p, len]) => a.has(p) && len < a.get(p) - 1e-3);
  assert.ok(shorter.length > 0, 'some strand got shorter');
  await ctx.close();
});

// Text is drawn by another font rasteriser in the page, so its edges differ a little; a wrong
// frame (another scene, a missing picture, a panel out of place) differs by far more.
test("the demo visit's shots match the desktop's", { timeout: 300000 },
  async (t) => {
    if (why || !desktopProgram()) return t.skip(why || 'no desktop build to compare with');
    const desktop = desktopShots(path.join(ROOT, 'assets/demo/visit.script'));
    const ctx = await env.context();
    const page = await open(ctx, env.url + '?script=demo/visit.script', { timeout: 120000 });
    assert.equal(await page.evaluate(() => window.salon.status), 0, await page.evaluate(() => window.salon.message));
    const names = (await page.evaluate(() => window.salon.list('/out'))).filter((n) => n.endsWith('.png')).sort();
    assert.deepEqual(names, Object.keys(desktop).sort());
    for (const name of names) {
      const web = await page.evaluate((n) => window.salon.readFile('/out/' + n), name);
      const d = await compare(page, desktop[name], web);
      assert.ok(d.mean < 3 && d.loud < 0.02, `${name}: ${JSON.stringify(d)}`);
    }
    await ctx.close();
  });

test('nothing the page asked for left 127.0.0.1', async (t) => {
  if (why) return t.skip(why);
  const ctx = await env.context();
  const page = await open(ctx, env.url);
  await waitScene(page, '1.Mainmenu');
  await page.waitForTimeout(2000);  // the promotion's and the settings' downloads
  await ctx.close();
  assert.deepEqual(env.leaks, []);
});
