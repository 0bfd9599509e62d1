// The page on a touch screen, in Debian's Chromium with a phone's and a tablet's profile: a whole
// one-player session by touch alone (the gesture, the title, the start, the player count, the
// start picture, steering with a held control, steering and firing with two fingers at once, a
// crash message answered by a tap, pause and resume by the on-screen control, the device turned,
// the results), the controls beside or below the window and only on the game's screen; on a
// tablet held sideways both players' controls, both rockets steered at once.
//   node touch_test.js SITE_DIR [SCREENSHOT_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const {
  GAME, check, finish, checkNoScriptErrors, waitFor, litPixels, rocketEdges, shows, pagePoint, serve, pageUrl,
  noteAsks, launchChromium, openPage, START_BUTTON, PLAYER_QUESTION, START_PICTURE,
} = require('./desktop_page');

const site = path.resolve(process.argv[2] || 'build-web/site');
const shots = process.argv[3] || null;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const TABLET = { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const GAME_FRAME = { x: GAME.frameX, y: GAME.frameY, w: 516, h: 524 };

async function screenshot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, 'touch-' + name + '.png') });
}

// Before the page's own script: every key and pointer press the page gets is noted by kind, so
// that the session shows it went by touch alone.
function notePresses() {
  window.presses = [];
  window.addEventListener('keydown', e => window.presses.push('key ' + e.key), true);
  window.addEventListener('pointerdown', e => window.presses.push(e.pointerType), true);
}

// Fingers on the screen through the browser's touch input (CSS pixels): each change sends the
// fingers that are down now; one no longer listed is lifted.
class Fingers {
  constructor(cdp) { this.cdp = cdp; this.down = new Map(); this.nextId = 1; }
  async send(type) {
    const touchPoints = Array.from(this.down, ([id, [x, y]]) => ({ x, y, id }));
    await this.cdp.send('Input.dispatchTouchEvent', { type: touchPoints.length ? type : 'touchEnd', touchPoints });
  }
  async press(point) { const id = this.nextId++; this.down.set(id, point); await this.send('touchStart'); return id; }
  async lift(id) { this.down.delete(id); await this.send('touchMove'); }
  async liftAll() { this.down.clear(); await this.send('touchEnd'); }
  async tap(point) { await this.lift(await this.press(point)); }
}

// The middle of an on-screen control, and the boxes of those shown.
async function controlPoint(page, name) {
  return page.evaluate(n => {
    const b = document.querySelector(`[data-control=${n}]`).getBoundingClientRect();
    return [b.x + b.width / 2, b.y + b.height / 2];
  }, name);
}
async function shownControls(page) {
  return page.evaluate(() => {
    if (document.getElementById('touch').hidden) return [];
    return Array.from(document.querySelectorAll('.touch-control'))
      .filter(b => b.style.display !== 'none')
      .map(b => { const r = b.getBoundingClientRect(); return { name: b.dataset.control, x: r.x, y: r.y, w: r.width, h: r.height }; });
  });
}
// The game window's frame on the page, in CSS pixels.
async function windowBox(page, f) {
  const [x0, y0] = await pagePoint(page, f.x, f.y);
  const [x1, y1] = await pagePoint(page, f.x + f.w - 1, f.y + f.h - 1);
  return { x: x0, y: y0, w: x1 - x0, h: y1 - y0 };
}
const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

// Where the game window and the controls stand: the window inside the viewport, the page not
// scrolled, each control inside the viewport and clear of the window.
async function checkLayout(page, what, wanted) {
  const vp = page.viewportSize();
  const win = await windowBox(page, GAME_FRAME);
  check(win.x >= -1 && win.y >= -1 && win.x + win.w <= vp.width + 1 && win.y + win.h <= vp.height + 1,
        `${what}: the game window wholly inside the viewport (${JSON.stringify(win)})`);
  const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
  check(scroll[0] <= scroll[1], `${what}: no horizontal scroll (${scroll})`);
  const controls = await shownControls(page);
  const names = controls.map(c => c.name).sort().join(',');
  check(names === wanted.slice().sort().join(','), `${what}: the controls ${wanted.join(', ')} show (${names})`);
  const astray = controls.filter(c => overlaps(c, win) || c.x < 0 || c.y < 0 || c.x + c.w > vp.width || c.y + c.h > vp.height);
  check(astray.length === 0, `${what}: each control inside the viewport and clear of the window ${JSON.stringify(astray)}`);
}

