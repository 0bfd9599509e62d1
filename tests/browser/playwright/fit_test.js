// The page fitted to the screen, in Debian's Chromium, headless: on a phone (ratio 3, touch),
// upright and turned, the window in front alone, wholly inside the viewport at the largest whole
// factor of device pixels, each pixel an exact block, re-fitted when the phone turns and when the
// help screen opened and closed by taps gives the title back; in full screen on a 1920x1080
// screen the game window at 2x, pixel for pixel the 1x window doubled; and message boxes centred
// over the game's playfield at 1x and fitted. The page runs on a clock the test moves on.
//   node fit_test.js SITE_DIR [SCREENSHOT_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, litPixels, pagePoint, clickDesktop, tapDesktop, launchChromium, openPage } = require('./desktop_page');

const site = path.resolve(process.argv[2] || 'build-web/site');
const shots = process.argv[3] || null;
const DEADLINE_MS = 90000;  // per condition, in real time; a loaded machine is slow
const STEP_MS = 50;         // the page's clock moves on this much a turn while the test waits

// The windows' frames on the desktop (border 3, caption bar 20), and the game's playfield, the
// part its message boxes are centred on.
const TITLE = { x: 266, y: 122, w: 491, h: 524, clientX: 269, clientY: 145 };
const HELP = { x: 258, y: 123, w: 507, h: 522, clientX: 261, clientY: 146 };
const GAME = { x: 140, y: 40, w: 516, h: 524, clientX: 143, clientY: 63 };
const PLAYFIELD_CENTRE = [GAME.clientX + 432 / 2, GAME.clientY + 440 / 2];
const NAVY = [0, 0, 128], FRAME_GREY = [192, 192, 192];
const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

// Moves the page's clock on until the condition holds; `seen` says what was there instead.
async function until(page, what, condition, seen) {
  const deadline = Date.now() + DEADLINE_MS;
  while (Date.now() < deadline) {
    if (await condition()) { check(true, what); return true; }
    await page.clock.runFor(STEP_MS);
  }
  check(false, what + (seen ? ': ' + (await seen()) : ''));
  return false;
}
async function screenshot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name + '.png') });
}
const view = page => page.evaluate(() => window.zelmoraPage.view());
const shows = (v, frame) => v !== null && !v.wholeDesktop && v.sourceX === frame.x && v.sourceY === frame.y &&
  v.sourceW === frame.w && v.sourceH === frame.h;
async function describe(page) {
  const v = await view(page);
  const vp = page.viewportSize();
  return `viewport ${vp.width}x${vp.height}, view ${JSON.stringify(v)}`;
}

// The page as a player sees it: where the canvas lies, whether the page scrolls, and the
// canvas's own size against the CSS box it is drawn in.
async function layout(page) {
  return page.evaluate(() => {
    const c = document.getElementById('desktop');
    const r = c.getBoundingClientRect();
    const d = document.documentElement;
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, cssWidth: r.width, cssHeight: r.height,
             canvasWidth: c.width, canvasHeight: c.height, ratio: devicePixelRatio,
             innerWidth, innerHeight, scrollWidth: d.scrollWidth, scrollHeight: d.scrollHeight,
             bodyScrollWidth: document.body.scrollWidth, scrollX, scrollY };
  });
}

// Every pixel of the canvas an exact block of scale x scale device pixels, and the frame's grey
// at its right and bottom edges: the window is whole, nothing of it cut off.
async function blocksAndEdges(page, scale) {
  return page.evaluate(s => {
    const c = document.getElementById('desktop');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let broken = 0;
    for (let y = 0; y < c.height; y++) {
      for (let x = 0; x < c.width; x++) {
        const i = (y * c.width + x) * 4, j = ((y - y % s) * c.width + (x - x % s)) * 4;
        if (d[i] !== d[j] || d[i + 1] !== d[j + 1] || d[i + 2] !== d[j + 2]) broken++;
      }
    }
    const at = (x, y) => Array.from(d.slice((y * c.width + x) * 4, (y * c.width + x) * 4 + 3));
    return { broken, right: at(c.width - 1, Math.floor(c.height / 2)), bottom: at(Math.floor(c.width / 2), c.height - 1),
             caption: at(Math.floor(c.width / 2), 8 * s) };
  }, scale);
}

