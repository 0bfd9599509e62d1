// The score sheet printed by the page beside the one the desktop program printed: a one-player
// game played in the page to its results (the page's clock run fast, a rocket standing still),
// the print button pressed, the printed page taken as PDF with print media, and both PDFs
// rasterised at 96 dpi (a window pixel to a raster pixel on both) and compared.
//   node print_test.js SITE_DIR DESKTOP_PDF OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const {
  GAME, check, finish, checkNoScriptErrors, poll, litPixels, clickDesktop, serve, pageUrl, noteAsks,
  launchChromium, openPage, START_BUTTON, PLAYER_QUESTION, START_PICTURE, shows,
  answerBox,
} = require('./desktop_page');

const site = path.resolve(process.argv[2]);
const desktopPdf = path.resolve(process.argv[3]);
const outDir = path.resolve(process.argv[4]);
const WINDOW = { w: GAME.w, h: GAME.h };  // the game window's client area: the printed sheet's size
// The sheet's own boxes, in window pixels (the sheet at 0,0). The score and the level are each
// game's own, so their boxes are compared as text only.
const SCORE = { x: 104, y: 64, w: 361, h: 65 };
const LEVEL = { x: 200, y: 136, w: 33, h: 41 };
const LOGO = { x: 288, y: 72, w: 52, h: 49 };
// The two PDFs draw text through different font engines (Qt's and Chromium's): a pixel differs
// when a channel is off by more than 64, and at most this share of the sheet (score and level
// aside) may differ. The desktop's PDF keeps the logo as a JPEG, scaled by another filter: its
// channels are off by 20 on average where the page's logo lies at the same place, by 34 when it
// lies one pixel off; this is the most allowed.
const SHEET_TOLERANCE = 0.01;
const LOGO_MEAN_TOLERANCE = 27;
// 10 mm page margins on both, at 96 dpi.
const MARGIN = Math.round(10 / 25.4 * 96);

// A PDF's first page at 96 dpi as RGB bytes (pdftoppm's binary PPM).
function raster(pdf, name) {
  const base = path.join(outDir, name);
  execFileSync('pdftoppm', ['-r', '96', '-singlefile', pdf, base]);
  const data = fs.readFileSync(base + '.ppm');
  const header = data.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  if (!header) throw new Error(`${base}.ppm is not a binary PPM`);
  return { w: +header[1], h: +header[2], rgb: data.subarray(header[0].length) };
}

// The mean difference of the channels in a window box between the two rasters.
function meanDifference(a, b, box) {
  let sum = 0;
  for (let y = box.y; y < box.y + box.h; y++) {
    for (let x = box.x; x < box.x + box.w; x++) {
      const i = ((y + MARGIN) * a.w + x + MARGIN) * 3;
      const j = ((y + MARGIN) * b.w + x + MARGIN) * 3;
      for (let c = 0; c < 3; c++) sum += Math.abs(a.rgb[i + c] - b.rgb[j + c]);
    }
  }
  return sum / (box.w * box.h * 3);
}

// How many pixels of a window box differ by more than `limit` in a channel between the two
// rasters, leaving out the boxes in `skip`.
function differing(a, b, box, limit, skip = []) {
  let n = 0;
  for (let y = box.y; y < box.y + box.h; y++) {
    for (let x = box.x; x < box.x + box.w; x++) {
      if (skip.some(s => x >= s.x && x < s.x + s.w && y >= s.y && y < s.y + s.h)) continue;
      const i = ((y + MARGIN) * a.w + x + MARGIN) * 3;
      const j = ((y + MARGIN) * b.w + x + MARGIN) * 3;
      if (Math.abs(a.rgb[i] - b.rgb[j]) > limit || Math.abs(a.rgb[i + 1] - b.rgb[j + 1]) > limit ||
          Math.abs(a.rgb[i + 2] - b.rgb[j + 2]) > limit) n++;
    }
  }
  return n;
}

// The words of a PDF with their left edges in points (pdftotext's bounding boxes).
function pdfWords(pdf) {
  const html = execFileSync('pdftotext', ['-bbox', pdf, '-']).toString();
  return Array.from(html.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)<\/word>/g),
                    m => ({ text: m[3], x: +m[1], y: +m[2] }));
}

// Before the page's script: what the page prints (the texts drawn on the sheet and the calls of
// the browser's print). Headless, the browser's print has no dialog to close and would hold
// the page printing; the page is printed to PDF by the test instead, with print media.
function instrument() {
  window.printed = { calls: 0, texts: [] };
  window.print = () => { window.printed.calls++; };
}

