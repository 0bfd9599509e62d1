// The browser edition's figures, in Debian's Chromium, headless, on this machine's loopback:
//   node web_figures.js SITE_DIR OUT_DIR
// prints `figure` lines for what it measures itself and leaves the key-to-paint samples (one
// a line, ms) in OUT_DIR/web-key-to-paint for the statistics program. Says on stderr what it
// could not measure and exits 1 then.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');
const {
  DEADLINE_MS, poll, clickDesktop, contentTypes, launchChromium, START_BUTTON, PLAYER_QUESTION,
  START_PICTURE, shows, pagePoint,
} = require('../tests/browser/playwright/desktop_page');

const site = path.resolve(process.argv[2]);
const out = path.resolve(process.argv[3]);

// Serves the folder and counts what each answer weighs compressed as a web server sends it
// (gzip at its usual level); /blank.html is an empty page for comparison. Each file is
// compressed before the first page opens, as a static host keeps its compressed copies:
// compressing the module while the page waits for it would time this server, not the page. As
// static hosts do, each answer says which copy it is (ETag) and that the browser asks again
// before using it (no-cache): a copy it still has costs an empty answer (the service worker's
// second look at the files the page has just loaded).
let sentBytes = 0;
const compressed = new Map();
function gzipped(file) {
  if (!compressed.has(file)) {
    const body = zlib.gzipSync(fs.readFileSync(file), { level: 6 });
    compressed.set(file, { body, tag: '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 32) + '"' });
  }
  return compressed.get(file);
}
function compressAll(root) {
  for (const name of fs.readdirSync(root)) {
    const file = path.join(root, name);
    if (fs.statSync(file).isFile()) gzipped(file);
  }
}
function serve(root) {
  compressAll(root);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name === '/blank.html') {
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end('<!DOCTYPE html><html><head><meta charset="utf-8"><title>-</title></head><body></body></html>');
      return;
    }
    let file = path.join(root, name);
    // A folder's address answered with its index.html, as hosts do (the worker asks by it).
    if (file.startsWith(root) && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    const { body, tag } = gzipped(file);
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' });
      res.end();
      return;
    }
    sentBytes += body.length;
    res.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream',
                         'Content-Encoding': 'gzip', 'Cache-Control': 'no-cache', ETag: tag });
    res.end(body);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// In the page, before its script: when the opening note first asks for the gesture, when the
