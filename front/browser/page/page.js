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
  let ctx = desktopContext, sheet = null;  // a sheet to print takes the drawing while it is made
  const note = document.getElementById('note');
  const noteText = document.getElementById('note-text');
  const pictures = [];
  let scale = 1, started = false, ready = false, suspended = false, ended = false;
  let wakeTimer = null, framePending = false, frameAfterBox = false;
  let boxAnswer = null;  // while a message box waits: what answers it
  const pointers = [];  // CSS cursors by picture

  function colour(rgb) { return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0'); }
  function fontFor(face, pixels, bold) {
    const family = face === 'Arial' || face === 'MS Sans Serif' ? 'Liberation Sans' : face;
    return (bold ? 'bold ' : '') + pixels + 'px "' + family + '", "Liberation Sans"';
  }
  const drawing = {
    begin(w, h, s) {
      if (canvas.width !== w * s || canvas.height !== h * s) {
        canvas.width = w * s; canvas.height = h * s;
        canvas.style.width = (w * s / devicePixelRatio) + 'px';
      }
      scale = s;
      ctx.setTransform(s, 0, 0, s, 0, 0);
      ctx.imageSmoothingEnabled = false;
      ctx.textBaseline = 'alphabetic';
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
      ctx = desktopContext;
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
  function area() { return [window.innerWidth * devicePixelRatio | 0, window.innerHeight * devicePixelRatio | 0]; }

  const frontWindowWatchers = [];
  const page = {
    // Into the program, for the page's other scripts.
    call,
    // After each frame: the front window's frame in desktop pixels and what the touch controls
    // show (the program says).
    frontWindow(x, y, w, h, touchState) {
      for (const watch of frontWindowWatchers) watch(x, y, w, h, touchState);
    },
    onFrontWindow(watch) { frontWindowWatchers.push(watch); },
    desktopWidth() { return canvas.width / scale; },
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
          if (prepareAfterBox) { prepareAfterBox = false; prepareInIdleTime(); }
          resolve();
        }
        document.getElementById('box-ok').onclick = done;
        boxAnswer = done;
        box.addEventListener('close', done);
        box.showModal();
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
        if (prepareAfterBox) { prepareAfterBox = false; prepareInIdleTime(); }
      });
    },
    // The whole page, the desktop at the largest whole factor that fits the screen (the resize
    // that follows says so), centred on black. Refused (no gesture, not allowed): nothing changes.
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
      .then(function () { return Module.ccall('zelmora_start', null, ['number', 'number'], area(), {async: true}); })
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
    if (!started || (e.pointerType === 'mouse' && e.button !== 0)) return;
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * canvas.width / r.width / scale);
    const y = Math.floor((e.clientY - r.top) * canvas.height / r.height / scale);
    call('zelmora_click', ['number', 'number'], [x, y]);
  });
  canvas.addEventListener('pointermove', function (e) {
    if (!started || e.pointerType !== 'mouse') return;
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * canvas.width / r.width / scale);
    const y = Math.floor((e.clientY - r.top) * canvas.height / r.height / scale);
    call('zelmora_pointer', ['number', 'number'], [x, y]);
  });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  function resized() { if (started) call('zelmora_resize', ['number', 'number'], area()); }
  window.addEventListener('resize', resized);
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
