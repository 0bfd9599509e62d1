// The browser edition's page in Debian's Chromium, headless: the opening note and gesture, the
// title screen and its jingle, the pointers, the help screen beside it and its access key, a
// two-player game steered with held keys and with a gamepad, and the end. What the page shows
// is read back from its canvas, in desktop pixels; what it plays, from the sounds it starts.
//   node page_test.js SITE_DIR [SCREENSHOT_DIR]
'use strict';
const path = require('path');
const {
  rocketEdges,
  TITLE, HELP, GAME, NAVY, FRAME_GREY, TEAL, check, finish, checkNoScriptErrors, waitFor, waitForPixel, litPixels,
  clickDesktop, pointerOver, TITLE_SOUND, GAME_SOUND, soundsStarted, serve, pageUrl, noteAsks, openPage, openSite,
  START_BUTTON, PLAYER_QUESTION, START_PICTURE, shows,
  answerBox,
} = require('./desktop_page');

const site = path.resolve(process.argv[2] || 'build-web/site');
const shots = process.argv[3] || null;

// A screenshot of the page, where a folder for them is given.
async function screenshot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name + '.png') });
}

// Before the page's own script: every sound made ready and every sound started is noted (its
// frames, rate and channels), and so are the pictures made (drawn into canvases of their own),
// the desktop's first frame (its first caption bar) and whether the module was compiled as it
// came in. The test's gamepad comes with the page (openPage's testPad).
function instrument() {
  window.soundsStarted = [];
  window.soundsMade = [];
  window.soundsMadeAt = [];
  window.picturesMade = 0;
  window.firstFrameAt = null;
  window.compiledStreaming = [];
  const createBuffer = AudioContext.prototype.createBuffer;
  AudioContext.prototype.createBuffer = function (channels, frames, rate) {
    window.soundsMade.push([frames, rate, channels].join('/'));
    window.soundsMadeAt.push(performance.now());
    return createBuffer.apply(this, arguments);
  };
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id !== 'desktop') window.picturesMade++;
    return putImageData.apply(this, args);
  };
  // The first frame's caption bar, drawn on the desktop canvas or on the 1x drawing the page
  // copies onto it in the same frame (pictures are put, never filled).
  const fillRect = CanvasRenderingContext2D.prototype.fillRect;
  CanvasRenderingContext2D.prototype.fillRect = function (...args) {
    if (window.firstFrameAt === null && this.fillStyle === '#000080') {
      window.firstFrameAt = performance.now();
    }
    return fillRect.apply(this, args);
  };
  const compileStreaming = WebAssembly.compileStreaming;
  WebAssembly.compileStreaming = function (response) {
    Promise.resolve(response).then(r => window.compiledStreaming.push(r.url.split('/').pop() + ' ' +
                                                                     r.headers.get('Content-Type')), () => {});
    return compileStreaming.apply(WebAssembly, arguments);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const b = this.buffer;
    window.soundsStarted.push([b.length, b.sampleRate, b.numberOfChannels].join('/'));
    return start.apply(this, args);
  };
}
async function cursor(page) { return page.evaluate(() => document.getElementById('desktop').style.cursor); }

