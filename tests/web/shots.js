// The demo visit's shots on the desktop and in the page, and how far apart their pixels are.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { ROOT } = require('./helpers.js');

// The desktop program of the same tree: the release build first, as scripts/test makes it.
function desktopProgram() {
  for (const p of [process.env.WS_DESKTOP_SALON, path.join(ROOT, 'build/release/salon'), path.join(ROOT, 'build/debug/salon')])
    if (p && fs.existsSync(p)) return p;
  return null;
}

// Plays a script headless from a scratch folder; the shots' names to their bytes.
function desktopShots(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ws-web-shots-'));
  try {
    const r = spawnSync(desktopProgram(), ['--headless', '--script', script, '--shots', dir, '--data-dir', path.join(dir, 'data')],
      { cwd: dir, timeout: 120000, encoding: 'utf8' });
    if (r.status !== 0) throw new Error(`the desktop run failed (${r.status}): ${(r.stderr || '').slice(-400)}`);
    const out = {};
    for (const n of fs.readdirSync(dir)) if (n.endsWith('.png')) out[n] = fs.readFileSync(path.join(dir, n)).toString('base64');
    return out;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// In the page: for two PNGs (base64), the mean difference per channel (0..255) and the share of
// pixels whose largest channel difference is over `loud`.
async function compare(page, a, b, loud = 64) {
  return page.evaluate(async ([a, b, loud]) => {
    const load = async (s) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + s;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    };
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return { sizes: [x.width, x.height, y.width, y.height] };
    let sum = 0, loudCount = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let m = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(x.data[i + k] - y.data[i + k]);
        sum += d;
        if (d > m) m = d;
      }
      if (m > loud) ++loudCount;
    }
    const n = x.width * x.height;
    return { mean: sum / (3 * n), loud: loudCount / n };
  }, [a, b, loud]);
}

module.exports = { desktopProgram, desktopShots, compare };