// The window in front alone, wholly inside the viewport and centred in it, at the largest whole
// factor of device pixels that fits, drawn as exact blocks on a canvas the browser does not scale.
async function checkFitted(page, frame, what) {
  const v = await view(page);
  const l = await layout(page);
  const ok = (cond, says) => check(cond, `${what}: ${says}`);
  ok(shows(v, frame), `the window alone is shown (${JSON.stringify(v)})`);
  if (!v) return;
  const deviceW = Math.floor(l.innerWidth * l.ratio), deviceH = Math.floor(l.innerHeight * l.ratio);
  ok(Number.isInteger(v.scale) && v.scale >= 1, `a whole factor of device pixels (${v.scale})`);
  ok((v.scale + 1) * frame.w > deviceW || (v.scale + 1) * frame.h > deviceH,
     `the largest that fits: ${v.scale + 1}x would not (${deviceW}x${deviceH} device pixels)`);
  ok(l.left >= 0 && l.top >= 0 && l.right <= l.innerWidth + 0.01 && l.bottom <= l.innerHeight + 0.01,
     `wholly inside the viewport (${l.left},${l.top} to ${l.right},${l.bottom} in ${l.innerWidth}x${l.innerHeight})`);
  ok(Math.abs(l.left - (l.innerWidth - l.right)) <= 1 && Math.abs(l.top - (l.innerHeight - l.bottom)) <= 1,
     `centred (${l.left} and ${l.innerWidth - l.right} beside it, ${l.top} and ${l.innerHeight - l.bottom} above and below)`);
  ok(l.canvasWidth === frame.w * v.scale && l.canvasHeight === frame.h * v.scale &&
     Math.abs(l.cssWidth * l.ratio - l.canvasWidth) < 0.5 && Math.abs(l.cssHeight * l.ratio - l.canvasHeight) < 0.5,
     `one canvas pixel a device pixel (${l.canvasWidth}x${l.canvasHeight} in ${l.cssWidth}x${l.cssHeight} CSS pixels)`);
  ok(l.scrollWidth <= l.innerWidth && l.bodyScrollWidth <= l.innerWidth && l.scrollHeight <= l.innerHeight &&
     l.scrollX === 0 && l.scrollY === 0, `no scrolling (scroll width ${l.scrollWidth}, height ${l.scrollHeight})`);
  const b = await blocksAndEdges(page, v.scale);
  ok(b.broken === 0, `every pixel an exact ${v.scale}x${v.scale} block (${b.broken} device pixels not)`);
  ok(b.right.join() === FRAME_GREY.join() && b.bottom.join() === FRAME_GREY.join() && b.caption.join() === NAVY.join(),
     `the frame whole: grey right ${b.right} and bottom ${b.bottom}, the caption bar ${b.caption}`);
}

// The open message box's middle on the page against the playfield's middle as the page shows it.
async function checkBoxOverPlayfield(page, what) {
  const [cx, cy] = await pagePoint(page, PLAYFIELD_CENTRE[0] - 0.5, PLAYFIELD_CENTRE[1] - 0.5);
  const r = await page.locator('#box').boundingBox();
  const bx = r.x + r.width / 2, by = r.y + r.height / 2;
  const vp = page.viewportSize();
  // Which object got through is random; every crash message ends the same way.
  const text = await page.textContent('#box-text');
  check(text.endsWith('und das heißt die Level nochmal'), `${what}: a crash message: ${text}`);
  check(Math.abs(bx - cx) <= 3 && Math.abs(by - cy) <= 3,
        `${what}: the box's middle ${bx.toFixed(1)},${by.toFixed(1)} on the playfield's ${cx.toFixed(1)},${cy.toFixed(1)}`);
  check(r.x >= 0 && r.y >= 0 && r.x + r.width <= vp.width && r.y + r.height <= vp.height,
        `${what}: the box inside the viewport (${r.x},${r.y} ${r.width}x${r.height})`);
}

