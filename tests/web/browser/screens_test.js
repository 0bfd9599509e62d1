// The page's help window against a shot of the desktop's at 1x: its pictures pixel for pixel,
// the whole window (text included) within a small tolerance.
//   node screens_test.js SITE_DIR DESKTOP_PNG [OUT_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const { execSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve, litPixels } = require('./desktop_page');

const site = path.resolve(process.argv[2]);
const desktopPng = fs.readFileSync(process.argv[3]);
const outDir = process.argv[4] || null;
const DEADLINE_MS = 90000;
const TITLE = { clientX: 269, clientY: 145 };
const HELP = { x: 261, y: 146, w: 501, h: 496 };  // the help window's client area on the page
// Its pictures, in window pixels: the header and the help picture.
const PICTURES = [{ what: 'the header picture', x: 176, y: 8, w: 177, h: 71 },
                  { what: 'the help picture', x: 112, y: 216, w: 225, h: 161 }];
// Text is drawn by another font engine: a pixel differs when a channel is off by more than 64,
// and no more than this share of the window may differ.
const TEXT_TOLERANCE = 0.01;

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}
async function waitFor(what, condition) {
  const until = Date.now() + DEADLINE_MS;
  while (Date.now() < until) {
    if (await condition()) return true;
    await new Promise(r => setTimeout(r, 50));
  }
  check(false, what);
  return false;
}

(async () => {
  const server = await serve(site);
  const browser = await chromium.launch({ executablePath: execSync('command -v chromium').toString().trim(),
                                          args: ['--no-sandbox'] });
  try {
    // 1x: the page is smaller than twice the desktop.
    const page = await browser.newPage({ viewport: { width: 1100, height: 820 } });
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
    await waitFor('the opening note', async () => (await page.textContent('#note-text')).includes('Zum Starten'));
    await page.keyboard.press('Space');
    await waitFor('the start button', async () =>
      (await litPixels(page, TITLE.clientX + 168, TITLE.clientY + 432, 190, 63)) > 1000);
    const box = await page.locator('#desktop').boundingBox();
    await page.mouse.click(box.x + TITLE.clientX + 24.5, box.y + TITLE.clientY + 472.5);
    await waitFor('the help window', async () => (await litPixels(page, HELP.x + 176, HELP.y + 8, 177, 71)) > 5000);
    await page.mouse.move(0, 0);
    // Both windows' pixels side by side, compared in the page.
    const result = await page.evaluate(async ([png, help, pictures]) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + png;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = help.w; c.height = help.h;
      const cx = c.getContext('2d');
      cx.drawImage(img, 0, 0);
      const desk = cx.getImageData(0, 0, help.w, help.h).data;
      const web = document.getElementById('desktop').getContext('2d').getImageData(help.x, help.y, help.w, help.h).data;
      const differs = (i, limit) =>
        Math.abs(desk[i] - web[i]) > limit || Math.abs(desk[i + 1] - web[i + 1]) > limit ||
        Math.abs(desk[i + 2] - web[i + 2]) > limit;
      const out = { size: [img.width, img.height], pictures: [], far: 0 };
      for (const p of pictures) {
        let n = 0;
        for (let y = p.y; y < p.y + p.h; y++) {
          for (let x = p.x; x < p.x + p.w; x++) if (differs((y * help.w + x) * 4, 0)) n++;
        }
        out.pictures.push(n);
      }
      for (let i = 0; i < desk.length; i += 4) if (differs(i, 64)) out.far++;
      return out;
    }, [desktopPng.toString('base64'), HELP, PICTURES]);
    if (outDir) await page.screenshot({ path: path.join(outDir, 'web-help.png'),
                                        clip: { x: box.x + HELP.x, y: box.y + HELP.y, width: HELP.w, height: HELP.h } });
    check(result.size[0] === HELP.w && result.size[1] === HELP.h, `the desktop's shot is ${HELP.w} x ${HELP.h}: ${result.size}`);
    PICTURES.forEach((p, i) => check(result.pictures[i] === 0, `${p.what} is pixel-identical (${result.pictures[i]} differ)`));
    const share = result.far / (HELP.w * HELP.h);
    check(share <= TEXT_TOLERANCE,
          `the window differs in ${(share * 100).toFixed(2)} % of its pixels, at most ${TEXT_TOLERANCE * 100} %`);
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(failures === 0 ? 0 : 1);
})().catch(e => { console.error(e); process.exit(1); });
