// The page's windows against the desktop front end's at 1x, at the same moments of one run:
// the page on a clock the test runs, the desktop front end rendering its windows offscreen on
// the same clock and seed (zelmora-desktop-moments), and the help window also against a shot of
// the desktop program's real window. Pictures pixel for pixel; the whole window (text included)
// within a small tolerance.
//   node screens_test.js SITE_DIR MOMENTS_TOOL DESKTOP_HELP_PNG OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const {
  DEADLINE_MS, check, finish, checkNoScriptErrors, poll, clickDesktop, serve, pageUrl, noteAsks, launchChromium,
  openPage,
} = require('./desktop_page');

const site = path.resolve(process.argv[2]);
const momentsTool = path.resolve(process.argv[3]);
const helpShot = path.resolve(process.argv[4]);
const outDir = path.resolve(process.argv[5]);
// Later on the page's clock than its loading can take (50 ms a turn of the loop below).
const START_AT_MS = 36000000;
// Text is drawn by another font engine: a pixel differs when a channel is off by more than 64,
// and no more than this share of a window may differ (a screen full of text may say more);
// outside the boxes that carry text, none may.
const TEXT_TOLERANCE = 0.01;

// Where the page puts a window's client area: centred (at its current size) or at its stored
// place, with or without a frame (border 3, caption bar 20).
const DESKTOP = { w: 1024, h: 768 };
function clientArea(win, w, h) {
  const edge = win.framed ? 3 : 0, bar = win.framed ? 20 : 0;
  if (!win.centred) return { x: win.x + edge, y: win.y + edge + bar, w, h };
  return { x: ((DESKTOP.w - (w + 2 * edge)) >> 1) + edge, y: ((DESKTOP.h - (h + 2 * edge + bar)) >> 1) + edge + bar, w, h };
}
// Their sizes place the clicks; a shot takes the size of the desktop's window then.
const WINDOWS = {
  Start: { framed: true, centred: true, w: 485, h: 498 },
  Erklärung: { framed: true, centred: true, w: 501, h: 496 },
  Spiel: { framed: true, x: 140, y: 40, w: 510, h: 498 },
  Ende: { framed: false, centred: true, w: 325, h: 239 },
};

// One run of the program, step by step, the same on both: the clock moves on (`wait`, in ms),
// a control is clicked (at a window pixel on the page), a window's close box is pressed, the
// open message box is answered, or a window is compared. A box stands the game clock from the
// moment it opens until its answer, on both. The page draws at its next frame: before a shot it
// is made to draw what the program shows at that moment, as the desktop's rendering does.
const STEPS = [
  { wait: 8250 },  // the title's fourth tick (8 s): the by-line and the buttons show
  { shot: 'Start', what: 'the title with its by-line and buttons' },
  { wait: 8000 },  // the story's nine lines, one each 800 ms
  // Nine lines of coloured story text: 1.7 % of the window differ.
  { shot: 'Start', what: 'the title with the whole story', tolerance: 0.02 },
  { click: 'Start/Image6', at: [24, 472] },
  { wait: 50 },
  { shot: 'Erklärung', what: 'the help window', desktopShot: helpShot },
  { click: 'Erklärung/Command1', at: [448, 136] },
  { wait: 50 },
  { click: 'Start/Image5', at: [260, 460] },
  { wait: 50 },
  { click: 'Spiel/Image31', at: [126, 175] },
  { wait: 50 },
  { click: 'Spiel/Image14', at: [236, 378] },
  { wait: 3050 },  // the intro's fifth tick placed the falling objects; they have fallen since
  { shot: 'Spiel', what: 'the game window with the falling objects of a level' },
  // Until a message box says that a life is lost, and the game stands: with the test's seed a
  // falling object hits the rocket, which stands still, a few seconds in (at the latest the
  // level's clock runs out at 60 s).
  { wait: 65000 },
  { answer: 'ok' },
  { wait: 50 },
  { shot: 'Spiel', what: 'the game window after the box, a life icon fewer' },
  { close: 'Spiel', at: [140 + 516 - 3 - 18 + 8, 40 + 3 + 2 + 7] },
  { wait: 1050 },
  { shot: 'Ende', what: 'the credits, the name sliding up' },
];

// The desktop front end through the whole run: each shot's PNG and its boxes.
function desktopMoments(seed) {
  const args = [String(seed)];
  STEPS.forEach((s, i) => {
    if (s.wait !== undefined) args.push(`wait=${s.wait}`);
    if (s.click) args.push(`click=${s.click}`);
    if (s.close) args.push(`close=${s.close}`);
    if (s.answer) args.push(`answer=${s.answer}`);
    if (s.shot) args.push(`shot=${s.shot}=${path.join(outDir, `desktop-${i}.png`)}`);
  });
  const out = execFileSync(momentsTool, args, { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } }).toString();
  return out.trim().split('\n').map(line => JSON.parse(line));
}

