// The page's own keys in Debian's Chromium, headless: the keys the browser keeps, a game reached
// with the keyboard alone (F1 and Esc to the help screen and back, Tab's focus mark, Return, 2),
// mute with its note and no sound, pause and resume by P, by leaving the page and by Return
// (the falling objects stand and fall again, measured by their places), and full screen by F11
// and Alt+Return.
//   node keys_test.js SITE_DIR
'use strict';
const path = require('path');
const {
  TITLE, HELP, GAME, NAVY, FRAME_GREY, TEAL, GAME_SOUND, check, finish, checkNoScriptErrors, waitFor, waitForPixel,
  instrument, noteAsks, openSite, START_BUTTON, PLAYER_QUESTION, START_PICTURE, shows,
  answerBox,
} = require('./desktop_page');

const site = path.resolve(process.argv[2] || 'build-web/site');
const FIELD = { x: GAME.clientX, y: GAME.clientY + 40, w: 420, h: 340 };  // above the rockets' row

// Reads a desktop box in the page, in the part of the desktop its last frame showed (the whole
// desktop, or in full screen the window in front alone); `f(rgb, x, y)` is called for each of
// its pixels, in desktop pixels relative to the box, and the page returns what `done()` gives.
async function scan(page, x, y, w, h, body) {
  return page.evaluate(([bx, by, bw, bh, src]) => {
    const c = document.getElementById('desktop');
    const v = window.zelmoraPage.view() || { sourceX: 0, sourceY: 0, scale: c.width / 1024 };
    const s = v.scale;
    const d = c.getContext('2d').getImageData((bx - v.sourceX) * s, (by - v.sourceY) * s, bw * s, bh * s).data;
    const run = new Function('w', 'h', src);
    const { f, done } = run(bw, bh);
    for (let j = 0; j < bh; j++) {
      for (let i = 0; i < bw; i++) {
        const p = ((j * s) * bw * s + i * s) * 4;
        f(d[p], d[p + 1], d[p + 2], i, j);
      }
    }
    return done();
  }, [x, y, w, h, body]);
}
async function whiteCount(page, x, y, w, h) {
  return scan(page, x, y, w, h,
              'let n = 0; return { f: (r, g, b) => { if (r === 255 && g === 255 && b === 255) n++; }, done: () => n };');
}
// Keeps a box's pixels in the page under `name`.
async function snapshot(page, name, x, y, w, h) {
  return scan(page, x, y, w, h, `const a = []; window.snaps = window.snaps || {};
    return { f: (r, g, b) => a.push(r, g, b), done: () => { window.snaps[${JSON.stringify(name)}] = a; return a.length; } };`);
}
// What differs in the box from the snapshot: how many pixels, how many of them pure black or
// white, and the columns they span.
async function changes(page, name, x, y, w, h) {
  return scan(page, x, y, w, h, `const a = window.snaps[${JSON.stringify(name)}];
    const out = { count: 0, blackOrWhite: 0, left: w, right: -1 }; let k = 0;
    return { f: (r, g, b, i) => {
      if (r !== a[k] || g !== a[k + 1] || b !== a[k + 2]) {
        out.count++;
        if ((r === 0 && g === 0 && b === 0) || (r === 255 && g === 255 && b === 255)) out.blackOrWhite++;
        out.left = Math.min(out.left, i); out.right = Math.max(out.right, i);
      }
      k += 3;
    }, done: () => out };`);
}
// Where the falling objects are: the lit pixels of the playfield above the rockets, as one
// number. Under the pause overlay's shade it differs, but stands while the game stands.
async function fieldPrint(page) {
  return scan(page, FIELD.x, FIELD.y, FIELD.w, FIELD.h, `let lit = 0, hash = 0;
    return { f: (r, g, b, i, j) => { if (r | g | b) { lit++; hash = (hash * 31 + j * w + i) | 0; } },
             done: () => lit + ':' + hash };`);
}
// The paused game shows PAUSE and the key list in white over the darkened game.
const overlayShown = async page => (await whiteCount(page, GAME.clientX, GAME.clientY + 150, GAME.w, 200)) > 300;

// A pad's button pressed and let go; the page reads the pad once a frame, so each state stands
// for two frames.
const PAD_START = 9, PAD_BACK = 8, PAD_UP = 12, PAD_DOWN = 13;
async function padPress(page, button) {
  const frames = () => page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  await page.evaluate(b => window.testPad.button(b, true), button);
  await frames();
  await page.evaluate(b => window.testPad.button(b, false), button);
  await frames();
}
const gameSounds = async page => page.evaluate(s => window.soundsStarted.filter(x => x === s).length, GAME_SOUND);