// Waits until the held controls have moved each rocket the way given (-1 left, +1 right, 0 not
// watched) by 40 pixels; a crash message on the way is answered by a tap, and the fingers are put
// back. The way each has gone is kept across a message: rockets that reached the wall stay there.
async function steer(page, fingers, what, holds, ways) {
  let ids = [];
  const hold = async () => { ids = []; for (const name of holds) ids.push(await fingers.press(await controlPoint(page, name))); };
  await hold();
  let before = await rocketEdges(page);
  const gone = ways.map(() => 0);
  const measure = now => {
    if (before.length !== ways.length || now.length !== ways.length) return;
    ways.forEach((w, i) => { if (w) gone[i] = Math.max(gone[i], w * (now[i] - before[i])); });
  };
  const ok = await waitFor(what, async () => {
    if (await page.isVisible('#box')) {
      await fingers.liftAll();
      await fingers.tap(await boxOk(page));
      measure(await rocketEdges(page));
      before = await rocketEdges(page);
      await hold();
      return false;
    }
    const now = await rocketEdges(page);
    if (before.length !== ways.length) { before = now; return false; }
    measure(now);
    return ways.every((w, i) => !w || gone[i] >= 40);
  }, async () => `rockets at ${await rocketEdges(page)}, before at ${before}, gone ${gone}`);
  return { ok, release: () => fingers.liftAll() };
}
async function boxOk(page) {
  const b = await page.locator('#box-ok').boundingBox();
  return [b.x + b.width / 2, b.y + b.height / 2];
}

// A shot rising over the rocket: in the playfield's column over the rocket (the rocket row's lit
// pixels start some way into it), the top of the lit run nearest above the rocket, looked at in
// the page frame after frame for a while; rising when three looks in a row find it higher each
// time (falling objects only go down).
async function shotRises(page) {
  const edge = (await rocketEdges(page))[0];
  if (edge === undefined) return false;
  // Within the playfield: its wall on the right is lit from top to bottom.
  const x0 = Math.max(0, edge - 6), x1 = Math.min(416, edge + 22);
  return page.evaluate(([x, width, yTop, yBottom]) => new Promise(resolve => {
    const c = document.getElementById('desktop');
    const tops = [];
    const look = () => {
      const v = window.zelmoraPage.view() || { sourceX: 0, sourceY: 0, scale: c.width / 1024 };
      const s = v.scale, w = Math.round(width * s);
      const d = c.getContext('2d').getImageData((x - v.sourceX) * s, (yTop - v.sourceY) * s, w, (yBottom - yTop) * s).data;
      const rowLit = y => {
        for (let i = 0; i < w; i++) {
          const p = (Math.floor((y - yTop) * s) * w + i) * 4;
          if (d[p] | d[p + 1] | d[p + 2]) return true;
        }
        return false;
      };
      let top = null;
      for (let y = yBottom - 1; y >= yTop; y--) {
        if (rowLit(y)) top = y; else if (top !== null) break;
      }
      if (top !== tops[tops.length - 1]) tops.push(top);
      const n = tops.length;
      if (n >= 3 && tops[n - 1] !== null && tops[n - 2] !== null && tops[n - 3] !== null &&
          tops[n - 1] < tops[n - 2] && tops[n - 2] < tops[n - 3]) { resolve(true); return; }
      if (tops.length > 120) { resolve(false); return; }
      requestAnimationFrame(look);
    };
    setTimeout(() => resolve(false), 3000);
    look();
  }), [GAME.clientX + x0, x1 - x0, GAME.clientY + 20, GAME.clientY + 383]);
}

// A page of the profile, its note tapped in the middle once it asks, up to the title's start
// button.
async function openByTouch(browser, server, profile, who) {
  const { page, errors } = await openPage(browser, notePresses, profile);
  const fingers = new Fingers(await page.context().newCDPSession(page));
  await page.goto(pageUrl(server));
  await waitFor(`${who}: the opening note asks`, () => noteAsks(page));
  await fingers.tap([profile.viewport.width / 2, profile.viewport.height / 2]);
  await waitFor(`${who}: the title shows its start button after a tap on the note`, () => shows(page, START_BUTTON));
  return { page, errors, fingers };
}

