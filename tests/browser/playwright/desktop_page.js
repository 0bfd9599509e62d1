// What the browser tests and the browser figures share about the page: serving the site folder
// and reading and clicking the canvas desktop (1024 logical pixels wide, scaled to the page).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const { execSync } = require('child_process');

const contentTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                       '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.txt': 'text/plain' };

// A static server for the folder on loopback; `missing` names files it answers as not there
// (a site half served), `types` content types other than the usual ones, by file name.
function serve(root, missing = [], types = {}) {
  const server = http.createServer((req, res) => {
    const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (!file.startsWith(root) || missing.includes(path.basename(file)) || !fs.existsSync(file) ||
        fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    const type = types[path.basename(file)] || contentTypes[path.extname(file)] || 'application/octet-stream';
    res.writeHead(200, { 'Content-Type': type });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// How many pixels of a desktop box are not black, in the part of the desktop the page's last
// frame showed (before the first one, the whole desktop across the canvas).
async function litPixels(page, x, y, w, h) {
  return page.evaluate(([bx, by, bw, bh]) => {
    const c = document.getElementById('desktop');
    const v = window.zelmoraPage.view() || { sourceX: 0, sourceY: 0, scale: c.width / 1024 };
    const s = v.scale;
    const d = c.getContext('2d').getImageData((bx - v.sourceX) * s, (by - v.sourceY) * s, bw * s, bh * s).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) n++;
    return n;
  }, [x, y, w, h]);
}

// Where the middle of a desktop pixel lies on the page, in CSS pixels, wherever the page has
// put and scaled the desktop.
async function pagePoint(page, x, y) {
  const box = await page.locator('#desktop').boundingBox();
  const v = await page.evaluate(() => window.zelmoraPage.view());
  if (!v) return [box.x + (x + 0.5) * box.width / 1024, box.y + (y + 0.5) * box.width / 1024];
  return [(v.left + (x + 0.5 - v.sourceX) * v.scale) / v.ratio, (v.top + (y + 0.5 - v.sourceY) * v.scale) / v.ratio];
}

// A click at a desktop pixel, or a tap with a finger.
async function clickDesktop(page, x, y) {
  const [px, py] = await pagePoint(page, x, y);
  await page.mouse.click(px, py);
}
async function tapDesktop(page, x, y) {
  const [px, py] = await pagePoint(page, x, y);
  await page.touchscreen.tap(px, py);
}

// Debian's Chromium, headless (Playwright's own builds cannot be fetched here).
function launchChromium() {
  const { chromium } = require('playwright-core');
  return chromium.launch({ executablePath: execSync('command -v chromium').toString().trim(), args: ['--no-sandbox'] });
}

// Before the page's own script: one gamepad in the standard mapping, which the test plugs in
// and presses through window.testPad.
function injectTestPad() {
  const pad = { index: 0, id: 'test pad', connected: false, mapping: 'standard', axes: [0, 0, 0, 0],
                buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })), timestamp: 0 };
  navigator.getGamepads = () => [pad.connected ? pad : null, null, null, null];
  window.testPad = {
    plug() { pad.connected = true; const e = new Event('gamepadconnected'); e.gamepad = pad; window.dispatchEvent(e); },
    button(i, down) { pad.buttons[i] = { pressed: down, value: down ? 1 : 0 }; },
    unplug() { pad.connected = false; window.dispatchEvent(new Event('gamepaddisconnected')); },
  };
}

// A page the size the tests place their clicks by (or as `options` say: another viewport, a
// phone's pixel ratio and touch), with its script errors gathered and, where given, a script
// that runs before the page's own. `options.testPad`: the page gets the test's gamepad
// (injectTestPad) before its own script.
async function openPage(browser, initScript, options = {}) {
  const { testPad, ...context } = options;
  const page = await browser.newPage(Object.assign({ viewport: { width: 1100, height: 820 } }, context));
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  if (testPad) await page.addInitScript(injectTestPad);
  if (initScript) await page.addInitScript(initScript);
  return { page, errors };
}

module.exports = { contentTypes, serve, litPixels, pagePoint, clickDesktop, tapDesktop, launchChromium, openPage };