(async () => {
  const { server, browser, page, errors } = await openSite(site, instrument, { testPad: true });
  try {
    await waitFor('the opening note asks for a click or a key', () => noteAsks(page));
    await page.keyboard.press('Space');
    await waitForPixel(page, TITLE.frameX + 300, TITLE.frameY + 8, NAVY, 'the title window shows');

    // Which key-downs the page takes (it cancels them) and which it leaves to the browser.
    const kept = await page.evaluate(() => {
      const keys = {
        'Ctrl+R': { code: 'KeyR', key: 'r', ctrlKey: true }, 'F5': { code: 'F5', key: 'F5' },
        'Ctrl+T': { code: 'KeyT', key: 't', ctrlKey: true }, 'Ctrl+D': { code: 'KeyD', key: 'd', ctrlKey: true },
        'Ctrl+ArrowRight': { code: 'ArrowRight', key: 'ArrowRight', ctrlKey: true }, 'A': { code: 'KeyA', key: 'a' },
      };
      const out = {};
      for (const [name, init] of Object.entries(keys)) {
        const taken = !window.dispatchEvent(new KeyboardEvent('keydown', Object.assign({ cancelable: true }, init)));
        window.dispatchEvent(new KeyboardEvent('keyup', init));
        out[name] = taken ? 'game' : 'browser';
      }
      return out;
    });
    const wantKept = { 'Ctrl+R': 'browser', 'F5': 'browser', 'Ctrl+T': 'browser', 'Ctrl+D': 'game',
                       'Ctrl+ArrowRight': 'game', 'A': 'game' };
    check(JSON.stringify(kept) === JSON.stringify(wantKept),
          'reload and Ctrl\'s shortcuts stay the browser\'s, the players\' keys the game\'s: ' + JSON.stringify(kept));

    // Keys only: F1 opens the help screen once the title shows its buttons, Tab marks a control
    // there with a dotted frame of black and white, Esc closes it.
    await waitFor('the title shows its start button', () => shows(page, START_BUTTON));
    await page.keyboard.press('F1');
    await waitForPixel(page, HELP.frameX + 1, 300, FRAME_GREY, 'F1 opens the help window');
    await snapshot(page, 'help', HELP.clientX, HELP.clientY, HELP.w, HELP.h);
    await page.keyboard.press('Tab');
    let mark = null;
    await waitFor('Tab draws the focus mark on the help screen', async () => {
      mark = await changes(page, 'help', HELP.clientX, HELP.clientY, HELP.w, HELP.h);
      return mark.count > 20;
    }, async () => JSON.stringify(mark));
    check(mark && mark.blackOrWhite === mark.count, 'the mark is black and white only: ' + JSON.stringify(mark));
    await page.keyboard.press('Escape');
    await waitForPixel(page, HELP.frameX + 1, 300, TEAL, 'Esc closes the help window');

    // A pad moves around the screens as on the desktop: the d-pad's down and up move the focus
    // mark, Start presses the marked control, Back goes back from the help screen.
    await page.evaluate(() => window.testPad.plug());
    await page.keyboard.press('F1');
    await waitForPixel(page, HELP.frameX + 1, 300, FRAME_GREY, 'F1 opens the help window again');
    await snapshot(page, 'help', HELP.clientX, HELP.clientY, HELP.w, HELP.h);
    await padPress(page, PAD_DOWN);
    let padMark = null;
    await waitFor('the pad\'s d-pad down draws the focus mark on the help screen', async () => {
      padMark = await changes(page, 'help', HELP.clientX, HELP.clientY, HELP.w, HELP.h);
      return padMark.count > 20;
    }, async () => JSON.stringify(padMark));
    // The back button is the fourth in reading order: three more down, one up and down again.
    for (const b of [PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_UP, PAD_DOWN]) await padPress(page, b);
    await padPress(page, PAD_START);
    await waitForPixel(page, HELP.frameX + 1, 300, TEAL, 'the pad\'s Start presses the marked button: the help window closes');
    await page.keyboard.press('F1');
    await waitForPixel(page, HELP.frameX + 1, 300, FRAME_GREY, 'F1 opens the help window once more');
    await padPress(page, PAD_BACK);
    await waitForPixel(page, HELP.frameX + 1, 300, TEAL, 'the pad\'s Back closes the help window');

    // Return presses the start button (nothing marked), the game asks for the player count.
    await page.keyboard.press('Enter');
    await waitForPixel(page, GAME.frameX + 300, GAME.frameY + 8, NAVY, 'Return opens the game window');
    await waitFor('the game asks how many players', () => shows(page, PLAYER_QUESTION));

    // M: the note at the window's top; the sound the player count plays stays silent.
    const TOP = [GAME.clientX, GAME.clientY, GAME.w, 50];
    const noteShown = async () => (await changes(page, 'top', ...TOP)).count > 20;
    await snapshot(page, 'top', ...TOP);
    await page.keyboard.press('m');
    await waitFor('M shows its note at the window\'s top', noteShown);
    const off = await changes(page, 'top', ...TOP);
    await waitFor('the note goes by itself', async () => !(await noteShown()));
    const soundsBefore = await gameSounds(page);
    await page.keyboard.press('2');
    await waitFor('2 chooses two players: the start picture shows', () => shows(page, START_PICTURE));
    check((await gameSounds(page)) === soundsBefore, 'muted, the player count plays no sound');
    await snapshot(page, 'top', ...TOP);
    await page.keyboard.press('m');
    await waitFor('M again shows its note', noteShown);
    const on = await changes(page, 'top', ...TOP);
    const offWidth = off.right - off.left, onWidth = on.right - on.left;
    check(offWidth > onWidth && onWidth > 20, `"Ton aus" is wider than "Ton an" (${offWidth} and ${onWidth} pixels)`);
    // Both centred on the window.
    check(Math.abs((off.left + off.right) - GAME.w) <= 4 && Math.abs((on.left + on.right) - GAME.w) <= 4,
          `the notes are centred: ${off.left}..${off.right}, ${on.left}..${on.right} in ${GAME.w}`);

    // A crash message may come at any moment of play: answered wherever it is met.
    const answerOpenBox = async () => {
      if (!(await page.isVisible('#box'))) return false;
      await answerBox(page);
      return true;
    };
    // Return presses the start picture; the objects fall.
    await page.keyboard.press('Enter');
    let print = await fieldPrint(page), moveMs = 0;
    await waitFor('the objects fall once the level runs', async () => {
      await answerOpenBox();
      const now = await fieldPrint(page);
      if (now === print || now.startsWith('0:')) { print = now; return false; }
      const t0 = Date.now();
      while (!(await answerOpenBox()) && (await fieldPrint(page)) === now && Date.now() - t0 < 10000) {
        await new Promise(r => setTimeout(r, 20));
      }
      moveMs = Date.now() - t0;
      return true;
    });

    // Pauses by `how`, and checks that the objects stand still for several of their steps.
    const pauseAndHold = async (what, how) => {
      await how();
      const ok = await waitFor(what + ': the pause overlay shows', async () => {
        if (await answerOpenBox()) { await how(); return false; }
        return overlayShown(page);
      });
      if (!ok) return;
      const held = await fieldPrint(page);
      const watchMs = Math.max(1500, 5 * moveMs);
      const t0 = Date.now();
      let moved = null;
      while (Date.now() - t0 < watchMs && moved === null) {
        const now = await fieldPrint(page);
        if (now !== held) moved = now;
        await new Promise(r => setTimeout(r, 50));
      }
      check(moved === null && !(await page.isVisible('#box')),
            `${what}: the objects stand for ${watchMs} ms` + (moved ? ` (moved from ${held} to ${moved})` : ''));
    };
    const resumeAndFall = async (what, how) => {
      const held = await fieldPrint(page);
      await how();
      await waitFor(what + ': the overlay goes and the objects fall again', async () => {
        await answerOpenBox();
        return !(await overlayShown(page)) && (await fieldPrint(page)) !== held;
      });
    };
    await pauseAndHold('P', () => page.keyboard.press('p'));
    // Keys and clicks of the game are dropped while paused; full screen still acts.
    await page.keyboard.press('F11');
    await waitFor('F11 while paused: full screen', async () => page.evaluate(() => document.fullscreenElement !== null));
    await page.keyboard.press('F11');
    await waitFor('F11 again: back from full screen', async () => page.evaluate(() => document.fullscreenElement === null));
    check(await overlayShown(page), 'still paused after full screen');
    await resumeAndFall('P again', () => page.keyboard.press('p'));

    await pauseAndHold('the page loses the keyboard', () => page.evaluate(() => window.dispatchEvent(new Event('blur'))));
    await resumeAndFall('Return', () => page.keyboard.press('Enter'));
    await pauseAndHold('the page is hidden', () => page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      delete document.visibilityState;
    }));
    await resumeAndFall('Pause key', () => page.keyboard.press('Pause'));
    await pauseAndHold('P before the pad', () => page.keyboard.press('p'));
    await resumeAndFall('a pad\'s Start', () => padPress(page, PAD_START));

    // Alt+Return toggles full screen while playing too.
    await page.keyboard.press('Alt+Enter');
    await waitFor('Alt+Return: full screen', async () => page.evaluate(() => document.fullscreenElement !== null));
    await page.keyboard.press('Alt+Enter');
    await waitFor('Alt+Return again: back', async () => page.evaluate(() => document.fullscreenElement === null));
    checkNoScriptErrors(errors);
  } finally {
    await browser.close();
    server.close();
  }
  finish('keys test');
})().catch(e => { console.error(e); process.exit(1); });
