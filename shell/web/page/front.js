// The page around the program: the opening note, the canvas's drawing calls, the modal message
// box, the wake-up timer and the frames, and the player's keys and clicks handed to the program.
'use strict';

var zelmoraPage = (function () {
  const canvas = document.getElementById('desktop');
  const ctx = canvas.getContext('2d');
  const note = document.getElementById('note');
  const noteText = document.getElementById('note-text');
  const pictures = [];
  let scale = 1, started = false, ready = false, suspended = false, ended = false;
  let wakeTimer = null, framePending = false, frameAfterBox = false;

  function colour(rgb) { return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0'); }
  function fontFor(face, pixels, bold) {
    const family = face === 'Arial' || face === 'MS Sans Serif' ? 'Liberation Sans' : face;
    return (bold ? 'bold ' : '') + pixels + 'px "' + family + '", "Liberation Sans"';
  }
  // The words of a text in lines no wider than `width`, broken at blanks; a word longer than the
  // width stands on a line of its own.
  function wrapped(paragraphs, width) {
    const lines = [];
    for (const paragraph of paragraphs) {
      let line = '';
      for (const word of paragraph.split(' ').filter(w => w !== '')) {
        const tried = line === '' ? word : line + ' ' + word;
        if (line !== '' && ctx.measureText(tried).width > width) { lines.push(line); line = word; } else { line = tried; }
      }
      lines.push(line);
    }
    return lines;
  }
  // A label's lines as the desktop lays them out: never clipped. A box less than two lines high
  // keeps the text on one line; what does not fit is set narrower (down to 85 %), then smaller.
  function layOut(text, w, h, face, points, bold, wrap) {
    const pixels = Math.round(points * 96 / 72);
    let last = null;
    for (let px = pixels; px >= Math.min(pixels, 6); px--) {
      for (let stretch = 100; stretch >= 85; stretch -= 3) {
        ctx.font = fontFor(face, px, bold);
        const m = ctx.measureText('Hg');
        const advance = Math.max(1, Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent));
        const oneLine = px === pixels && stretch === 100 ? h < 2 * advance && !text.includes('\n') : last.oneLine;
        const paragraphs = oneLine ? [text] : text.split(/\r\n|\r|\n/);
        const lines = wrap && !oneLine ? wrapped(paragraphs, w * 100 / stretch) : paragraphs;
        const widest = Math.max(...lines.map(l => ctx.measureText(l).width)) * stretch / 100;
        last = { font: ctx.font, lines, advance, stretch, oneLine, ascent: m.fontBoundingBoxAscent };
        if (widest <= w && lines.length * advance <= h) return last;
      }
    }
    return last;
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
    fill(x, y, w, h, rgb) { ctx.fillStyle = colour(rgb); ctx.fillRect(x, y, w, h); },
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
    picture(id, x, y, w, h, stretch) {
      const p = pictures[id];
      if (!p) return;
      if (stretch) { ctx.drawImage(p, x, y, w, h); return; }
      ctx.save(); ctx.beginPath(); ctx.rect(x, y, w, h); ctx.clip(); ctx.drawImage(p, x, y); ctx.restore();
    },
    text(text, x, y, w, h, face, points, bold, rgb, align, wrap) {
      const layout = layOut(text, w, h, face, points, bold, wrap);
      ctx.font = layout.font;
      ctx.fillStyle = colour(rgb);
      const k = layout.stretch / 100;
      ctx.save(); ctx.beginPath(); ctx.rect(x, y, w, h); ctx.clip();
      layout.lines.forEach(function (line, i) {
        const lw = ctx.measureText(line).width * k;
        const lx = align === 1 ? x + Math.round((w - lw) / 2) : align === 2 ? x + Math.round(w - lw) : x;
        ctx.save();
        ctx.translate(lx, y + i * layout.advance);
        ctx.scale(k, 1);
        ctx.fillText(line, 0, Math.round(layout.ascent));
        ctx.restore();
      });
      ctx.restore();
    },
  };

  // Into the program. Nothing goes in while a message box holds it suspended.
  function call(name, types, args) {
    if (!ready || suspended || ended) return;
    return Module.ccall(name, null, types, args, {async: true});
  }
  function area() { return [window.innerWidth * devicePixelRatio | 0, window.innerHeight * devicePixelRatio | 0]; }

  const page = {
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
      });
    },
    messageBox(caption, text) {
      suspended = true;
      const box = document.getElementById('box');
      document.getElementById('box-caption').textContent = caption;
      document.getElementById('box-text').textContent = text;
      return new Promise(function (resolve) {
        function done() {
          box.removeEventListener('close', done);
          if (box.open) box.close();
          suspended = false;
          if (frameAfterBox) { frameAfterBox = false; page.requestFrame(); }
          resolve();
        }
        document.getElementById('box-ok').onclick = done;
        box.addEventListener('close', done);
        box.showModal();
        document.getElementById('box-ok').focus();
      });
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

  // The first click or key starts the program (and with it its sound).
  function start(event) {
    if (started || !ready) return;
    event.preventDefault();
    started = true;
    note.style.display = 'none';
    Promise.all([document.fonts.load('12px "Liberation Sans"'), document.fonts.load('bold 12px "Liberation Sans"')])
      .catch(function () {})
      .then(function () { Module.ccall('zelmora_start', null, ['number', 'number'], area(), {async: true}); });
  }
  note.addEventListener('pointerdown', start);

  window.addEventListener('keydown', function (e) {
    if (!started) { start(e); return; }
    if (suspended || ended) return;
    e.preventDefault();
    call('zelmora_key_down', ['string', 'string', 'number'], [e.code, e.key, e.repeat ? 1 : 0]);
  });
  window.addEventListener('keyup', function (e) {
    if (!started || suspended || ended) return;
    e.preventDefault();
    call('zelmora_key_up', ['string', 'string'], [e.code, e.key]);
  });
  window.addEventListener('blur', function () { if (started) call('zelmora_focus_lost', [], []); });
  canvas.addEventListener('mousedown', function (e) {
    if (!started) return;
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * canvas.width / r.width / scale);
    const y = Math.floor((e.clientY - r.top) * canvas.height / r.height / scale);
    call('zelmora_click', ['number', 'number'], [x, y]);
  });
  window.addEventListener('resize', function () { if (started) call('zelmora_resize', ['number', 'number'], area()); });

  window.Module = {
    zelmoraCanvas: drawing,
    zelmoraPage: page,
    onRuntimeInitialized() {
      ready = true;
      noteText.textContent = 'Zum Starten klicken oder eine Taste drücken.';
    },
    onAbort(what) { page.failed(String(what)); },
  };
  if (typeof WebAssembly !== 'object') page.failed('Dieser Browser kann kein WebAssembly.');
  return page;
})();