async function phoneSession(browser, server) {
  const { page, errors, fingers } = await openByTouch(browser, server, PHONE, 'phone');
  check((await shownControls(page)).length === 0, 'no touch control on the title screen');
  await fingers.tap(await pagePoint(page, ...START_BUTTON.click));
  await waitFor('a tap on the start button opens the game, which asks how many players', () => shows(page, PLAYER_QUESTION));
  await screenshot(page, 'phone-question');
  await checkLayout(page, 'phone upright, the question', ['links1', 'rechts1', 'feuer1']);
  await fingers.tap(await pagePoint(page, ...PLAYER_QUESTION.one));
  await waitFor('a tap chooses one player: the start picture', () => shows(page, START_PICTURE));
  await fingers.tap(await pagePoint(page, ...START_PICTURE.click));
  await waitFor('a tap on the start picture starts the level: one rocket', async () => (await rocketEdges(page)).length === 1,
                async () => 'rockets at ' + (await rocketEdges(page)));
  await waitFor('the pause control shows while the level runs',
                async () => (await shownControls(page)).some(c => c.name === 'pause'));
  await checkLayout(page, 'phone upright, in play', ['links1', 'rechts1', 'feuer1', 'pause']);
  await screenshot(page, 'phone-play');

  // Pause and resume by the on-screen control: while paused a held control moves nothing.
  // Tapped once; again only after a crash message that came first took the tap.
  let tapped = false;
  await waitFor('the pause control pauses the game', async () => {
    if (await page.isVisible('#box')) { await fingers.tap(await boxOk(page)); tapped = false; return false; }
    if (!tapped) { await fingers.tap(await controlPoint(page, 'pause')); tapped = true; }
    return (await page.textContent('[data-control=pause]')) === '▶';
  });
  await screenshot(page, 'phone-paused');
  const standing = await rocketEdges(page);
  const held = await fingers.press(await controlPoint(page, 'rechts1'));
  await page.waitForTimeout(600);
  await fingers.lift(held);
  check(JSON.stringify(await rocketEdges(page)) === JSON.stringify(standing),
        `a held control moves nothing while paused (${standing} -> ${await rocketEdges(page)})`);
  await fingers.tap(await controlPoint(page, 'pause'));
  await waitFor('the control again: the game goes on', async () => (await page.textContent('[data-control=pause]')) === 'II');

  // The device turned: the window fitted anew, the controls beside it.
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor('turned sideways: the window fits the new viewport', async () => {
    const win = await windowBox(page, GAME_FRAME);
    return win.w < 844 && win.h <= 391 && win.x > 0;
  });
  await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  await screenshot(page, 'phone-turned');
  await checkLayout(page, 'phone sideways, in play', ['links1', 'rechts1', 'feuer1', 'pause']);

  const left = await steer(page, fingers, 'sideways, a held control steers the rocket left', ['links1'], [-1]);
  await left.release();
  // Two fingers at once: steering right and firing.
  const both = await steer(page, fingers, 'two fingers at once: the rocket steers right while firing', ['rechts1', 'feuer1'], [1]);
  await waitFor('a shot rises over the rocket while the fire control is held', async () => {
    if (await page.isVisible('#box')) {
      await both.release();
      await fingers.tap(await boxOk(page));
      for (const name of ['rechts1', 'feuer1']) await fingers.press(await controlPoint(page, name));
      return false;
    }
    return shotRises(page);
  });
  await screenshot(page, 'phone-two-fingers');
  await both.release();

  // Sooner or later something gets through: the crash message, answered by a tap.
  await waitFor('a crash message opens', () => page.isVisible('#box'));
  const crash = await page.textContent('#box-text');
  check(/Level nochmal|Game Over/.test(crash), 'it is a crash message: ' + crash);
  await fingers.tap(await boxOk(page));
  await waitFor('a tap on OK answers it', async () => !(await page.isVisible('#box')));

  // To the results: every box gets its OK by a tap, until the results view's print button shows.
  const printButton = async () => (await litPixels(page, GAME.clientX + 8, GAME.clientY + 448, 121, 41)) > 3400;
  await waitFor('the results view once the game is lost, every box answered by a tap', async () => {
    if (await page.isVisible('#box')) { await fingers.tap(await boxOk(page)); return false; }
    return printButton();
  });
  await screenshot(page, 'phone-results');
  const presses = await page.evaluate(() => window.presses);
  check(presses.length > 0 && presses.every(p => p === 'touch'), `only touches reached the page (${[...new Set(presses)]})`);
  checkNoScriptErrors(errors);
  await page.close();
}

async function tabletSession(browser, server) {
  const { page, errors, fingers } = await openByTouch(browser, server, TABLET, 'tablet');
  await fingers.tap(await pagePoint(page, ...START_BUTTON.click));
  await waitFor('tablet: the player-count question', () => shows(page, PLAYER_QUESTION));
  await fingers.tap(await pagePoint(page, ...PLAYER_QUESTION.two));
  await waitFor('tablet: two players, the start picture', () => shows(page, START_PICTURE));
  await fingers.tap(await pagePoint(page, ...START_PICTURE.click));
  await waitFor('tablet: both rockets stand in their row', async () => (await rocketEdges(page)).length === 2,
                async () => 'rockets at ' + (await rocketEdges(page)));
  await checkLayout(page, 'tablet sideways, two players',
                    ['links1', 'rechts1', 'feuer1', 'links2', 'rechts2', 'feuer2', 'pause']);
  // Four hands: player 2 left (his controls on the left), player 1 right, at once.
  const p2 = await controlPoint(page, 'links2'), p1 = await controlPoint(page, 'rechts1');
  check(p2[0] < 590 && p1[0] > 590, `player 2's controls on the left, player 1's on the right (${p2[0]}, ${p1[0]})`);
  const both = await steer(page, fingers, 'tablet: both rockets steered at once, each its own way', ['links2', 'rechts1'], [-1, 1]);
  await screenshot(page, 'tablet-both');
  await both.release();
  checkNoScriptErrors(errors);
  await page.close();
}

(async () => {
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const browser = await launchChromium();
  try {
    await phoneSession(browser, server);
    await tabletSession(browser, server);
  } finally {
    await browser.close();
    server.close();
  }
  finish('touch test');
})().catch(e => { console.error(e); process.exit(1); });