(async () => {
  const server = await serve(site);
  const browser = await launchChromium();
  try {
    const { page, errors } = await openPage(browser, instrument);
    // The page's clock is the test's: a game is over in seconds, not minutes.
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
    await page.goto(pageUrl(server));
    // Waits on a deadline of real time while the page's clock moves on by `step` ms a look.
    const waitFor = async (what, condition, step = 50) => {
      if (await poll(condition, () => page.clock.runFor(step))) return true;
      check(false, what);
      return false;
    };
    await waitFor('the opening note', () => noteAsks(page));
    // The texts the paper shows, with their places: those drawn on the sheet after the last fill
    // that covered all of it (what lies under the white sheet is drawn first, then covered).
    await page.evaluate(() => {
      const drawing = window.Module.zelmoraCanvas;
      let onSheet = false, size = [0, 0];
      const { beginSheet, endSheet, fill } = drawing;
      drawing.beginSheet = function (w, h) {
        onSheet = true; size = [w, h]; window.printed.texts = [];
        return beginSheet.call(this, w, h);
      };
      drawing.endSheet = function () { onSheet = false; return endSheet.call(this); };
      drawing.fill = function (x, y, w, h, rgb) {
        if (onSheet && x <= 0 && y <= 0 && x + w >= size[0] && y + h >= size[1]) window.printed.texts = [];
        return fill.call(this, x, y, w, h, rgb);
      };
      const textLine = drawing.textLine;
      drawing.textLine = function (text, x, baseline, ...rest) {
        if (onSheet) window.printed.texts.push({ text, x, baseline });
        return textLine.call(this, text, x, baseline, ...rest);
      };
    });
    await page.keyboard.press('Space');
    await waitFor('the start button', () => shows(page, START_BUTTON));
    await clickDesktop(page, ...START_BUTTON.click);
    await waitFor('the player-count question', () => shows(page, PLAYER_QUESTION));
    await clickDesktop(page, ...PLAYER_QUESTION.one);  // one player
    await waitFor('the start picture', () => shows(page, START_PICTURE));
    await clickDesktop(page, ...START_PICTURE.click);
    // The rocket stands still: crashes and the level clock end the game; every box gets its OK.
    // The print button, once there, covers the dark status bar where it stands.
    const printButton = async () => (await litPixels(page, GAME.clientX + 8, GAME.clientY + 448, 121, 41)) > 3400;
    let boxes = 0;
    await waitFor('the results view after the game is lost', async () => {
      if (await page.isVisible('#box')) { if (await answerBox(page)) boxes++; return false; }
      return boxes >= 3 && (await printButton());
    }, 500);
    check(boxes >= 3, `${boxes} message boxes answered on the way (crashes, the clock, "Game Over")`);
    await clickDesktop(page, GAME.clientX + 68, GAME.clientY + 468);
    await waitFor('the browser is asked to print', async () => (await page.evaluate(() => window.printed.calls)) > 0);
    const texts = await page.evaluate(() => window.printed.texts);
    fs.writeFileSync(path.join(outDir, 'web-sheet-texts.json'), JSON.stringify(texts, null, 1));
    await page.emulateMedia({ media: 'print' });
    const webPdf = path.join(outDir, 'web-sheet.pdf');
    await page.pdf({ path: webPdf, preferCSSPageSize: true, format: 'A4', printBackground: true });
    checkNoScriptErrors(errors);

    // One page each, A4 with the sheet at the top left inside the margins.
    const pages = f => +execFileSync('pdfinfo', [f]).toString().match(/^Pages:\s+(\d+)/m)[1];
    check(pages(webPdf) === 1, `the page prints on one page (${pages(webPdf)})`);
    const web = raster(webPdf, 'web-sheet');
    const desk = raster(desktopPdf, 'desktop-sheet');
    // A4 as each rounds it to points: a pixel apart at most.
    check(Math.abs(web.w - desk.w) <= 1 && Math.abs(web.h - desk.h) <= 1,
          `both pages are A4: ${web.w}x${web.h} and ${desk.w}x${desk.h} pixels`);

    // The texts: the desktop's words (its PDF keeps text as text) and the page's lines drawn on
    // the sheet, the same apart from each game's score and level.
    const deskWords = pdfWords(desktopPdf).map(w => w.text).sort();
    const webWords = texts.flatMap(t => t.text.split(/\s+/)).filter(w => w).sort();
    const numeric = w => /^-?\d+$/.test(w);
    check(JSON.stringify(deskWords.filter(w => !numeric(w))) === JSON.stringify(webWords.filter(w => !numeric(w))),
          `the same words on both sheets: ${JSON.stringify(deskWords)} and ${JSON.stringify(webWords)}`);
    check(deskWords.filter(numeric).length === 2 && webWords.filter(numeric).length === 2,
          'a score and a level on both sheets');

    // The pictures and the white: the whole window, its score and level boxes left out.
    const whole = { x: 0, y: 0, w: WINDOW.w, h: WINDOW.h };
    const sheetShare = differing(web, desk, whole, 64, [SCORE, LEVEL]) /
                       (WINDOW.w * WINDOW.h - SCORE.w * SCORE.h - LEVEL.w * LEVEL.h);
    check(sheetShare <= SHEET_TOLERANCE, `the sheets differ in ${(sheetShare * 100).toFixed(2)} % of their pixels, ` +
                                         `at most ${SHEET_TOLERANCE * 100} %`);
    const logo = meanDifference(web, desk, LOGO);
    check(logo <= LOGO_MEAN_TOLERANCE, `the logo's channels differ by ${logo.toFixed(1)} on average, at most ${LOGO_MEAN_TOLERANCE}`);
    // Something is drawn there at all: a blank page would pass the comparisons above only if
    // the desktop's were blank too.
    const ink = differing(web, { w: web.w, rgb: Buffer.alloc(web.rgb.length, 255) }, whole, 64);
    check(ink > 1000, `the page's sheet has ink (${ink} pixels)`);
  } finally {
    await browser.close();
    server.close();
  }
  finish();
})().catch(e => { console.error(e); process.exit(1); });
