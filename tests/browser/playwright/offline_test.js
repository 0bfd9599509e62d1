// The page installable and kept for play without the network, in Debian's Chromium, headless:
// the manifest's fields and its icons (each the size it claims, all four the same program icon
// enlarged), Chromium's own word that the page installs; a first visit keeps the site, and with
// the network off the next visit starts and plays a one-player game; a changed site is taken on
// the visit after its worker was installed, with the old cache gone, while pages of the old
// version get only the old files; a site that changes under an update keeps the version before;
// without the worker on the host the game starts as before, and a host that answers no folder
// gets the site kept all the same.
//   node offline_test.js SITE_DIR WRITE_WORKER_JS WORKER_SOURCE
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve, litPixels, launchChromiumProfile, openPage, answerBox,
} = require('./desktop_page');

const [site, writeWorker, workerSource] = process.argv.slice(2, 5).map(p => path.resolve(p));
const DEADLINE_MS = 90000;  // per condition; a loaded machine is slow, never a fixed sleep
const TITLE = { frameX: 266, frameY: 122, clientX: 269, clientY: 145 };
const GAME = { frameX: 140, frameY: 40, clientX: 143, clientY: 63 };
const FIELD = { x: GAME.clientX, y: GAME.clientY + 40, w: 420, h: 340 };  // above the rockets' row
const NAVY = [0, 0, 128];
const shots = path.join(os.tmpdir(), 'zelmora-offline-test');

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}
async function waitFor(what, condition, seen) {
  const until = Date.now() + DEADLINE_MS;
  while (Date.now() < until) {
    if (await condition()) { check(true, what); return true; }
    await new Promise(r => setTimeout(r, 50));
  }
  check(false, what + (seen ? ': ' + (await seen()) : ''));
  return false;
}

// The width and height a PNG's header gives, or null when the bytes are no PNG.
function pngSize(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(signature) || bytes.toString('latin1', 12, 16) !== 'IHDR') return null;
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}
// What the worker of a site folder keeps: its version and its files.
function keptSite(dir) {
  const text = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const m = /^const SITE = (\{[\s\S]*?\});$/m.exec(text);
  return m ? JSON.parse(m[1]) : null;
}
const regenerate = dir => execFileSync('node', [writeWorker, dir, workerSource]);

// In the page: the Zelmora caches of this origin, and the names kept in one of them.
const cacheNames = page => page.evaluate(async () => (await caches.keys()).filter(k => k.startsWith('zelmora ')));
const cachedFiles = (page, name) => page.evaluate(async n =>
  (await (await caches.open(n)).keys()).map(r => r.url).sort(), name);
const cacheName = (base, version) => `zelmora ${base} ${version}`;
// A file as the page gets it now (through the worker that controls it, if any).
const fetched = (page, name) => page.evaluate(async n => (await fetch(n)).text(), name);
const workerStates = page => page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  const state = w => (w ? w.state : null);
  return r ? { installing: state(r.installing), waiting: state(r.waiting), active: state(r.active) } : null;
});

// Each icon drawn by the browser, reduced to its 32 x 32 program icon: every block of `factor`
// pixels one colour, and what lies around the drawing the ground.
async function iconPixels(page, src, factor, offset) {
  return page.evaluate(async ([s, f, o]) => {
    const img = new Image();
    img.src = s;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.naturalWidth; c.height = img.naturalHeight;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const at = (x, y) => { const i = (y * c.width + x) * 4; return d[i + 3] === 0 ? 'none' : `${d[i]},${d[i + 1]},${d[i + 2]}`; };
    const icon = [];
    let uneven = 0, aroundDrawing = new Set();
    for (let y = 0; y < c.height; y++) {
      for (let x = 0; x < c.width; x++) {
        const ix = Math.floor((x - o) / f), iy = Math.floor((y - o) / f);
        if (ix < 0 || iy < 0 || ix >= 32 || iy >= 32) { aroundDrawing.add(at(x, y)); continue; }
        const k = iy * 32 + ix;
        if (icon[k] === undefined) icon[k] = at(x, y);
        else if (icon[k] !== at(x, y)) uneven++;
      }
    }
    return { size: [c.width, c.height], icon, uneven, around: [...aroundDrawing] };
  }, [src, factor, offset]);
}

// The title window's caption bar is there.
const titleDrawn = page => page.evaluate(([x, y, navy]) => {
  const c = document.getElementById('desktop');
  const s = c.width / 1024;
  const d = c.getContext('2d').getImageData(x * s, y * s, 1, 1).data;
  return d[0] === navy[0] && d[1] === navy[1] && d[2] === navy[2];
}, [TITLE.frameX + 300, TITLE.frameY + 8, NAVY]);

