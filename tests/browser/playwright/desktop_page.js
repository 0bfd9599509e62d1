// What the browser tests and the browser figures share about the page: serving the site folder
// and reading and clicking the canvas desktop (1024 logical pixels wide, scaled to the page).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const { execSync } = require('child_process');

const contentTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                       '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.txt': 'text/plain',
                       '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// A static server for the folder on loopback, a folder's address answered with its index.html
// as hosts do (unless `folders` is false); `missing` names files it answers as not there (a
// site half served), `types` content types other than the usual ones, by file name.
function serve(root, missing = [], { types = {}, folders = true } = {}) {
  const server = http.createServer((req, res) => {
    let file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (folders && file.startsWith(root) && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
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

// How many pixels of a desktop box are not black.
async function litPixels(page, x, y, w, h) {
  return page.evaluate(([bx, by, bw, bh]) => {
    const c = document.getElementById('desktop');
    const s = c.width / 1024;
    const d = c.getContext('2d').getImageData(bx * s, by * s, bw * s, bh * s).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) n++;
    return n;
  }, [x, y, w, h]);
}

// A click at a desktop pixel, wherever the page has scaled the desktop to.
async function clickDesktop(page, x, y) {
  const box = await page.locator('#desktop').boundingBox();
  const s = box.width / 1024;
  await page.mouse.click(box.x + (x + 0.5) * s, box.y + (y + 0.5) * s);
}

// Debian's Chromium, headless (Playwright's own builds cannot be fetched here).
const chromiumOptions = () => ({ executablePath: execSync('command -v chromium').toString().trim(), args: ['--no-sandbox'] });
function launchChromium() {
  const { chromium } = require('playwright-core');
  return chromium.launch(chromiumOptions());
}
// The same with a profile in `dir`, as a person's browser has (not a private window: Chromium
// installs no page from one), as one context of pages the size of `viewport`.
function launchChromiumProfile(dir) {
  const { chromium } = require('playwright-core');
  return chromium.launchPersistentContext(dir, Object.assign(chromiumOptions(), { viewport }));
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

// A page the size the tests place their clicks by, with its script errors gathered and, where
// given, a script that runs before the page's own; in a context of its own, or in
// `options.context` (made with `viewport`) beside its other pages.
// `options.testPad`: the page gets the test's gamepad (injectTestPad) before its own script.
const viewport = { width: 1100, height: 820 };
async function openPage(browser, initScript, options = {}) {
  const page = options.context ? await options.context.newPage() : await browser.newPage({ viewport });
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  if (options.testPad) await page.addInitScript(injectTestPad);
  if (initScript) await page.addInitScript(initScript);
  return { page, errors };
}

module.exports = { contentTypes, serve, litPixels, clickDesktop, launchChromium, launchChromiumProfile, viewport, openPage };