// gesture (a key or a touch) came, when the desktop first draws a caption bar (the title's first frame), and how
// long after each key-down the next frame is done.
function instrument() {
  window.bench = { noteAsks: null, gesture: null, firstPaint: null, keyAt: null, keyToPaint: [] };
  new MutationObserver(() => {
    const text = document.getElementById('note-text');
    if (window.bench.noteAsks === null && text && text.textContent.includes('Zum Starten')) {
      window.bench.noteAsks = performance.now();
      console.log('bench: the note asks');  // reaches the driver even while the page is busy
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
  const fillRect = CanvasRenderingContext2D.prototype.fillRect;
  CanvasRenderingContext2D.prototype.fillRect = function (...args) {
    if (window.bench.firstPaint === null && this.fillStyle === '#000080') {
      window.bench.firstPaint = performance.now();
    }
    return fillRect.apply(this, args);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = callback => raf(t => {
    callback(t);
    if (window.bench.keyAt !== null) {
      window.bench.keyToPaint.push(performance.now() - window.bench.keyAt);
      window.bench.keyAt = null;
    }
  });
  window.addEventListener('keydown', e => {
    if (window.bench.gesture === null) window.bench.gesture = e.timeStamp;
    if (!e.repeat) window.bench.keyAt = e.timeStamp;
  }, true);
  // A finger on a steering control counts as a key-down does.
  document.addEventListener('touchstart', e => {
    if (e.target.closest && e.target.closest('.touch-control')) window.bench.keyAt = e.timeStamp;
  }, true);
  window.addEventListener('pointerdown', e => {
    if (window.bench.gesture === null) window.bench.gesture = e.timeStamp;
  }, true);
}

// A figure needs what it waits for: no check line, the run stops instead.
async function waitFor(what, condition) {
  if (!(await poll(condition))) throw new Error('gave up waiting for ' + what);
}
function figure(name, value, unit) { console.log(`figure ${name} ${Math.round(value * 10) / 10} ${unit}`); }
function median(values) {
  const v = values.slice().sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) >> 1] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

// Each start is timed this often in a fresh context (nothing cached), and its median taken.
const STARTS = 7;
const DESK = { viewport: { width: 1100, height: 820 } };
// A phone of today, its processor four times slower than this machine's.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// One start of the page: navigation until the note asks, and from the gesture (Space, or a tap
// on a phone) to the title's first frame. The gesture comes the moment the note asks, told by
// the page's console rather than by looking (a look waits for the page's script; the time that
// takes is the page's own). The page stays open for what follows.
async function timeStart(browser, base, options, cpuSlowdown) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  if (cpuSlowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  }
  await page.addInitScript(instrument);
  sentBytes = 0;
  const noteAsks = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('gave up waiting for the opening note')), DEADLINE_MS);
    page.on('console', m => { if (m.text() === 'bench: the note asks') { clearTimeout(timer); resolve(); } });
  });
  await page.goto(base + 'index.html');
  await noteAsks;
  if (options.hasTouch) await page.touchscreen.tap(options.viewport.width / 2, options.viewport.height / 2);
  else await page.keyboard.press('Space');
  await waitFor('the title\'s first frame', () => page.evaluate(() => window.bench.firstPaint !== null));
  // The time the note stood asking until the gesture came is the player's, not the page's:
  // left out.
  const t = await page.evaluate(() => window.bench);
  if (t.noteAsks === null || t.gesture === null || t.gesture < t.noteAsks) throw new Error('no gesture after the note');
  return { context, page, note: t.noteAsks, toPaint: t.firstPaint - t.gesture };
}

// The medians of STARTS starts; the last page is handed back open.
async function timeStarts(browser, base, options, cpuSlowdown) {
  const notes = [], toPaints = [], totals = [];
  let last = null;
  for (let i = 0; i < STARTS; i++) {
    if (last) await last.context.close();
    last = await timeStart(browser, base, options, cpuSlowdown);
    notes.push(last.note); toPaints.push(last.toPaint); totals.push(last.note + last.toPaint);
  }
  return { context: last.context, page: last.page,
           firstPaint: median(totals), note: median(notes), toPaint: median(toPaints) };
}