// The one-player game started by keys from the title, and its objects seen falling: the
// playfield's lit pixels changing between two looks, some lit each time.
async function playOnePlayer(page) {
  await waitFor('offline: the title shows its start button', async () =>
    (await litPixels(page, TITLE.clientX + 168, TITLE.clientY + 432, 190, 63)) > 1000);
  await page.keyboard.press('Enter');
  await waitFor('offline: the game asks how many players', async () =>
    (await litPixels(page, GAME.clientX + 208, GAME.clientY + 224, 172, 63)) > 1000);
  await page.keyboard.press('1');
  await waitFor('offline: 1 chooses one player, the start picture shows', async () =>
    (await litPixels(page, GAME.clientX + 112, GAME.clientY + 336, 249, 85)) > 1000);
  await page.keyboard.press('Enter');
  const field = () => page.evaluate(([x, y, w, h]) => {
    const c = document.getElementById('desktop');
    const s = c.width / 1024;
    const d = c.getContext('2d').getImageData(x * s, y * s, w * s, h * s).data;
    let lit = 0, hash = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) { lit++; hash = (hash * 31 + i) | 0; }
    return lit + ':' + hash;
  }, [FIELD.x, FIELD.y, FIELD.w, FIELD.h]);
  let before = await field(), now = before;
  await waitFor('offline: the objects fall', async () => {
    if (await page.isVisible('#box')) await answerBox(page);  // a crash's message, answered
    now = await field();
    if (now.startsWith('0:')) { before = now; return false; }
    if (before.startsWith('0:')) before = now;
    return now !== before;
  }, async () => `${before} then ${now}`);
}

