// What the browser tests and the browser figures share about the page: serving the site folder,
// the windows' places on the canvas desktop (1024 logical pixels wide, scaled to the page),
// reading and clicking it, the checks and the waits on a deadline, and what the page is
// instrumented with before its own script.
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

// Per condition; a loaded machine is slow, never a fixed sleep.
const DEADLINE_MS = 90000;

// Window places on the desktop, in pixels: frame border 3, caption bar 20. The title and the help
// screen are centred, the game stands at its stored place; w and h are the client areas.
const TITLE = { frameX: 266, frameY: 122, clientX: 269, clientY: 145, w: 485, h: 498 };  // frame 491 x 524
const HELP = { frameX: 258, clientX: 261, clientY: 146, w: 495, h: 496 };                // frame 501 x 522
const GAME = { frameX: 140, frameY: 40, clientX: 143, clientY: 63, w: 510, h: 498 };
const NAVY = [0, 0, 128], FRAME_GREY = [192, 192, 192], TEAL = [0, 128, 128];
// On the way into a game: boxes that stay dark until the control shows, and where it is clicked.
const START_BUTTON = { x: TITLE.clientX + 168, y: TITLE.clientY + 432, w: 190, h: 63,
                       click: [TITLE.clientX + 260, TITLE.clientY + 460] };
const PLAYER_QUESTION = { x: GAME.clientX + 208, y: GAME.clientY + 224, w: 172, h: 63,
                          one: [GAME.clientX + 126, GAME.clientY + 175], two: [GAME.clientX + 294, GAME.clientY + 255] };
const START_PICTURE = { x: GAME.clientX + 112, y: GAME.clientY + 336, w: 249, h: 85,
                        click: [GAME.clientX + 236, GAME.clientY + 378] };