// The page opened on its own clock; the program started by a tap or a key.
async function startPage(browser, url, options, gesture) {
  const { page, errors } = await openPage(browser, null, options);
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(url);
  await until(page, 'the note asks for a gesture', async () =>
    (await page.textContent('#note-text')).includes('Zum Starten'));
  await gesture(page);
  await until(page, 'the title window shows', async () => {
    const v = await view(page);
    return v !== null && v.sourceW === (v.wholeDesktop ? 1024 : TITLE.w);
  }, () => describe(page));
  return { page, errors };
}
// The title's start and help buttons come with its fourth tick (8 s).
async function untilButtons(page) {
  await until(page, 'the title shows its buttons', async () =>
    (await litPixels(page, TITLE.clientX + 168, TITLE.clientY + 432, 190, 63)) > 1000);
}
// From the game's player-count question into a one-player level, then until a message box.
async function playUntilBox(page, press) {
  await press(GAME.clientX + 126, GAME.clientY + 175);  // one player
  await until(page, 'the start picture shows', async () =>
    (await litPixels(page, GAME.clientX + 112, GAME.clientY + 336, 249, 85)) > 1000);
  await press(GAME.clientX + 236, GAME.clientY + 378);
  // The rocket stands still: sooner or later something gets through.
  await until(page, 'a message box opens in the level', async () => page.isVisible('#box'));
}

// The viewport's new size, and the window centred in it again.
async function turn(page, w, h, what) {
  await page.setViewportSize({ width: w, height: h });
  await until(page, `${what}: re-fitted`, async () => {
    const l = await layout(page);
    return l.innerWidth === w && l.innerHeight === h && l.right <= w && l.bottom <= h &&
      Math.abs(l.left - (w - l.right)) <= 1 && Math.abs(l.top - (h - l.bottom)) <= 1;
  }, () => describe(page));
}

async function phone(browser, url) {
  const { page, errors } = await startPage(browser, url, Object.assign({ viewport: { width: 390, height: 844 } }, PHONE),
                                           p => p.touchscreen.tap(195, 422));
  // No zooming, scrolling, selecting or long-press menu over the game.
  const guards = await page.evaluate(() => {
    const c = document.getElementById('desktop');
    const style = getComputedStyle(c), body = getComputedStyle(document.body);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    c.dispatchEvent(menu);
    return { meta: document.querySelector('meta[name=viewport]').content, touch: style.touchAction,
             bodyTouch: body.touchAction, select: body.userSelect, overscroll: body.overscrollBehaviorY,
             menuRefused: menu.defaultPrevented, callout: body.webkitTouchCallout };
  });
  check(/user-scalable=no/.test(guards.meta) && /maximum-scale=1/.test(guards.meta), 'the page cannot be zoomed: ' + guards.meta);
  check(guards.touch === 'none' && guards.bodyTouch === 'none', 'touches neither pan nor zoom the page');
  check(guards.select === 'none' && guards.overscroll === 'none', `no selection, no overscroll (${guards.select}, ${guards.overscroll})`);
  check(guards.menuRefused, 'no context menu over the game');
  await page.clock.runFor(STEP_MS);

  await checkFitted(page, TITLE, 'phone upright, the title');
  // The title's whole story, one line each 800 ms after its buttons: its longest lines whole.
  await untilButtons(page);
  await page.clock.runFor(8000);
  await page.evaluate(() => window.Module.ccall('zelmora_paint', null, [], []));
  await screenshot(page, 'phone-upright-title');
  // The phone turned, and back.
  for (const [w, h, how] of [[844, 390, 'turned'], [390, 844, 'upright again']]) {
    await turn(page, w, h, `phone ${how}`);
    await checkFitted(page, TITLE, `phone ${how}, the title`);
    await screenshot(page, `phone-${w}x${h}-title`);
  }

  // The help screen by a tap on the title's help button, and back by a tap on its own button:
  // the title comes forward again, fitted.
  await tapDesktop(page, TITLE.clientX + 24, TITLE.clientY + 472);
  await until(page, 'a tap opens the help screen, shown alone', async () => shows(await view(page), HELP),
              () => describe(page));
  await checkFitted(page, HELP, 'phone upright, the help screen');
  await screenshot(page, 'phone-help');
  await tapDesktop(page, HELP.clientX + 448, HELP.clientY + 136);
  await until(page, 'a tap on "Zurück" gives the title back', async () => shows(await view(page), TITLE),
              () => describe(page));
  await checkFitted(page, TITLE, 'phone upright, the title again');

  // The game in landscape, fitted, and its message box over the playfield.
  await turn(page, 844, 390, 'phone turned');
  await tapDesktop(page, TITLE.clientX + 260, TITLE.clientY + 460);
  await until(page, 'a tap on the start button opens the game, shown alone', async () => shows(await view(page), GAME),
              () => describe(page));
  await until(page, 'the game asks how many players', async () =>
    (await litPixels(page, GAME.clientX + 208, GAME.clientY + 224, 172, 63)) > 1000);
  await checkFitted(page, GAME, 'phone turned, the game');
  await screenshot(page, 'phone-turned-game');
  await playUntilBox(page, (x, y) => tapDesktop(page, x, y));
  await checkBoxOverPlayfield(page, 'phone turned');
  await screenshot(page, 'phone-turned-box');
  await page.tap('#box-ok');
  await until(page, 'a tap on OK closes the box', async () => !(await page.isVisible('#box')));
  check(errors.length === 0, 'no script errors on the phone: ' + errors.join('; '));
  await page.close();
}