(async () => {
  // A copy of the site, so that it can change under the browser, in a folder of the host (the
  // site works from any), and beside it an empty page outside the site, to look from at what
  // the browser keeps for the site without being one of its pages.
  const host = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmora-offline-host-'));
  const root = path.join(host, 'spiel');
  fs.cpSync(site, root, { recursive: true });
  fs.writeFileSync(path.join(host, 'outside.html'), '<!DOCTYPE html><title>-</title>');
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(host);
  const requests = [];
  server.on('request', req => requests.push(req.url));
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const base = origin + 'spiel/';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmora-offline-profile-'));
  const context = await launchChromiumProfile(profile);
  try {
    // The manifest and its icons, as files.
    const manifest = JSON.parse(fs.readFileSync(path.join(root, 'zelmora.webmanifest'), 'utf8'));
    const want = { name: 'Zelmora', short_name: 'Zelmora', lang: 'de', display: 'fullscreen', orientation: 'landscape',
                   start_url: './', scope: './', theme_color: '#000000', background_color: '#000000' };
    for (const [field, value] of Object.entries(want)) {
      check(manifest[field] === value, `manifest ${field} is ${JSON.stringify(value)}: ${JSON.stringify(manifest[field])}`);
    }
    const icons = manifest.icons || [];
    for (const icon of icons) {
      const file = path.join(root, icon.src);
      const size = fs.existsSync(file) ? pngSize(fs.readFileSync(file)) : null;
      check(icon.type === 'image/png' && size !== null && `${size.width}x${size.height}` === icon.sizes,
            `icon ${icon.src} (${icon.purpose}) is a PNG of ${icon.sizes}: ${size && `${size.width}x${size.height}`}`);
    }
    const has = (sizes, purpose) => icons.some(i => i.sizes === sizes && (i.purpose || 'any').split(' ').includes(purpose));
    check(has('192x192', 'any') && has('512x512', 'any') && has('512x512', 'maskable'),
          'the manifest names icons of 192 and 512 pixels and a maskable one');
    const touch = pngSize(fs.readFileSync(path.join(root, 'apple-touch-icon.png')));
    check(touch && touch.width === 180 && touch.height === 180, 'the home screen icon is a PNG of 180 x 180');

    // First visit.
    const first = await openPage(null, null, { context });
    await first.page.goto(base);
    const head = await first.page.evaluate(() => ({
      manifest: document.querySelector('link[rel="manifest"]')?.href,
      theme: document.querySelector('meta[name="theme-color"]')?.content,
      touch: document.querySelector('link[rel="apple-touch-icon"]')?.href,
    }));
    check(head.manifest === base + 'zelmora.webmanifest' && head.theme === manifest.theme_color &&
          head.touch === base + 'apple-touch-icon.png',
          'the page links the manifest and the home screen icon and names the theme colour: ' + JSON.stringify(head));

    // The icons as the browser draws them: the same program icon in each, enlarged whole.
    const drawn = {};
    for (const [src, factor, offset, ground] of [['icon-192.png', 6, 0, 'none'], ['icon-512.png', 16, 0, 'none'],
                                                 ['icon-maskable.png', 9, 112, '0,0,0'], ['apple-touch-icon.png', 5, 10, '0,0,0']]) {
      const d = await iconPixels(first.page, base + src, factor, offset);
      drawn[src] = d.icon.map(p => (p === 'none' ? ground : p));
      check(d.uneven === 0 && d.around.every(p => p === ground) && d.icon.filter(p => p !== 'none' && p !== '0,0,0').length > 200,
            `${src} is the 32 x 32 icon enlarged ${factor} times, ${ground === 'none' ? 'transparent' : 'black'} around: ` +
            `${d.uneven} pixels off their block, around ${d.around}`);
    }
    const onBlack = p => (p === 'none' ? '0,0,0' : p);
    check(['icon-512.png', 'icon-maskable.png', 'apple-touch-icon.png'].every(s =>
      drawn[s].map(onBlack).join() === drawn['icon-192.png'].map(onBlack).join()), 'all four icons show the same picture');

    const kept = keptSite(root);
    const siteFiles = fs.readdirSync(root).filter(f => f !== 'sw.js').sort();
    check(kept && JSON.stringify(Object.keys(kept.files).sort()) === JSON.stringify(siteFiles),
          'the worker lists every file of the site: ' + (kept && Object.keys(kept.files).length));
    await waitFor('the worker is active after the first visit', async () => {
      const s = await workerStates(first.page);
      return s && s.active === 'activated';
    }, async () => JSON.stringify(await workerStates(first.page)));
    const v1 = cacheName(base, kept.version);
    check(JSON.stringify(await cacheNames(first.page)) === JSON.stringify([v1]), 'one cache, of this version');
    check(JSON.stringify(await cachedFiles(first.page, v1)) === JSON.stringify(siteFiles.map(f => base + f)),
          'the cache holds every file of the site');
    check(await first.page.evaluate(() => navigator.serviceWorker.controller === null),
          'the page the worker did not start stays on the network it came from');

    // Chromium's own verdict on installing the page.
    const cdp = await context.newCDPSession(first.page);
    let reported = null;
    await waitFor('Chromium reads the manifest without errors and finds the page installable', async () => {
      const m = await cdp.send('Page.getAppManifest');
      const i = await cdp.send('Page.getInstallabilityErrors');
      reported = { manifestErrors: m.errors, installability: i.installabilityErrors };
      return m.errors.length === 0 && m.data && i.installabilityErrors.length === 0;
    }, async () => JSON.stringify(reported));

    // Offline: the next visit starts and plays.
    await context.setOffline(true);
    const failed = [];
    first.page.on('requestfailed', r => failed.push(r.url()));
    await first.page.reload();
    await waitFor('offline: the opening note asks for a click or a key', async () =>
      (await first.page.textContent('#note-text')).includes('Zum Starten klicken oder eine Taste drücken'));
    await first.page.keyboard.press('Space');
    await waitFor('offline: the title\'s first frame is drawn', () => titleDrawn(first.page));
    await playOnePlayer(first.page);
    await first.page.screenshot({ path: path.join(shots, 'offline-game.png') });
    check(await first.page.evaluate(() => navigator.serviceWorker.controller !== null), 'offline: the worker serves the page');
    check(failed.length === 0, 'offline: no request of the page failed: ' + failed.join(' '));
    check(first.errors.length === 0, 'offline: no script errors: ' + first.errors.join(' | '));
    await context.setOffline(false);

    // A changed site: the old version's pages get only old files, the new worker fills its
    // cache whole while it waits, and the next visit after they are closed takes the new one.
    const MARK = '// a changed version of the site\n';
    fs.appendFileSync(path.join(root, 'page.js'), MARK);
    regenerate(root);
    const v2 = cacheName(base, keptSite(root).version);
    check(v2 !== v1, 'a changed file gives the worker a new version');
    const second = await openPage(null, null, { context });
    await second.page.goto(base);
    await waitFor('the visit after the change installs the new worker, which waits', async () => {
      const s = await workerStates(second.page);
      return s && s.waiting === 'installed' && s.active === 'activated';
    }, async () => JSON.stringify(await workerStates(second.page)));
    check(JSON.stringify((await cacheNames(second.page)).sort()) === JSON.stringify([v1, v2].sort()),
          'while it waits, the old cache and the new one');
    check((await cachedFiles(second.page, v2)).length === siteFiles.length, 'the new cache is filled whole before it takes over');
    for (const [name, page] of [['the page open before', first.page], ['the visit that found the change', second.page]]) {
      check(!(await fetched(page, 'page.js')).includes(MARK), `${name} still gets the old files`);
    }
    await first.page.close();
    await second.page.close();
    // The new worker takes over once the last page of the old one is gone.
    const outside = await openPage(null, null, { context });
    await outside.page.goto(origin + 'outside.html');
    await waitFor('with the old version\'s pages closed, the new worker takes over and deletes the old cache', async () => {
      const taken = await outside.page.evaluate(async scope => {
        const r = await navigator.serviceWorker.getRegistration(scope);
        return !!(r && !r.waiting && !r.installing && r.active && r.active.state === 'activated');
      }, base);
      return taken && JSON.stringify(await cacheNames(outside.page)) === JSON.stringify([v2]);
    }, async () => JSON.stringify(await cacheNames(outside.page)));
    check(await outside.page.evaluate(() => navigator.serviceWorker.controller === null), 'a page outside the site\'s folder is not the worker\'s');

    const third = await openPage(null, null, { context });
    await third.page.goto(base);
    check((await fetched(third.page, 'page.js')).includes(MARK), 'the next visit runs on the new version');

    // A site that changes again while the browser takes the update: the bytes do not match the
    // new worker's list, so it is dropped, its cache with it, and the version before serves on.
    const before = requests.length;
    fs.appendFileSync(path.join(root, 'page.js'), '// a third version\n');
    regenerate(root);
    const v3 = cacheName(base, keptSite(root).version);
    fs.appendFileSync(path.join(root, 'page.js'), '// changed again after its worker was written\n');
    const fourth = await openPage(null, null, { context });
    await fourth.page.goto(base);
    await waitFor('the third version\'s worker fetches the site and is dropped', async () => {
      const s = await workerStates(fourth.page);
      return requests.slice(before).includes('/spiel/page.js') && s && s.installing === null && s.waiting === null;
    }, async () => JSON.stringify(await workerStates(fourth.page)));
    check(JSON.stringify(await cacheNames(fourth.page)) === JSON.stringify([v2]) && v3 !== v2,
          'only the second version\'s cache is left: ' + JSON.stringify(await cacheNames(fourth.page)));
    const served = await fetched(fourth.page, 'page.js');
    check(served.includes(MARK) && !served.includes('a third version'), 'the page gets the second version\'s files');

    // A host without the worker (another origin: nothing kept from the above): the registration
    // fails, said on the console, and the game starts as before.
    const bare = await serve(host, ['sw.js']);
    try {
      const plain = await openPage(null, null, { context });
      const warnings = [];
      plain.page.on('console', m => { if (m.type() === 'warning') warnings.push(m.text()); });
      await plain.page.goto(`http://127.0.0.1:${bare.address().port}/spiel/`);
      await waitFor('without sw.js the failed registration is told on the console', async () =>
        warnings.some(w => w.startsWith('Zelmora offline:')));
      await waitFor('without sw.js: the opening note asks for a click or a key', async () =>
        (await plain.page.textContent('#note-text')).includes('Zum Starten klicken oder eine Taste drücken'));
      await plain.page.keyboard.press('Space');
      await waitFor('without sw.js: the title\'s first frame is drawn', () => titleDrawn(plain.page));
      check(await plain.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()) === undefined),
            'without sw.js: no worker registered');
      check(plain.errors.length === 0, 'without sw.js: no script errors: ' + plain.errors.join(' | '));
    } finally {
      bare.close();
    }

    // A host that answers no folder, only files by name: the worker asks for the page by its
    // name then, and the site is kept all the same (its worker written again: the copy was left
    // changed under the third version's).
    regenerate(root);
    const plainFiles = await serve(host, [], { folders: false });
    try {
      const named = await openPage(null, null, { context });
      const namedBase = `http://127.0.0.1:${plainFiles.address().port}/spiel/`;
      await named.page.goto(namedBase + 'index.html');
      await waitFor('a host answering no folder: the worker takes over', async () => {
        const s = await workerStates(named.page);
        return s && s.active === 'activated';
      }, async () => JSON.stringify(await workerStates(named.page)));
      const name = cacheName(namedBase, keptSite(root).version);
      check((await cachedFiles(named.page, name)).length === siteFiles.length,
            'a host answering no folder: every file kept, the page among them');
    } finally {
      plainFiles.close();
    }
  } finally {
    await context.close();
    server.close();
    fs.rmSync(host, { recursive: true, force: true });
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures === 0 ? 'all checks passed' : `${failures} check(s) failed`);
  process.exit(failures === 0 ? 0 : 1);
})().catch(e => { console.error(e); process.exit(1); });