// A window of the page beside a PNG of the desktop's: the size, the pixels differing in each
// picture box (text boxes over it left out), and the pixels far off in the whole window.
async function compareWindow(page, png, win, boxes) {
  return page.evaluate(async ([png, win, boxes, desktop]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const w = img.width, h = img.height;
    const edge = win.framed ? 3 : 0, bar = win.framed ? 20 : 0;
    const area = win.centred
      ? { x: ((desktop.w - (w + 2 * edge)) >> 1) + edge, y: ((desktop.h - (h + 2 * edge + bar)) >> 1) + edge + bar }
      : { x: win.x + edge, y: win.y + edge + bar };
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    const cx = c.getContext('2d');
    cx.drawImage(img, 0, 0);
    const desk = cx.getImageData(0, 0, w, h).data;
    const web = document.getElementById('desktop').getContext('2d').getImageData(area.x, area.y, w, h).data;
    const differs = (i, limit) =>
      Math.abs(desk[i] - web[i]) > limit || Math.abs(desk[i + 1] - web[i + 1]) > limit ||
      Math.abs(desk[i + 2] - web[i + 2]) > limit;
    const inside = (b, x, y) => x >= b[0] && x < b[0] + b[2] && y >= b[1] && y < b[1] + b[3];
    const out = { area, size: [w, h], pictures: [], far: 0 };
    for (const p of boxes.pictures) {
      let n = 0;
      for (let y = Math.max(0, p[1]); y < Math.min(h, p[1] + p[3]); y++) {
        for (let x = Math.max(0, p[0]); x < Math.min(w, p[0] + p[2]); x++) {
          if (boxes.texts.some(t => inside(t, x, y))) continue;
          if (differs((y * w + x) * 4, 0)) n++;
        }
      }
      out.pictures.push(n);
    }
    out.farOutsideText = 0;
    out.where = [];  // the first few of them: x, y, the desktop's colour and the page's
    for (let i = 0; i < desk.length; i += 4) {
      if (!differs(i, 64)) continue;
      out.far++;
      const x = (i / 4) % w, y = Math.floor(i / 4 / w);
      if (boxes.texts.some(t => inside(t, x, y))) continue;
      if (out.farOutsideText++ < 5) out.where.push([x, y, Array.from(desk.slice(i, i + 3)), Array.from(web.slice(i, i + 3))]);
    }
    return out;
  }, [png.toString('base64'), win, boxes, DESKTOP]);
}

(async () => {
  const server = await serve(site);
  const browser = await launchChromium();
  try {
    // 1x: the page is smaller than twice the desktop.
    const { page, errors } = await openPage(browser);
    // The page's clock is the test's, standing between steps; the program's seed is read from
    // it at the start.
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
    await page.goto(pageUrl(server));
    await poll(() => noteAsks(page), () => page.clock.runFor(50));
    // The same seed in every run, so that the same things happen at the same moments: the
    // program starts at one moment of the page's clock, whenever the page got ready.
    await page.clock.pauseAt(START_AT_MS);
    await page.evaluate(() => {
      const ccall = window.Module.ccall;
      window.Module.ccall = function (name, ...rest) {
        if (name === 'zelmora_start') window.startedAt = performance.now();
        return ccall.call(this, name, ...rest);
      };
    });
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.startedAt !== undefined, null, { timeout: DEADLINE_MS });
    // As the page's program seeds its generator.
    const seed = Math.trunc((await page.evaluate(() => window.startedAt)) * 1000);
    const shots = desktopMoments(seed);
    check(shots.length === STEPS.filter(s => s.shot).length, `the desktop front end rendered ${shots.length} windows (seed ${seed})`);

    let shot = 0;
    for (const [i, step] of STEPS.entries()) {
      if (step.wait !== undefined) await page.clock.runFor(step.wait);
      const at = step.click ? step.at : null;
      if (step.click) {
        const win = WINDOWS[step.click.split('/')[0]];
        const area = clientArea(win, win.w, win.h);
        await clickDesktop(page, area.x + at[0], area.y + at[1]);
      }
      if (step.close) await clickDesktop(page, step.at[0], step.at[1]);
      if (step.answer) {
        const open = await page.evaluate(() => document.getElementById('box').open);
        check(open, 'a message box is open to answer');
        if (open) await page.evaluate(() => document.getElementById('box-ok').click());
      }
      if (!step.shot) continue;
      const boxes = shots[shot++];
      await page.mouse.move(0, 0);
      await page.evaluate(() => window.Module.ccall('zelmora_paint', null, [], []));
      const desktopPngs = [path.join(outDir, `desktop-${i}.png`)].concat(step.desktopShot ? [step.desktopShot] : []);
      for (const file of desktopPngs) {
        const png = fs.readFileSync(file);
        const r = await compareWindow(page, png, WINDOWS[step.shot], boxes);
        const whose = file === step.desktopShot ? 'the desktop program\'s window' : 'the desktop front end\'s rendering';
        const box = await page.locator('#desktop').boundingBox();
        await page.screenshot({ path: path.join(outDir, `web-${i}.png`),
                                clip: { x: box.x + r.area.x, y: box.y + r.area.y, width: r.size[0], height: r.size[1] } });
        const same = r.pictures.filter(n => n === 0).length;
        check(same === r.pictures.length && r.pictures.length > 0,
              `${step.what} (${whose}): ${same} of ${r.pictures.length} pictures pixel-identical (${r.pictures})`);
        const share = r.far / (r.size[0] * r.size[1]), tolerance = step.tolerance || TEXT_TOLERANCE;
        check(share <= tolerance, `${step.what} (${whose}): ${(share * 100).toFixed(2)} % of the pixels ` +
                                  `differ, at most ${tolerance * 100} %`);
        check(r.farOutsideText === 0, `${step.what} (${whose}): ${r.farOutsideText} pixels differ outside text` +
                                      (r.where.length ? `, first ${JSON.stringify(r.where)}` : ''));
      }
    }
    checkNoScriptErrors(errors);
  } finally {
    await browser.close();
    server.close();
  }
  finish();
})().catch(e => { console.error(e); process.exit(1); });
