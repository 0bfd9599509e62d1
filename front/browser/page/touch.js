// The on-screen controls of a touch screen: left, right and fire for player 1, and for player 2
// where the screen has room for four hands; a pause control while a level runs. They show on
// the game screen only, once the page is used by touch, and stand beside or below the game's
// window, never over it. Each finger is followed on its own: a finger that slides from one
// control onto another lets go of the first; steering and firing go together.
'use strict';

(function () {
  const page = window.zelmoraPage;
  if (!page) return;
  const GAME = 1, IN_PLAY = 2, PAUSED = 4;
  // The page's numbers for the controls (as the program takes them), with their faces.
  const controls = [
    { label: '◀', name: 'links1' }, { label: '▶', name: 'rechts1' }, { label: '●', name: 'feuer1' },
    { label: '◀', name: 'links2' }, { label: '▶', name: 'rechts2' }, { label: '●', name: 'feuer2' },
  ];

  const layer = document.createElement('div');
  layer.id = 'touch';
  layer.className = 'touch';
  layer.hidden = true;
  const buttons = controls.map(function (c, i) {
    const b = document.createElement('div');
    b.className = 'touch-control' + (i % 3 === 2 ? ' fire' : '');
    b.dataset.control = c.name;
    b.textContent = c.label;
    layer.appendChild(b);
    return b;
  });
  const pauseButton = document.createElement('div');
  pauseButton.className = 'touch-control pause';
  pauseButton.dataset.control = 'pause';
  pauseButton.textContent = 'II';
  layer.appendChild(pauseButton);
  document.body.appendChild(layer);

  let touchUsed = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  let state = 0, frontWindow = null;
  const rects = [];  // each control's box in CSS pixels, null while it is not shown
  let pauseRect = null;
  const heldBy = new Map();  // touch identifier -> control number, or -1 for none
  let held = new Set();

  function place(el, r) {
    if (!r) { el.style.display = 'none'; return; }
    el.style.display = '';
    el.style.left = r.x + 'px'; el.style.top = r.y + 'px';
    el.style.width = r.w + 'px'; el.style.height = r.h + 'px';
    el.style.fontSize = Math.round(r.h * 0.45) + 'px';
  }

  // Where the controls go for a viewport and the game window's box on it: beside the window
  // where the sides have room (both players' controls where each side has room for a player's
  // three), else below it.
  // A control's size and the gap around it, for the viewport.
  function sizes() {
    const s = Math.round(Math.max(56, Math.min(96, Math.min(window.innerWidth, window.innerHeight) * 0.16)));
    return { s, g: Math.round(s / 4) };
  }
  // The room the controls need along the page's edges, which the page's fit keeps free of the
  // game's window: a band each side where the page is wider than high, else one along the bottom.
  function keepFree() {
    if (!touchUsed || (state & GAME) === 0) return [0, 0, 0, 0];
    const { s, g } = sizes();
    if (window.innerWidth > window.innerHeight) return [2 * s + 3 * g, 0, 2 * s + 3 * g, 0];
    return [0, 0, 0, s + 2 * g];
  }

  function layout() {
    const vw = window.innerWidth, vh = window.innerHeight;
    const w = frontWindow || { x: 0, y: 0, w: vw, h: vh };
    const { s, g } = sizes();
    const left = w.x, right = vw - (w.x + w.w), below = vh - (w.y + w.h);
    const player = function (x0, width, y0, height, first) {
      // Steering side by side at the bottom of the band, fire above between them.
      const cx = x0 + width / 2, bottom = y0 + height - g - s;
      rects[first] = { x: Math.round(cx - s - g / 2), y: bottom, w: s, h: s };
      rects[first + 1] = { x: Math.round(cx + g / 2), y: bottom, w: s, h: s };
      rects[first + 2] = { x: Math.round(cx - s / 2), y: bottom - g - s, w: s, h: s };
    };
    for (let i = 0; i < rects.length; i++) rects[i] = null;
    const sideFits = function (band) { return band >= 2 * s + 3 * g; };
    if (vw > vh && vw >= 900 && sideFits(left) && sideFits(right)) {
      // A tablet held sideways: player 2 (A, D, Q on the keyboard's left) left, player 1 right.
      player(0, left, 0, vh, 3);
      player(w.x + w.w, right, 0, vh, 0);
    } else if (sideFits(left) && right >= s + 2 * g) {
      // A phone held sideways: steering under the left thumb, fire under the right.
      const bottom = vh - g - s, cx = left / 2;
      rects[0] = { x: Math.round(cx - s - g / 2), y: bottom, w: s, h: s };
      rects[1] = { x: Math.round(cx + g / 2), y: bottom, w: s, h: s };
      rects[2] = { x: Math.round(w.x + w.w + right / 2 - s / 2), y: bottom, w: s, h: s };
    } else {
      // Upright: below the window (the fit keeps that room free), steering left and fire right.
      const bottom = Math.max(w.y + w.h + g, vh - g - s);
      rects[0] = { x: g, y: bottom, w: s, h: s };
      rects[1] = { x: 2 * g + s, y: bottom, w: s, h: s };
      rects[2] = { x: vw - g - s, y: bottom, w: s, h: s };
    }
    // The pause control: small, in the top right corner beside or above the window.
    const p = Math.round(s * 0.6);
    pauseRect = (state & IN_PLAY) || (state & PAUSED) ? { x: vw - p - g / 2, y: g / 2, w: p, h: p } : null;
    if (pauseRect && w.x + w.w > vw - p - g && w.y < p + g && below > p + g) pauseRect.y = vh - below + g / 2;
  }

  function show() {
    page.keepFree.apply(null, keepFree());
    const visible = touchUsed && (state & GAME) !== 0;
    layer.hidden = !visible;
    if (!visible) { letGoAll(); return; }
    layout();
    buttons.forEach(function (b, i) { place(b, rects[i]); });
    place(pauseButton, pauseRect);
    pauseButton.textContent = state & PAUSED ? '▶' : 'II';
  }

  function controlAt(x, y) {
    for (let i = 0; i < rects.length; i++) {
      const r = rects[i];
      if (r && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return i;
    }
    return -1;
  }

  // The controls held now are those under any finger: what changed goes to the program.
  function update() {
    const now = new Set();
    for (const c of heldBy.values()) if (c >= 0) now.add(c);
    for (const c of held) if (!now.has(c)) page.call('zelmora_touch', ['number', 'number'], [c, 0]);
    for (const c of now) if (!held.has(c)) page.call('zelmora_touch', ['number', 'number'], [c, 1]);
    held = now;
    buttons.forEach(function (b, i) { b.classList.toggle('held', held.has(i)); });
  }
  function letGoAll() {
    heldBy.clear();
    update();
  }

  function onTouch(e) {
    if (!touchUsed) { touchUsed = true; show(); }
    if (layer.hidden) return;
    let mine = false;
    for (const t of e.changedTouches) {
      const over = controlAt(t.clientX, t.clientY);
      if (e.type === 'touchstart') {
        const r = pauseRect;
        if (r && t.clientX >= r.x && t.clientY >= r.y && t.clientX < r.x + r.w && t.clientY < r.y + r.h) {
          page.call('zelmora_touch_pause', [], []);
          mine = true;
          continue;
        }
        if (over < 0) continue;  // a tap elsewhere: a click, as the page takes it
        heldBy.set(t.identifier, over);
        mine = true;
      } else if (heldBy.has(t.identifier)) {
        mine = true;
        if (e.type === 'touchmove') heldBy.set(t.identifier, over);
        else heldBy.delete(t.identifier);
      }
    }
    if (mine) {
      e.preventDefault();  // no scroll, no zoom, no mouse events made up from the touch
      update();
    }
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    document.addEventListener(type, onTouch, { passive: false, capture: true });
  }
  // The page went elsewhere: no finger is seen lifting.
  window.addEventListener('blur', letGoAll);
  window.addEventListener('resize', show);

  page.onFrontWindow(function (x, y, w, h, touchState) {
    // The frame in device pixels, turned into the page's.
    const r = devicePixelRatio;
    frontWindow = w > 0 ? { x: x / r, y: y / r, w: w / r, h: h / r } : null;
    if (touchState !== state || !layer.hidden) { state = touchState; show(); }
  });
})();