async function fullScreen(browser, url) {
  const { page, errors } = await startPage(browser, url, { viewport: { width: 1920, height: 1080 } },
                                           p => p.keyboard.press('Space'));
  await untilButtons(page);
  await clickDesktop(page, TITLE.clientX + 260, TITLE.clientY + 460);
  await until(page, 'the game asks how many players', async () =>
    (await litPixels(page, GAME.clientX + 208, GAME.clientY + 224, 172, 63)) > 1000);
  let v = await view(page);
  check(v.wholeDesktop && v.scale === 1, `1920x1080, not full screen: the whole desktop at 1x (${JSON.stringify(v)})`);
  const readFrame = () => page.evaluate(([x, y, w, h]) =>
    Array.from(document.getElementById('desktop').getContext('2d').getImageData(x, y, w, h).data), [GAME.x, GAME.y, GAME.w, GAME.h]);
  await page.evaluate(() => window.Module.ccall('zelmora_paint', null, [], []));
  const one = await readFrame();
  await screenshot(page, 'desk-1920-game');

  await page.keyboard.press('F11');
  await until(page, 'F11: full screen, the game window alone', async () =>
    (await page.evaluate(() => document.fullscreenElement !== null)) && shows(await view(page), GAME),
    () => describe(page));
  await checkFitted(page, GAME, 'full screen 1920x1080, the game');
  v = await view(page);
  check(v.scale === 2, `full screen 1920x1080: the game window at 2x (${v.scale})`);
  await page.evaluate(() => window.Module.ccall('zelmora_paint', null, [], []));
  const two = await page.evaluate(() => {
    const c = document.getElementById('desktop');
    return { w: c.width, h: c.height, d: Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data) };
  });
  let differing = 0;
  if (two.w === 2 * GAME.w && two.h === 2 * GAME.h) {
    for (let y = 0; y < two.h; y++) {
      for (let x = 0; x < two.w; x++) {
        const i = (y * two.w + x) * 4, j = ((y >> 1) * GAME.w + (x >> 1)) * 4;
        if (two.d[i] !== one[j] || two.d[i + 1] !== one[j + 1] || two.d[i + 2] !== one[j + 2]) differing++;
      }
    }
  }
  check(two.w === 2 * GAME.w && two.h === 2 * GAME.h && differing === 0,
        `at 2x pixel for pixel the 1x window doubled (${two.w}x${two.h}, ${differing} device pixels differ)`);
  await screenshot(page, 'full-screen-game');

  // A message box in full screen, then another at 1x once back: both over the playfield.
  await playUntilBox(page, (x, y) => clickDesktop(page, x, y));
  await checkBoxOverPlayfield(page, 'full screen, 2x');
  await screenshot(page, 'full-screen-box');
  await page.click('#box-ok');
  await until(page, 'OK closes the box', async () => !(await page.isVisible('#box')));
  await page.keyboard.press('F11');
  await until(page, 'F11 again: the whole desktop at 1x', async () => {
    const w = await view(page);
    return (await page.evaluate(() => document.fullscreenElement === null)) && w.wholeDesktop && w.scale === 1;
  }, () => describe(page));
  await until(page, 'the next message box opens', async () => page.isVisible('#box'));
  await checkBoxOverPlayfield(page, 'the whole desktop, 1x');
  await screenshot(page, 'desk-1920-box');
  await page.click('#box-ok');
  check(errors.length === 0, 'no script errors in full screen: ' + errors.join('; '));
  await page.close();
}

(async () => {
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await launchChromium();
  try {
    await phone(browser, url);
    await fullScreen(browser, url);
  } catch (e) {
    check(false, 'the test ran to its end: ' + e.stack);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures === 0 ? 'all checks passed' : `${failures} checks failed`);
  process.exit(failures === 0 ? 0 : 1);
})();
