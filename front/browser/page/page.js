// The page around the program: the opening note, the canvas's drawing calls, the modal message
// box, the wake-up timer and the frames, and the player's keys and clicks handed to the program.
'use strict';

var zelmoraPage = (function () {
  // Started first, before zelmora.js has come: the module compiled while it downloads (index.html
  // preloads it), and the canvas's font, which the first frame with text needs (the note needs
  // neither).
  const compiledModule = compileModule();
  const fontsLoaded = document.fonts
    ? Promise.all([document.fonts.load('12px "Liberation Sans"'), document.fonts.load('bold 12px "Liberation Sans"')])
        .catch(function () {})
    : Promise.resolve();
  const canvas = document.getElementById('desktop');
  const desktopContext = canvas.getContext('2d');
  // At a whole factor the desktop is drawn here at one pixel a pixel, and the frame's end puts
  // the part shown on the canvas block for block: the enlarged window is the same window.
  const back = document.createElement('canvas');
  const backContext = back.getContext('2d');
  let frameContext = desktopContext;  // what the frame draws on
  let ctx = desktopContext, sheet = null;  // a sheet to print takes the drawing while it is made
  // What the last frame showed (the program's window fit): the part of the desktop, device
  // pixels a pixel, and its place in the viewport in device pixels; and where a message box goes.
  let view = null, boxCentre = null;
  const note = document.getElementById('note');
  const noteText = document.getElementById('note-text');
  const pictures = [];
  let started = false, ready = false, suspended = false, ended = false;
  let wakeTimer = null, framePending = false, frameAfterBox = false;
  let boxAnswer = null;  // while a message box waits: what answers it
  const pointers = [];  // CSS cursors by picture

  function colour(rgb) { return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0'); }
  function fontFor(face, pixels, bold) {
    const family = face === 'Arial' || face === 'MS Sans Serif' ? 'Liberation Sans' : face;
    return (bold ? 'bold ' : '') + pixels + 'px "' + family + '", "Liberation Sans"';
  }
  const drawing = {
    // The canvas covers just the device pixels the fit gives it, so the browser never scales it.
    begin(w, h, wholeDesktop, sourceX, sourceY, sourceW, sourceH, scale, left, top, placedW, placedH, boxX, boxY) {
      const v = { wholeDesktop: wholeDesktop !== 0, sourceX, sourceY, sourceW, sourceH, scale, left, top, placedW,
                  placedH };
      view = v;
      const ratio = devicePixelRatio;
      boxCentre = [boxX / ratio, boxY / ratio];
      if (canvas.width !== v.placedW || canvas.height !== v.placedH) {
        canvas.width = v.placedW; canvas.height = v.placedH;
      }
      canvas.style.width = (v.placedW / ratio) + 'px';
      canvas.style.height = (v.placedH / ratio) + 'px';
      canvas.style.left = (v.left / ratio) + 'px';
      canvas.style.top = (v.top / ratio) + 'px';
      document.documentElement.classList.toggle('window-alone', !v.wholeDesktop);
      if (v.scale >= 1) {
        if (back.width !== w || back.height !== h) { back.width = w; back.height = h; }
        frameContext = backContext;
        frameContext.setTransform(1, 0, 0, 1, 0, 0);
        frameContext.imageSmoothingEnabled = false;
      } else {
        // Below one device pixel a pixel: drawn at the device's pixels, text set by the font
        // engine at its final size (a shrunk picture of the 1x drawing softens it further).
        frameContext = desktopContext;
        frameContext.setTransform(v.scale, 0, 0, v.scale, -v.sourceX * v.scale, -v.sourceY * v.scale);
        frameContext.imageSmoothingEnabled = true;
        frameContext.imageSmoothingQuality = 'high';
      }
      frameContext.textBaseline = 'alphabetic';
      ctx = frameContext;
    },
    end() {
      if (!view || view.scale < 1) return;
      desktopContext.setTransform(1, 0, 0, 1, 0, 0);
      desktopContext.imageSmoothingEnabled = false;
      desktopContext.drawImage(back, view.sourceX, view.sourceY, view.sourceW, view.sourceH,
                               0, 0, view.sourceW * view.scale, view.sourceH * view.scale);
    },
    // Twice the pixels of the window: crisp on paper, and still its size at 96 pixels an inch.
    beginSheet(w, h) {
      sheet = document.createElement('canvas');
      sheet.width = 2 * w; sheet.height = 2 * h;
      ctx = sheet.getContext('2d');
      ctx.setTransform(2, 0, 0, 2, 0, 0);
      ctx.imageSmoothingEnabled = false;
      ctx.fillStyle = '#ffffff'; ctx.fillRect(0, 0, w, h);
    },
    endSheet() {
      ctx = frameContext;
      const done = sheet;
      sheet = null;
      return done;
    },
    fill(x, y, w, h, rgb) { ctx.fillStyle = colour(rgb); ctx.fillRect(x, y, w, h); },
    shade(x, y, w, h, opacity) { ctx.fillStyle = 'rgba(0, 0, 0, ' + (opacity / 255) + ')'; ctx.fillRect(x, y, w, h); },
    // Black along the edge, every other pixel of it white: it shows on any background.
    focusFrame(x, y, w, h) {
      ctx.fillStyle = '#000000';
      ctx.fillRect(x, y, w, 1); ctx.fillRect(x, y + h - 1, w, 1);
      ctx.fillRect(x, y, 1, h); ctx.fillRect(x + w - 1, y, 1, h);
      ctx.fillStyle = '#ffffff';
      for (let i = 0; i < w; i += 2) { ctx.fillRect(x + i, y, 1, 1); ctx.fillRect(x + i, y + h - 1, 1, 1); }
      for (let i = 2; i < h - 1; i += 2) { ctx.fillRect(x, y + i, 1, 1); ctx.fillRect(x + w - 1, y + i, 1, 1); }
    },
    line(x1, y1, x2, y2, width, rgb) {
      ctx.fillStyle = colour(rgb);
      if (x1 === x2 || y1 === y2) {  // straight lines as pixel-exact boxes
        ctx.fillRect(Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1) + width, Math.abs(y2 - y1) + width);
        return;
      }
      ctx.strokeStyle = colour(rgb); ctx.lineWidth = width;
      ctx.beginPath(); ctx.moveTo(x1 + 0.5, y1 + 0.5); ctx.lineTo(x2 + 0.5, y2 + 0.5); ctx.stroke();
    },
    clip(x, y, w, h) { ctx.save(); ctx.beginPath(); ctx.rect(x, y, w, h); ctx.clip(); },
    restore() { ctx.restore(); },
    definePicture(id, w, h, rgba) {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
      pictures[id] = c;
    },
    pointer(id, hotX, hotY) {
      if (id < 0 || !pictures[id]) { canvas.style.cursor = ''; return; }
      if (!pointers[id]) pointers[id] = 'url(' + pictures[id].toDataURL() + ') ' + hotX + ' ' + hotY + ', auto';
      canvas.style.cursor = pointers[id];
    },
    // At its size, clipped to the box (the program hands over stretched pictures made to size).
    picture(id, x, y, w, h) {
      const p = pictures[id];
      if (!p) return;
      ctx.save(); ctx.beginPath(); ctx.rect(x, y, w, h); ctx.clip(); ctx.drawImage(p, x, y); ctx.restore();
    },
    // Captions are laid out by the program; these measure and draw one line at a time.
    font(face, pixels, bold) { ctx.font = fontFor(face, pixels, bold); },
    fontAscent() { return ctx.measureText('Hg').fontBoundingBoxAscent; },
    fontDescent() { return ctx.measureText('Hg').fontBoundingBoxDescent; },
    advance(text) { return ctx.measureText(text).width; },
    ink(text, out) {
      const m = ctx.measureText(text);
      out[0] = m.actualBoundingBoxLeft; out[1] = m.actualBoundingBoxRight;
      out[2] = m.actualBoundingBoxAscent; out[3] = m.actualBoundingBoxDescent;
    },
    textLine(text, x, baseline, stretch, rgb) {
      ctx.fillStyle = colour(rgb);
      ctx.save();
      ctx.translate(x, baseline);
      ctx.scale(stretch / 100, 1);
      ctx.fillText(text, 0, 0);
      ctx.restore();
    },
  };

  // The program's sounds, as Web Audio buffers of the stored samples. The audio context is made
  // right after the first frame: a browser's first one holds the page for tens of milliseconds
  // (it starts its audio service then), which neither the note nor the first frame should wait
  // for. Sounds the program plays before then wait in the program and start once it is there.
  let audio = null, audioTried = false;
  function prepareAudio() {
    if (audioTried) return;
    audioTried = true;
    try { audio = new AudioContext(); } catch (e) { audio = null; /* a page without sound still plays */ }
  }
  // A browser that keeps a context made outside a gesture silent lets the next gesture wake it.
  function wakeAudio() { if (audio && audio.state === 'suspended') audio.resume().catch(function () {}); }
  window.addEventListener('pointerdown', wakeAudio, true);
  window.addEventListener('keydown', wakeAudio, true);
  const sounds = [], playing = [];
  const audioApi = {
    // False until the page has tried to make its audio context.
    ready() { return audioTried; },
    // The samples come as floats, channel after channel.
    define(id, rate, channels, frames, samples) {
      if (!audio) return;
      const buffer = audio.createBuffer(channels, frames, rate);
      for (let ch = 0; ch < channels; ch++) buffer.copyToChannel(samples.subarray(ch * frames, (ch + 1) * frames), ch);
      sounds[id] = buffer;
    },
    play(id) {
      if (!audio || !sounds[id]) return;
      if (playing[id]) { try { playing[id].stop(); } catch (e) { /* already ended */ } }
      const source = audio.createBufferSource();
      source.buffer = sounds[id];
      source.connect(audio.destination);
      source.onended = function () { if (playing[id] === source) playing[id] = null; };
      playing[id] = source;
      source.start();
    },
    stopAll() {
      for (let id = 0; id < playing.length; id++) {
        if (!playing[id]) continue;
        try { playing[id].stop(); } catch (e) { /* already ended */ }
        playing[id] = null;
      }
    },
  };

  // Into the program. Nothing goes in while a message box holds it suspended.
  function call(name, types, args) {
    if (!ready || suspended || ended) return;
    return Module.ccall(name, null, types, args, {async: true});
  }
  // Room along the left, top, right and bottom edges (CSS pixels) that the fit leaves free for
  // controls laid over the page (the touch controls ask for it).
  const keepFree = [0, 0, 0, 0];
  // The viewport in CSS pixels, device pixels to one, whether in full screen, and the room kept
  // free: the program fits its desktop to it.
  const areaTypes = ['number', 'number', 'number', 'number', 'number', 'number', 'number', 'number'];
  function area() {
    return [window.innerWidth, window.innerHeight, devicePixelRatio, document.fullscreenElement ? 1 : 0]
      .concat(keepFree);
  }
  // A point of the viewport to the desktop pixel the last frame drew there.
  function desktopPoint(e) {
    const ratio = devicePixelRatio;
    return [Module.ccall('zelmora_desktop_x', 'number', ['number'], [e.clientX * ratio]),
            Module.ccall('zelmora_desktop_y', 'number', ['number'], [e.clientY * ratio])];
  }
  // A dialog over the middle of its window's part for messages, kept inside the viewport.
  function placeBox(box) {
    if (!boxCentre) return;
    // Measured where the browser puts it (its whole width to spare), then moved: kept inside, it
    // keeps that width.
    box.style.margin = box.style.left = box.style.top = '';
    const w = box.offsetWidth, h = box.offsetHeight;
    box.style.margin = '0';
    box.style.left = Math.max(0, Math.min(window.innerWidth - w, boxCentre[0] - w / 2)) + 'px';
    box.style.top = Math.max(0, Math.min(window.innerHeight - h, boxCentre[1] - h / 2)) + 'px';
  }

  const frontWindowWatchers = [];
  const page = {
    // Into the program, for the page's other scripts.
    call,
    // After each frame: the front window's frame where the page shows it (device pixels) and
    // what the touch controls show (the program says).
    frontWindow(x, y, w, h, touchState) {
      for (const watch of frontWindowWatchers) watch(x, y, w, h, touchState);
    },
    onFrontWindow(watch) { frontWindowWatchers.push(watch); },
    // The room the controls over the page need along its edges; the desktop is fitted anew.
    keepFree(left, top, right, bottom) {
      const wanted = [left, top, right, bottom];
      if (wanted.every(function (v, i) { return v === keepFree[i]; })) return;
      wanted.forEach(function (v, i) { keepFree[i] = v; });
      resized();
    },
    wakeIn(ms) {
      if (wakeTimer !== null) { clearTimeout(wakeTimer); wakeTimer = null; }
      if (ms >= 0) wakeTimer = setTimeout(function () { wakeTimer = null; call('zelmora_wake', [], []); }, ms);
    },
    requestFrame() {
      if (framePending) return;
      framePending = true;
      requestAnimationFrame(function () {
        framePending = false;
        if (suspended) { frameAfterBox = true; return; }
        call('zelmora_paint', [], []);
        if (!firstFrameDone) { firstFrameDone = true; prepareInIdleTime(); }
      });
    },
    messageBox(caption, text) {
      suspended = true;
      const box = document.getElementById('box');
      document.getElementById('box-caption').textContent = caption;
      document.getElementById('box-text').textContent = text;
      return new Promise(function (resolve) {
        function done() {
          boxAnswer = null;
          box.removeEventListener('close', done);
          if (box.open) box.close();
          suspended = false;
          if (frameAfterBox) { frameAfterBox = false; page.requestFrame(); }
          resizedAfterBox();
          if (prepareAfterBox) { prepareAfterBox = false; prepareInIdleTime(); }
          resolve();
        }
        document.getElementById('box-ok').onclick = done;
        boxAnswer = done;
        box.addEventListener('close', done);
        box.showModal();
        placeBox(box);
        document.getElementById('box-ok').focus();
      });
    },
    // The sheet as the only thing on the printed page, at its true size; the program waits.
    printSheet(sheetCanvas) {
      suspended = true;
      const img = document.getElementById('sheet');
      img.style.width = (sheetCanvas.width / 2) + 'px';
      img.src = sheetCanvas.toDataURL('image/png');
      const decoded = img.decode ? img.decode() : Promise.resolve();
      return decoded.catch(function () {}).then(function () {
        window.print();
        suspended = false;
        if (frameAfterBox) { frameAfterBox = false; page.requestFrame(); }
        resizedAfterBox();
        if (prepareAfterBox) { prepareAfterBox = false; prepareInIdleTime(); }
      });
    },
    // The whole page, the window in front at the largest whole factor that fits the screen (the
    // program fits it when told of the change), centred on black. Refused (no gesture, not
    // allowed): nothing changes.
    toggleFullScreen() {
      const done = document.fullscreenElement ? document.exitFullscreen()
                                              : document.documentElement.requestFullscreen({navigationUI: 'hide'});
      if (done && done.catch) done.catch(function () {});
    },
    programEnded() {
      ended = true;
      note.style.display = '';
      noteText.innerHTML = '';
      noteText.textContent = 'Zelmora wurde beendet.';
      const again = document.createElement('button');
      again.textContent = 'Neu starten';
      again.onclick = function () { location.reload(); };
      noteText.appendChild(document.createElement('br'));
      noteText.appendChild(again);
    },
    failed(why) {
      note.style.display = '';
      noteText.textContent = 'Zelmora kann hier nicht starten: ' + why;
    },
    // What the last frame showed and where (null before the first): for tests and tools.
    view() { return view ? Object.assign({ ratio: devicePixelRatio }, view) : null; },
  };

  // Gamepads, read once a frame while one is connected; only changes go to the program. A
  // change met while a message box holds the program is read again after it, except a press
  // that answers the box: a player's fire button or Start as OK, Back as Esc, as on the desktop.
  let padPolling = false;
  const padsSeen = new Map();  // index -> last state sent: [stick x, buttons as 0 or 1 ...]
  const padAnswers = [3, 4, 5, 6];  // in that state: south, right shoulder, Start, Back
  function padState(p) {
    const pressed = function (i) { return p.buttons[i] && p.buttons[i].pressed ? 1 : 0; };
    // The standard mapping: the stick's x, d-pad left and right, the bottom face button, the
    // right shoulder, Start, Back (Select), d-pad up and down.
    return [Math.round((p.axes[0] || 0) * 100) / 100, pressed(14), pressed(15), pressed(0), pressed(5),
            pressed(9), pressed(8), pressed(12), pressed(13)];
  }
  function answerBoxByPad() {
    for (const p of (navigator.getGamepads ? navigator.getGamepads() : [])) {
      if (!p || !p.connected || !padsSeen.has(p.index)) continue;
      const before = padsSeen.get(p.index), now = padState(p);
      if (!padAnswers.some(function (i) { return now[i] && !before[i]; })) continue;
      // Taken as sent: the press that answered reaches the game neither now nor after.
      padsSeen.set(p.index, now);
      boxAnswer();
      return;
    }
  }
  function pollPads() {
    if (suspended) {
      if (boxAnswer) answerBoxByPad();
      requestAnimationFrame(pollPads);
      return;
    }
    const present = new Set();
    for (const p of (navigator.getGamepads ? navigator.getGamepads() : [])) {
      if (!p || !p.connected) continue;
      present.add(p.index);
      const state = padState(p);
      const seen = padsSeen.get(p.index);
      if (seen && seen.join(',') === state.join(',')) continue;
      padsSeen.set(p.index, state);
      call('zelmora_pad', state.concat([0]).map(function () { return 'number'; }), [p.index].concat(state));
    }
    for (const index of Array.from(padsSeen.keys())) {
      if (present.has(index)) continue;
      padsSeen.delete(index);
      call('zelmora_pad_gone', ['number'], [index]);
    }
    padPolling = present.size > 0 && !ended;
    if (padPolling) requestAnimationFrame(pollPads);
  }
  function watchPads() {
    if (started && !padPolling) { padPolling = true; requestAnimationFrame(pollPads); }
  }
  window.addEventListener('gamepadconnected', watchPads);

  // After the first frame, in the browser's idle time: the audio context, the sounds the program
  // asked for meanwhile, then the other sounds one at a time, so that the player's keys and the
  // frames come between them. Pictures are decoded when they are first drawn. A message box
  // holds the program: the work goes on after it.
  let firstFrameDone = false, prepareAfterBox = false;
  const whenIdle = window.requestIdleCallback
    ? function (f) { requestIdleCallback(f, { timeout: 200 }); }
    : function (f) { setTimeout(f, 0); };
  // The first step at once: the sounds that waited (the title's jingle) start with it.
  function prepareInIdleTime() {
    setTimeout(function next() {
      if (ended) return;
      if (suspended) { prepareAfterBox = true; return; }
      prepareAudio();
      if (Module.ccall('zelmora_prepare_next', 'number', [], [])) whenIdle(next);
    }, 0);
  }

  // The first click or key starts the program, once the canvas's font is there (at once, when
  // it came while the note waited).
  function start(event) {
    if (started || !ready) return;
    event.preventDefault();
    started = true;
    note.style.display = 'none';
    fontsLoaded
      .then(function () { return Module.ccall('zelmora_start', null, areaTypes, area(), {async: true}); })
      .then(watchPads);
  }
  note.addEventListener('pointerdown', start);

  // The game takes its keys from the browser; reload, developer tools and Ctrl's other
  // shortcuts stay the browser's (the program says which).
  window.addEventListener('keydown', function (e) {
    if (!started) { start(e); return; }
    if (!ready || suspended || ended) return;
    const mods = [e.ctrlKey ? 1 : 0, e.metaKey ? 1 : 0, e.shiftKey ? 1 : 0, e.altKey ? 1 : 0];
    if (Module.ccall('zelmora_browser_keeps', 'number', ['string', 'string', 'number', 'number', 'number', 'number'],
                     [e.code, e.key].concat(mods))) return;
    e.preventDefault();
    call('zelmora_key_down', ['string', 'string', 'number', 'number', 'number'],
         [e.code, e.key, e.repeat ? 1 : 0, e.shiftKey ? 1 : 0, e.altKey ? 1 : 0]);
  });
  window.addEventListener('keyup', function (e) {
    if (!started || suspended || ended) return;
    e.preventDefault();
    call('zelmora_key_up', ['string', 'string'], [e.code, e.key]);
  });
  // The player went elsewhere (another window, another tab, minimised): a game in play pauses.
  window.addEventListener('blur', function () { if (started) call('zelmora_focus_lost', [], []); });
  window.addEventListener('focus', function () { if (started) call('zelmora_focus_back', [], []); });
  document.addEventListener('visibilitychange', function () {
    if (started && document.visibilityState === 'hidden') call('zelmora_page_hidden', [], []);
  });
  // A press of the mouse or a finger's touch: a click where it lands, at once.
  canvas.addEventListener('pointerdown', function (e) {
    if (!started || !ready || suspended || ended || (e.pointerType === 'mouse' && e.button !== 0)) return;
    call('zelmora_click', ['number', 'number'], desktopPoint(e));
  });
  canvas.addEventListener('pointermove', function (e) {
    if (!started || !ready || suspended || ended || e.pointerType !== 'mouse') return;
    call('zelmora_pointer', ['number', 'number'], desktopPoint(e));
  });
  // No browser menu from a right click or a long press over the game.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // A change met while a box or a print holds the program is told once it runs on again.
  let resizeMissed = false;
  function resized() {
    if (!started) return;
    if (suspended) { resizeMissed = true; return; }
    call('zelmora_resize', areaTypes, area());
  }
  function resizedAfterBox() {
    if (resizeMissed) { resizeMissed = false; setTimeout(resized, 0); }
  }
  window.addEventListener('resize', resized);
  window.addEventListener('orientationchange', resized);
  document.addEventListener('fullscreenchange', resized);

  window.Module = {
    zelmoraCanvas: drawing,
    zelmoraAudio: audioApi,
    zelmoraPage: page,
    // zelmora.js instantiates the module this page has compiled meanwhile.
    instantiateWasm(imports, receiveInstance) {
      compiledModule
        .then(function (module) { return WebAssembly.instantiate(module, imports); })
        .then(function (instance) { receiveInstance(instance); },
              function (why) { page.failed(why && why.message ? why.message : String(why)); });
      return {};
    },
    onRuntimeInitialized() {
      ready = true;
      noteText.textContent = 'Zum Starten klicken oder eine Taste drücken.';
    },
    onAbort(what) { page.failed(String(what)); },
  };
  if (typeof WebAssembly !== 'object') page.failed('Dieser Browser kann kein WebAssembly.');
  return page;

  // Compiled while it downloads where the server sends it as application/wasm; otherwise (or in a
  // browser without streaming) fetched whole and compiled after its last byte.
  function compileModule() {
    if (typeof WebAssembly !== 'object') return new Promise(function () {});
    function fetched() {
      return fetch('zelmora.wasm', { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) throw new Error('Die Datei zelmora.wasm fehlt auf dem Server.');
        return response;
      });
    }
    function whole() {
      return fetched().then(function (r) { return r.arrayBuffer(); }).then(function (b) { return WebAssembly.compile(b); });
    }
    if (typeof WebAssembly.compileStreaming !== 'function') return whole();
    const first = fetched();
    return WebAssembly.compileStreaming(first).catch(function (why) {
      // A missing file stays missing; any other refusal (the type) gets the whole file.
      return first.then(whole, function () { throw why; });
    });
  }
})();