// Each check prints a line; the count of failed ones decides the exit status.
let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}
// Ends the test: says under `name` (where given) whether every check passed, and exits 1 if not.
function finish(name) {
  if (name) console.log(failures === 0 ? `${name}: passed` : `${name}: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}
function checkNoScriptErrors(errors) {
  check(errors.length === 0, 'no script errors on the page' + (errors.length ? ': ' + errors.join('; ') : ''));
}

// Looks until the condition holds, at most DEADLINE_MS of real time; `pause` goes between looks
// (50 ms of real time, or a step of the page's clock where the test runs it). True if it held.
async function poll(condition, pause = () => new Promise(r => setTimeout(r, 50))) {
  const until = Date.now() + DEADLINE_MS;
  while (Date.now() < until) {
    if (await condition()) return true;
    await pause();
  }
  return false;
}
// Waits for the condition on the deadline and checks it; `seen` says what was there instead when
// it fails.
async function waitFor(what, condition, seen) {
  if (await poll(condition)) { check(true, what); return true; }
  check(false, what + (seen ? ': ' + (await seen()) : ''));
  return false;
}

// The colour of a desktop pixel as the canvas holds it, in the part of the desktop the page's
// last frame showed (before the first one, the whole desktop across the canvas).
async function pixel(page, x, y) {
  return page.evaluate(([px, py]) => {
    const c = document.getElementById('desktop');
    const v = window.zelmoraPage.view() || { sourceX: 0, sourceY: 0, scale: c.width / 1024 };
    const s = v.scale;
    return Array.from(c.getContext('2d').getImageData((px - v.sourceX) * s, (py - v.sourceY) * s, 1, 1).data.slice(0, 3));
  }, [x, y]);
}
const sameColour = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
async function waitForPixel(page, x, y, rgb, what) {
  let got;
  return waitFor(what, async () => sameColour(got = await pixel(page, x, y), rgb),
                 async () => `pixel ${x},${y} is ${got}, want ${rgb}`);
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

// The rockets' columns: the left edge of each group of lit pixels along the rocket row of the
// game window's playfield (a rocket's own dark pixels split it into runs less than 10 pixels
// apart), in the part of the desktop the page's last frame showed.
async function rocketEdges(page) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById('desktop');
    const v = window.zelmoraPage.view() || { sourceX: 0, sourceY: 0, scale: c.width / 1024 };
    const s = v.scale;
    const d = c.getContext('2d').getImageData((x - v.sourceX) * s, (y - v.sourceY) * s, 420 * s, 1).data;
    const edges = [];
    let lastLit = -100;
    for (let i = 0; i < 420; i++) {  // the playfield, left of the side panel
      const p = Math.floor(i * s) * 4;
      if ((d[p] | d[p + 1] | d[p + 2]) === 0) continue;
      if (i - lastLit >= 10) edges.push(i);
      lastLit = i;
    }
    return edges;
  }, [GAME.clientX, GAME.clientY + 384 + 16]);
}

// Where the middle of a desktop pixel lies on the page, in CSS pixels, wherever the page has
// put and scaled the desktop.
async function pagePoint(page, x, y) {
  const box = await page.locator('#desktop').boundingBox();
  const v = await page.evaluate(() => window.zelmoraPage.view());
  if (!v) return [box.x + (x + 0.5) * box.width / 1024, box.y + (y + 0.5) * box.width / 1024];
  return [(v.left + (x + 0.5 - v.sourceX) * v.scale) / v.ratio, (v.top + (y + 0.5 - v.sourceY) * v.scale) / v.ratio];
}
// Whether the control of such a box shows: more than a thousand of its pixels lit.
async function shows(page, box) { return (await litPixels(page, box.x, box.y, box.w, box.h)) > 1000; }

// A click at a desktop pixel, a tap there with a finger; the pointer moved over one.
async function clickDesktop(page, x, y) { await page.mouse.click(...(await pagePoint(page, x, y))); }
async function tapDesktop(page, x, y) { await page.touchscreen.tap(...(await pagePoint(page, x, y))); }
async function pointerOver(page, x, y) { await page.mouse.move(...(await pagePoint(page, x, y))); }

// Answers the open message box by its OK, as a click would; false when the click could not land
// (the box a poll saw open had gone meanwhile), for the poll to look again.
async function answerBox(page) {
  return page.click('#box-ok', { timeout: 5000 }).then(() => true, () => false);
}

// The page's address on a server that `serve` started.
function pageUrl(server) { return `http://127.0.0.1:${server.address().port}/index.html`; }

// The opening note asks for the gesture that starts the program.
async function noteAsks(page) {
  return (await page.textContent('#note-text')).includes('Zum Starten klicken oder eine Taste drücken');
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

// Before the page's own script: every sound made ready and every sound started is noted (its
// frames, rate and channels). Passed to the page as its source: it reaches nothing outside itself.
function instrument() {
  window.soundsStarted = [];
  window.soundsMade = [];
  const createBuffer = AudioContext.prototype.createBuffer;
  AudioContext.prototype.createBuffer = function (channels, frames, rate) {
    window.soundsMade.push([frames, rate, channels].join('/'));
    return createBuffer.apply(this, arguments);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const b = this.buffer;
    window.soundsStarted.push([b.length, b.sampleRate, b.numberOfChannels].join('/'));
    return start.apply(this, args);
  };
}
// The sounds as `instrument` notes them: frames/rate/channels.
const TITLE_SOUND = '378881/22050/2', GAME_SOUND = '30361/11025/1';
async function soundsStarted(page) { return page.evaluate(() => window.soundsStarted.slice()); }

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
// that runs before the page's own; in a context of its own, or in `options.context` (made with
// `viewport`) beside its other pages.
// `options.testPad`: the page gets the test's gamepad (injectTestPad) before its own script.
const viewport = { width: 1100, height: 820 };
async function openPage(browser, initScript, options = {}) {
  const { testPad, context, ...pageOptions } = options;
  const page = context ? await context.newPage() : await browser.newPage(Object.assign({ viewport }, pageOptions));
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  if (testPad) await page.addInitScript(injectTestPad);
  if (initScript) await page.addInitScript(initScript);
  return { page, errors };
}

// The site served, Chromium started and a page opened at the site's address (`initScript`, where
// given, run before the page's own; `options` as openPage's); the caller closes the browser and
// the server.
async function openSite(site, initScript, options = {}) {
  const server = await serve(site);
  const browser = await launchChromium();
  const { page, errors } = await openPage(browser, initScript, options);
  await page.goto(pageUrl(server));
  return { server, browser, page, errors };
}

module.exports = {
  DEADLINE_MS, TITLE, HELP, GAME, NAVY, FRAME_GREY, TEAL, START_BUTTON, PLAYER_QUESTION, START_PICTURE,
  check, finish, checkNoScriptErrors, poll, waitFor,
  answerBox, pixel, sameColour, waitForPixel, litPixels, rocketEdges, shows, pagePoint, clickDesktop, tapDesktop, pointerOver,
  instrument, TITLE_SOUND, GAME_SOUND, soundsStarted,
  contentTypes, serve, pageUrl, noteAsks, chromiumOptions, launchChromium, launchChromiumProfile, viewport, openPage,
  openSite,
};