(async () => {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  try {
    // A blank page first, in the same browser, on both: the floor under the page's own time.
    const blankPage = async (options, cpuSlowdown) => {
      const times = [];
      for (let i = 0; i < STARTS; i++) {
        const blankContext = await browser.newContext(options);
        const blank = await blankContext.newPage();
        if (cpuSlowdown > 1) {
          await (await blankContext.newCDPSession(blank)).send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
        }
        await blank.goto(base + 'blank.html');
        times.push(await blank.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
        await blankContext.close();
      }
      return median(times);
    };
    const blankMs = await blankPage(DESK, 1), phoneBlankMs = await blankPage(PHONE, 4);

    const phone = await timeStarts(browser, base, PHONE, 4);
    await phone.context.close();
    const desk = await timeStarts(browser, base, DESK, 1);
    const { context, page } = desk;
    figure('web_first_paint_ms', desk.firstPaint, 'ms');
    figure('web_note_ready_ms', desk.note, 'ms');
    figure('web_gesture_to_paint_ms', desk.toPaint, 'ms');
    figure('web_blank_page_ms', blankMs, 'ms');
    figure('web_phone_first_paint_ms', phone.firstPaint, 'ms');
    figure('web_phone_note_ready_ms', phone.note, 'ms');
    figure('web_phone_gesture_to_paint_ms', phone.toPaint, 'ms');
    figure('web_phone_blank_page_ms', phoneBlankMs, 'ms');
    // What the last start loaded, once it has settled.
    await page.waitForLoadState('networkidle');
    // With what the service worker fetches to keep the site: counted once it has taken over.
    await waitFor('the service worker', () => page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && r.active.state === 'activated');
    }));
    figure('web_transfer_kib', sentBytes / 1024, 'KiB');

    // The game window's player-count question stands still: what the page costs then.
    await waitFor('the start button', () => shows(page, START_BUTTON));
    await clickDesktop(page, ...START_BUTTON.click);
    await waitFor('the player-count question', () => shows(page, PLAYER_QUESTION));
    await page.mouse.move(0, 0);
    await new Promise(r => setTimeout(r, 2000));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
    const wallStart = Date.now(), busyStart = await busy();
    await new Promise(r => setTimeout(r, 5000));
    figure('web_still_cpu_pct', (await busy() - busyStart) * 1000 / (Date.now() - wallStart) * 100, '%');

    // A two-player level: player 1 taps the arrow keys at random moments.
    await clickDesktop(page, ...PLAYER_QUESTION.two);
    await waitFor('the start picture', () => shows(page, START_PICTURE));
    await clickDesktop(page, ...START_PICTURE.click);
    await new Promise(r => setTimeout(r, 1000));
    await page.evaluate(() => { window.bench.keyToPaint = []; });
    for (let i = 0; i < 60; i++) {
      if (await page.isVisible('#box')) await page.click('#box-ok');
      const key = i % 2 ? 'ArrowLeft' : 'ArrowRight';
      await page.keyboard.down(key);
      await new Promise(r => setTimeout(r, 40));
      await page.keyboard.up(key);
      await new Promise(r => setTimeout(r, 80 + Math.random() * 120));
    }
    const samples = await page.evaluate(() => window.bench.keyToPaint);
    fs.writeFileSync(path.join(out, 'web-key-to-paint'), samples.map(v => v.toFixed(2)).join('\n') + '\n');
    await context.close();

    // The same on a phone by touch: a finger on player 1's steering controls at random moments,
    // to the end of the next frame drawn.
    const phoneContext = await browser.newContext(PHONE);
    const phonePage = await phoneContext.newPage();
    await phonePage.addInitScript(instrument);
    const fingers = await phoneContext.newCDPSession(phonePage);
    const touch = (type, points) => fingers.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const tap = async ([x, y]) => { await touch('touchStart', [{ x, y, id: 1 }]); await touch('touchEnd', []); };
    const tapAt = async (x, y) => tap(await pagePoint(phonePage, x, y));
    await phonePage.goto(base + 'index.html');
    await waitFor('the phone\'s note', async () =>
      (await phonePage.textContent('#note-text')).includes('Zum Starten'));
    await tap([195, 422]);
    await waitFor('the phone\'s start button', () => shows(phonePage, START_BUTTON));
    await tapAt(...START_BUTTON.click);
    await waitFor('the phone\'s player-count question', () => shows(phonePage, PLAYER_QUESTION));
    await tapAt(...PLAYER_QUESTION.one);
    await waitFor('the phone\'s start picture', () => shows(phonePage, START_PICTURE));
    await tapAt(...START_PICTURE.click);
    await new Promise(r => setTimeout(r, 1000));
    const control = name => phonePage.evaluate(n => {
      const b = document.querySelector(`[data-control=${n}]`).getBoundingClientRect();
      return [b.x + b.width / 2, b.y + b.height / 2];
    }, name);
    const steering = [await control('links1'), await control('rechts1')];
    await phonePage.evaluate(() => { window.bench.keyToPaint = []; });
    for (let i = 0; i < 60; i++) {
      if (await phonePage.isVisible('#box')) {
        const b = await phonePage.locator('#box-ok').boundingBox();
        await tap([b.x + b.width / 2, b.y + b.height / 2]);
      }
      const [x, y] = steering[i % 2];
      await touch('touchStart', [{ x, y, id: 1 }]);
      await new Promise(r => setTimeout(r, 40));
      await touch('touchEnd', []);
      await new Promise(r => setTimeout(r, 80 + Math.random() * 120));
    }
    const touchSamples = await phonePage.evaluate(() => window.bench.keyToPaint);
    fs.writeFileSync(path.join(out, 'web-touch-to-paint'), touchSamples.map(v => v.toFixed(2)).join('\n') + '\n');
  } finally {
    await browser.close();
    server.close();
  }
})().catch(e => { console.error('web figures: ' + e.message); process.exit(1); });