(async () => {
  const { server, browser, page, errors } = await openSite(site, instrument, { testPad: true });
  try {

    // The note asks for a gesture; nothing runs before it.
    await waitFor('the opening note asks for a click or a key', () => noteAsks(page));
    check((await litPixels(page, TITLE.clientX, TITLE.clientY, TITLE.w, TITLE.h)) === 0, 'no title screen before the gesture');
    const compiled = await page.evaluate(() => window.compiledStreaming.slice());
    check(compiled.length === 1 && compiled[0] === 'zelmora.wasm application/wasm',
          'the module is compiled as it downloads: ' + compiled);
    // Nothing is made ready before the first frame that it does not need: no sound, no picture,
    // and none is played.
    const soundsMade = () => page.evaluate(() => window.soundsMade.slice());
    await waitFor('the canvas\'s font has come while the note waits', () =>
      page.evaluate(() => document.fonts.check('12px "Liberation Sans"') && document.fonts.check('bold 12px "Liberation Sans"')));
    check((await soundsMade()).length === 0, 'no sound made ready before the gesture: ' + (await soundsMade()));
    check((await page.evaluate(() => window.picturesMade)) === 0, 'no picture made before the gesture');
    check((await soundsStarted(page)).length === 0, 'no sound before the gesture: ' + (await soundsStarted(page)));
    check((await litPixels(page, TITLE.clientX, TITLE.clientY, TITLE.w, TITLE.h)) === 0, 'still no title screen');
    const gesture = Date.now();
    await page.keyboard.press('Space');
    await waitForPixel(page, TITLE.frameX + 300, TITLE.frameY + 8, NAVY, 'the title window with its caption bar');
    check(!(await page.isVisible('#note')), 'the note is gone after the gesture');
    await waitFor('the title jingle starts with the program', async () =>
      (await soundsStarted(page)).includes(TITLE_SOUND), async () => 'started: ' + (await soundsStarted(page)));
    // The jingle is the first sound made, after the first frame; the others follow in the
    // page's idle time, before the game needs them.
    const made = await page.evaluate(() => ({ sounds: window.soundsMade.slice(), at: window.soundsMadeAt.slice(),
                                              firstFrame: window.firstFrameAt }));
    check(made.sounds[0] === TITLE_SOUND && made.firstFrame !== null && made.at[0] >= made.firstFrame,
          `the jingle is made first, after the first frame (${made.firstFrame} ms): ` +
          made.sounds.map((s, i) => s + ' at ' + Math.round(made.at[i])).join(', '));
    await waitFor('the other sounds made ready in idle time after the first frame', async () =>
      (await soundsMade()).includes(GAME_SOUND), async () => 'made: ' + (await soundsMade()));
    check((await soundsStarted(page)).join() === TITLE_SOUND, 'none of them played: ' + (await soundsStarted(page)));

    // The start button and the help button appear at the fourth tick of the title (8 s).
    await waitFor('the title shows its start button', () => shows(page, START_BUTTON));
    // Seen no sooner than the game clock allows (a slow machine only sees it later).
    const seenAfter = Date.now() - gesture;
    check(seenAfter >= 7950, `the start button comes with the fourth tick at 8 s (seen after ${seenAfter} ms)`);
    await screenshot(page, 'title');

    // The start button's own pointer over it, the browser's elsewhere.
    await pointerOver(page, ...START_BUTTON.click);
    await waitFor('the start button shows its own pointer', async () => (await cursor(page)).startsWith('url('),
                  async () => 'cursor ' + (await cursor(page)));
    await pointerOver(page, 5, 5);
    await waitFor('the desktop shows the browser\'s pointer', async () => (await cursor(page)) === '',
                  async () => 'cursor ' + (await cursor(page)));

    // The help screen opens over the title, centred, with its own frame.
    await clickDesktop(page, TITLE.clientX + 24, TITLE.clientY + 472);
    await waitForPixel(page, HELP.frameX + 1, 300, FRAME_GREY, 'the help window opens');
    await screenshot(page, 'help');

    // Alt+Z presses its back button ("&Zurück"); the help button opens it again.
    await page.keyboard.press('Alt+z');
    await waitForPixel(page, HELP.frameX + 1, 300, TEAL, 'Alt+Z closes the help window');
    await clickDesktop(page, TITLE.clientX + 24, TITLE.clientY + 472);
    await waitForPixel(page, HELP.frameX + 1, 300, FRAME_GREY, 'the help window opens again');

    // The help window's close box closes it and the title shows again; its start button opens
    // the game.
    await clickDesktop(page, HELP.frameX + 501 + 6 - 3 - 10, TITLE.frameY + 1 + 3 + 8);
    await waitForPixel(page, HELP.frameX + 1, 300, TEAL, 'the close box closes the help window');
    await clickDesktop(page, ...START_BUTTON.click);
    await waitForPixel(page, GAME.frameX + 300, GAME.frameY + 8, NAVY, 'the game window opens at its place');
    await waitFor('the game asks how many players', () => shows(page, PLAYER_QUESTION));

    // Two players, then the start picture.
    await clickDesktop(page, ...PLAYER_QUESTION.two);
    await waitFor('the start picture shows', () => shows(page, START_PICTURE));
    await clickDesktop(page, ...START_PICTURE.click);
    await waitFor('both rockets stand in their row', async () => (await rocketEdges(page)).length === 2,
                  async () => 'groups at ' + (await rocketEdges(page)));
    await screenshot(page, 'game');

    // Both players hold their keys at once: player 2 left (A), player 1 right (arrow).
    // A crash message may come first: the program lets go of every key while it is open, so
    // after its OK the keys are pressed anew and the rockets measured again from where they
    // stand. The way each rocket has gone is kept across the message: rockets that reached the
    // walls before it cannot go on after it.
    let before = await rocketEdges(page);
    const gone = [0, 0];
    const measure = now => {
      if (before.length !== 2 || now.length !== 2) return;
      gone[0] = Math.max(gone[0], before[0] - now[0]);
      gone[1] = Math.max(gone[1], now[1] - before[1]);
    };
    await page.keyboard.down('a');
    await page.keyboard.down('ArrowRight');
    await waitFor('held keys move both rockets at once, each its own way', async () => {
      if (await page.isVisible('#box')) {
        await answerBox(page);
        await page.keyboard.up('ArrowRight');
        await page.keyboard.up('a');
        measure(await rocketEdges(page));
        before = await rocketEdges(page);
        await page.keyboard.down('a');
        await page.keyboard.down('ArrowRight');
        return false;
      }
      const now = await rocketEdges(page);
      // After an OK the level may start anew with its rockets not yet shown: measured once they are.
      if (before.length !== 2) {
        before = now;
        return false;
      }
      measure(now);
      return gone[0] >= 40 && gone[1] >= 40;
    }, async () => `groups at ${await rocketEdges(page)}, before at ${before}, gone ${gone}`);
    await page.keyboard.up('ArrowRight');
    await page.keyboard.up('a');
    await screenshot(page, 'steered');
    check((await soundsStarted(page)).includes(GAME_SOUND), 'the game plays its sound: ' + (await soundsStarted(page)));

    // A gamepad plugged in plays player 1: its d-pad left holds player 1's left key.
    await page.evaluate(() => window.testPad.plug());
    let padBefore = await rocketEdges(page);
    await page.evaluate(() => window.testPad.button(14, true));
    await waitFor('the pad\'s d-pad moves player 1\'s rocket', async () => {
      if (await page.isVisible('#box')) {
        await answerBox(page);
        await page.evaluate(() => window.testPad.button(14, false));
        // The pad is read once a frame: two frames later the release has gone in.
        await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
        padBefore = await rocketEdges(page);
        await page.evaluate(() => window.testPad.button(14, true));
        return false;
      }
      const now = await rocketEdges(page);
      if (padBefore.length !== 2) {
        padBefore = now;
        return false;
      }
      return now.length === 2 && now[1] <= padBefore[1] - 40;
    }, async () => `groups at ${await rocketEdges(page)}, before at ${padBefore}`);
    await page.evaluate(() => window.testPad.button(14, false));

    // Sooner or later a meteor gets through: the crash message waits for its OK.
    await waitFor('a crash message opens as a modal dialog', async () => page.isVisible('#box'));
    const crash = await page.textContent('#box-text');
    // Which object got through is random; every crash message ends the same way.
    check(crash.endsWith('und das heißt die Level nochmal'), 'the crash message says the level starts again: ' + crash);
    // The pad's fire button answers it, as it does a desktop message box.
    await page.evaluate(() => window.testPad.button(0, true));
    await waitFor('the pad\'s fire button closes the dialog', async () => !(await page.isVisible('#box')));
    await page.evaluate(() => window.testPad.button(0, false));
    await screenshot(page, 'after-crash');

    // The game window's close box: the credits, then the end; the page says so and offers to
    // start again. A message box that opens meanwhile is answered first.
    let closed = false;
    const endNote = async () => (await page.isVisible('#note')) &&
      (await page.textContent('#note-text')).includes('Zelmora wurde beendet.');
    await waitFor('closing the game ends the program and the page says so', async () => {
      if (await page.isVisible('#box')) { await answerBox(page); return false; }
      if (await endNote()) return true;
      if (!closed) { await clickDesktop(page, GAME.frameX + 516 - 3 - 18 + 8, GAME.frameY + 3 + 2 + 7); closed = true; }
      return false;
    }, async () => await page.textContent('#note-text'));
    await screenshot(page, 'ended');
    await page.click('#note-text button');
    await waitFor('"Neu starten" opens the page anew', () => noteAsks(page));
    checkNoScriptErrors(errors);

    // Served as another type than application/wasm, the module is compiled after its last byte:
    // the page still starts.
    const untyped = await serve(site, [], { types: { 'zelmora.wasm': 'application/octet-stream' } });
    const { page: plain } = await openPage(browser);
    await plain.goto(pageUrl(untyped));
    await waitFor('the module served as another type still starts the page', () => noteAsks(plain),
                  async () => await plain.textContent('#note-text'));
    await plain.keyboard.press('Space');
    await waitForPixel(plain, TITLE.frameX + 300, TITLE.frameY + 8, NAVY, 'and shows the title window');
    await plain.close();
    untyped.close();

    // Half served: without its WebAssembly, or without its script, the page says so in German.
    for (const gone of ['zelmora.wasm', 'zelmora.js']) {
      const half = await serve(site, [gone]);
      const broken = await browser.newPage();
      await broken.goto(pageUrl(half));
      await waitFor(`without ${gone} the page says it cannot start`, async () =>
        (await broken.textContent('#note-text')).startsWith('Zelmora kann hier nicht starten'),
        async () => await broken.textContent('#note-text'));
      await broken.close();
      half.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  finish('page test');
})().catch(e => { console.error(e); process.exit(1); });
