// The page of Zimbalo: starts the program (zimbalo.js and zimbalo.wasm, the
// module createZimbalo) and is its window system. It holds the canvas the
// program draws on, places and folds the window, passes the pointer to it in
// window pixels, shows the error box, the icon left by a minimise or a close,
// and the named buttons over the hot spots for assistive technology and the
// keyboard. The module calls it through its `page` object (bridge.js).
'use strict';

(function () {
  // The names the buttons are announced with; the controls come from the
  // program, which says where they are and whether a click does anything.
  const NAMES = {
    Pk0: '0', Pk1: '1', Pk2: '2', Pk3: '3', Pk4: '4', Pk5: '5', Pk6: '6', Pk7: '7', Pk8: '8',
    Pk9: '9', PkK: 'point', PkPlus: 'plus', PkMinus: 'minus', PkMnoz: 'times',
    PkDziel: 'divided by', PkWynik: 'equals', PkZnak: 'change sign', PkUsun: 'delete',
    PkWyczysc: 'clear', ImgLogo: 'Zimbalo home page (opens in a new tab)', PkMini: 'minimise',
    PkX: 'close',
  };
  // The picture buttons come after the keypad in the Tab order.
  const LAST = ['ImgLogo', 'PkMini', 'PkX'];
  const DISPLAY = 'Calc';

  const byId = (id) => document.getElementById(id);
  const frame = byId('window');
  const canvas = byId('canvas');
  const keys = byId('keys');
  const display = byId('display');
  const icon = byId('icon');
  const box = byId('box');
  const boxOk = byId('box-ok');
  const context = canvas.getContext('2d');

  let module = null;
  let size = { width: 430, height: 561 }; // window pixels, until the program says
  let sized = false; // the canvas's size on the page set
  let place = { left: 0, top: 0 };
  let fit = 1; // the window is scaled down to fit a smaller page
  let state = 'starting'; // running, minimized, ended, halted
  let boxStartup = false;
  let firstFrame = false;

  const failure = function (text) {
    const message = byId('failure');
    message.textContent = text;
    message.hidden = false;
    frame.hidden = true;
  };

  // The page's size in window pixels, and the window's scale on it.
  const fitWindow = function () {
    fit = Math.min(1, window.innerWidth / size.width, window.innerHeight / size.height);
    frame.style.transform = fit < 1 ? 'scale(' + fit + ')' : '';
    frame.style.left = Math.round(place.left * fit) + 'px';
    frame.style.top = Math.round(place.top * fit) + 'px';
  };

  const clientPoint = function (event) {
    const bounds = canvas.getBoundingClientRect();
    return {
      x: Math.floor(((event.clientX - bounds.left) * size.width) / bounds.width),
      y: Math.floor(((event.clientY - bounds.top) * size.height) / bounds.height),
    };
  };

  const takesInput = function () {
    return module !== null && state === 'running' && box.hidden;
  };

  // The display's text for the live region, and the buttons over the hot spots.
  const readControls = function () {
    const controls = [];
    for (const line of module.UTF8ToString(module._zimbalo_web_controls()).split('\n')) {
      const [name, left, top, width, height, clicks, caption] = line.split('\t');
      if (name) {
        controls.push({ name, left: +left, top: +top, width: +width, height: +height,
          clicks: clicks === '1', caption });
      }
    }
    return controls;
  };

  const announce = function () {
    const calc = readControls().find((control) => control.name === DISPLAY);
    if (calc && display.textContent !== calc.caption) {
      display.textContent = calc.caption;
    }
  };

  const send = function (kind, button, point, time, buttons) {
    module._zimbalo_web_pointer(kind, button, point.x, point.y, time, buttons);
  };

  const pressAt = function (control) {
    if (!takesInput()) {
      return;
    }
    const centre = { x: control.left + (control.width >> 1), y: control.top + (control.height >> 1) };
    const time = performance.now();
    send(3, 0, centre, time, 0);
    send(0, 0, centre, time, 1);
    send(2, 0, centre, time, 0);
    if (state === 'running') {
      send(4, 0, centre, time, 0);
      announce();
    }
  };

  const makeButtons = function () {
    keys.textContent = '';
    const controls = readControls().filter((control) => control.clicks && NAMES[control.name]);
    const rank = (control) => LAST.indexOf(control.name);
    controls.sort((a, b) => {
      if (rank(a) !== rank(b)) {
        return rank(a) - rank(b);
      }
      const row = Math.round(a.top / 16) - Math.round(b.top / 16);
      return row !== 0 ? row : a.left - b.left;
    });
    for (const control of controls) {
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('aria-label', NAMES[control.name]);
      button.dataset.control = control.name;
      button.style.left = control.left + 'px';
      button.style.top = control.top + 'px';
      button.style.width = control.width + 'px';
      button.style.height = control.height + 'px';
      button.addEventListener('click', () => pressAt(control));
      keys.appendChild(button);
    }
  };

  // What the module calls (bridge.js).
  const page = {
    put: function (heap, at, w, h, x, y, frameWidth, frameHeight) {
      if (canvas.width !== frameWidth || canvas.height !== frameHeight) {
        canvas.width = frameWidth;
        canvas.height = frameHeight;
      }
      context.putImageData(new ImageData(new Uint8ClampedArray(heap.buffer, at, w * h * 4), w, h),
        x, y);
      if (!firstFrame) {
        firstFrame = true;
        requestAnimationFrame(() => requestAnimationFrame(() => {
          performance.mark('zimbalo-first-frame');
        }));
      }
    },
    shape: function (rects, width, height) {
      if (rects.length === 0) {
        canvas.style.clipPath = '';
        return;
      }
      const sx = size.width / width;
      const sy = size.height / height;
      let path = '';
      for (let i = 0; i < rects.length; i += 4) {
        const x = rects[i] * sx;
        const y = rects[i + 1] * sy;
        path += 'M' + x + ' ' + y + 'h' + rects[i + 2] * sx + 'v' + rects[i + 3] * sy + 'H' + x + 'Z';
      }
      canvas.style.clipPath = "path('" + path + "')";
    },
    place: function (left, top, width, height, shown) {
      place = { left, top };
      if (!sized || width !== size.width || height !== size.height) {
        sized = true;
        size = { width, height };
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
        frame.style.width = width + 'px';
        frame.style.height = height + 'px';
      }
      fitWindow();
      frame.hidden = !shown;
      if (shown && state !== 'running') {
        state = 'running';
        icon.hidden = true;
      }
    },
    minimize: function () {
      state = 'minimized';
      frame.hidden = true;
      icon.setAttribute('aria-label', 'Zimbalo (restore)');
      icon.hidden = false;
    },
    close: function () {
      frame.hidden = true;
    },
    quit: function () {
      state = 'ended';
      setTimeout(() => {
        module._zimbalo_web_end();
        if (window.matchMedia('(display-mode: standalone)').matches) {
          window.close();
        }
        display.textContent = '';
        keys.textContent = '';
        icon.setAttribute('aria-label', 'Zimbalo (start)');
        icon.hidden = false;
      }, 0);
    },
    hand: function (hand) {
      canvas.style.cursor = hand ? 'pointer' : '';
    },
    title: function (title) {
      document.title = title;
    },
    errorBox: function (caption, text, startup) {
      boxStartup = startup;
      if (startup) {
        state = 'halted';
      }
      byId('box-caption').textContent = caption;
      byId('box-text').textContent = text.replace(/\r\n/g, '\n').replace(/\n+$/, '');
      box.hidden = false;
      boxOk.focus();
    },
    open: function (address) {
      window.open(address, '_blank', 'noopener');
    },
    width: function () {
      return Math.floor(window.innerWidth / fit);
    },
    height: function () {
      return Math.floor(window.innerHeight / fit);
    },
    ratio: function () {
      return window.devicePixelRatio || 1;
    },
  };

  const answerBox = function () {
    if (box.hidden) {
      return;
    }
    box.hidden = true;
    if (!boxStartup) {
      module._zimbalo_web_box_answered();
      announce();
    }
  };

  boxOk.addEventListener('click', answerBox);
  document.addEventListener('keydown', (event) => {
    if (box.hidden) {
      return;
    }
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      answerBox();
    } else if (event.key === 'Tab') {
      event.preventDefault(); // the box keeps the focus while it is up
    }
  });
  // A press beside the box leaves the focus on OK.
  box.addEventListener('mousedown', (event) => {
    if (event.target !== boxOk) {
      event.preventDefault();
    }
  });

  // The pointer: presses on the canvas (the shape cuts it, so presses on the
  // see-through parts reach the page beneath), held by the page's capture.
  const pointerEvent = function (kind) {
    return function (event) {
      if (!event.isPrimary || !takesInput()) {
        return;
      }
      if (kind === 0 || kind === 3) {
        ratioChanged(); // in case nothing told the page (an emulated screen)
      }
      if (kind === 0) {
        event.preventDefault();
        canvas.setPointerCapture(event.pointerId);
      }
      send(kind, event.button < 0 ? 0 : event.button, clientPoint(event), event.timeStamp,
        event.buttons);
      if (kind === 2) {
        announce();
      }
    };
  };
  canvas.addEventListener('pointerdown', pointerEvent(0));
  canvas.addEventListener('pointermove', pointerEvent(1));
  canvas.addEventListener('pointerup', pointerEvent(2));
  canvas.addEventListener('pointercancel', pointerEvent(2));
  canvas.addEventListener('pointerenter', pointerEvent(3));
  canvas.addEventListener('pointerleave', pointerEvent(4));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  icon.addEventListener('click', () => {
    if (state === 'minimized') {
      state = 'running';
      icon.hidden = true;
      frame.hidden = false;
      module._zimbalo_web_restore();
      // The pointer is on the icon, not on the minimise button that it left lit.
      send(4, 0, { x: 0, y: 0 }, performance.now(), 0);
    } else if (state === 'ended') {
      icon.hidden = true;
      module._zimbalo_web_start();
      makeButtons();
      announce();
    }
  });

  // The fine data (zimbalo-fine.bin): what only a screen denser than 1 draws,
  // the skin at twice the size and the glyphs of the other scales, most of the
  // program's data. Loaded once, as soon as the page is on such a screen; until
  // it is in, the program draws at 1 and the browser enlarges it.
  let fine = null; // the promise of its bytes, null where they cannot be had
  let fineGiven = false;
  const dense = () => (window.devicePixelRatio || 1) > 1;
  const fineBytes = function () {
    if (fine === null) {
      fine = fetch('zimbalo-fine.bin', { credentials: 'same-origin' })
        .then((response) => (response.ok ? response.arrayBuffer() : null))
        .catch(() => null);
    }
    return fine;
  };
  // Hands the file to the program, which takes what it needs from it; a file
  // that is not the program's (another version's) leaves the window at 1.
  const fillFine = function (program, bytes) {
    if (fineGiven || bytes === null) {
      return;
    }
    fineGiven = true;
    program.HEAPU8.set(new Uint8Array(bytes), program._zimbalo_web_fine_room(bytes.byteLength));
    program._zimbalo_web_fine_given(window.devicePixelRatio || 1);
  };

  // A new device pixel ratio (zoom, another screen) draws the window again.
  // Zoom changes the page's size too; an emulated screen sometimes only that.
  let ratio = window.devicePixelRatio || 1;
  const ratioChanged = function () {
    if (module !== null && (window.devicePixelRatio || 1) !== ratio) {
      ratio = window.devicePixelRatio || 1;
      module._zimbalo_web_ratio(ratio);
    }
    if (module !== null && !fineGiven && dense()) {
      const program = module;
      fineBytes().then((bytes) => fillFine(program, bytes));
    }
  };
  // The size may come a frame before the ratio that goes with it: both looked at.
  const sizeChanged = function () {
    ratioChanged();
    requestAnimationFrame(ratioChanged);
  };
  const watchRatio = function () {
    const query = window.matchMedia('(resolution: ' + ratio + 'dppx)');
    query.addEventListener('change', () => {
      ratioChanged();
      watchRatio();
    }, { once: true });
  };
  // The canvas's size in device pixels changes with the ratio, whatever told it.
  if (typeof ResizeObserver === 'function') {
    try {
      new ResizeObserver(sizeChanged).observe(canvas, { box: 'device-pixel-content-box' });
    } catch (error) {
      // A browser without that box: the resize and the media query tell.
    }
  }

  // A page that changed its size keeps the whole window in it.
  window.addEventListener('resize', () => {
    if (module !== null) {
      sizeChanged();
      fitWindow();
      module._zimbalo_web_page_resized();
    }
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    failure('Zimbalo cannot start: this browser cannot run WebAssembly. ' +
      'Please use an up-to-date browser.');
    return;
  }
  if (typeof createZimbalo !== 'function') {
    failure('Zimbalo cannot start: its program file (zimbalo.js) could not be loaded.');
    return;
  }
  let failed = false;
  const wasmMissing = function () {
    if (!failed) {
      failed = true;
      failure('Zimbalo cannot start: its program file (zimbalo.wasm) could not be loaded.');
    }
  };
  // The module compiled since zimbalo.js ran (fetch-early.js); failing that (a
  // server that does not send application/wasm), compiled from its bytes.
  const instantiateWasm = function (imports, receive) {
    const early = typeof zimbaloCompiling === 'object' && zimbaloCompiling !== null ?
      zimbaloCompiling : Promise.reject(new Error('no streaming compile'));
    early.catch(() => fetch('zimbalo.wasm', { credentials: 'same-origin' })
      .then((response) => {
        if (!response.ok) {
          throw new Error('zimbalo.wasm: ' + response.status);
        }
        return response.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes)))
      .then((compiled) => WebAssembly.instantiate(compiled, imports)
        .then((instance) => ({ instance, compiled })))
      .then((made) => receive(made.instance, made.compiled), wasmMissing);
    return {};
  };

  // What the calculator's first frame does without: after it.
  const afterFirstFrame = function (work) {
    requestAnimationFrame(() => setTimeout(work, 0));
  };
  // The service worker fetches every file of the page again: not while the
  // page itself loads them.
  const keepOffline = function () {
    if (!('serviceWorker' in navigator)) {
      return;
    }
    const controlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      // A new version took over from an older one: show it now.
      if (controlled) {
        window.location.reload();
      }
    });
    navigator.serviceWorker.register('sw.js').catch(() => {});
  };

  // On a dense screen the fine data comes beside the module, and the program
  // starts once both are in, so that its first frame is already sharp.
  if (dense()) {
    fineBytes();
  }
  const start = function (loaded) {
    loaded._main(0, 0);
    module = loaded;
    ratioChanged();
    watchRatio();
    afterFirstFrame(() => {
      if (state === 'running') {
        makeButtons();
        announce();
      }
      keepOffline();
    });
  };
  // The page calls the program's entry itself: after the entry the loader would
  // end the run with an exception that it catches at once, which delayed the
  // first frame by 2.4 ms in headless Chromium. The program lives on in its
  // exported functions either way.
  createZimbalo({ page: page, onAbort: wasmMissing, instantiateWasm: instantiateWasm,
    noInitialRun: true })
    .then((loaded) => {
      if (dense()) {
        fineBytes().then((bytes) => {
          fillFine(loaded, bytes);
          start(loaded);
        });
      } else {
        start(loaded);
      }
    }, () => {
      wasmMissing();
      keepOffline();
    });
})();
