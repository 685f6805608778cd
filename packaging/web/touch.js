// The on-screen controller for touch screens: a D-pad, a stick area, the
// buttons the game asks for and Start, drawn as the game's own prompts draw
// them. It is one more controller 1 to the game: whatever the fingers hold
// reaches the kit as button bits, D-pad directions and stick axes through
// `_ostravik_touch`, so a game played by touch records and replays like any
// other. Runs after ostravik-page.js, before the program.
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const page = window.ostravikPage;

  const Down = 0x1;
  const Left = 0x2;
  const Right = 0x4;
  const Up = 0x8;
  const button = (n) => 1 << (n + 3);

  // The pad's colours as the game's button icons and command icons show them.
  const colors = {
    1: '#e2463a',
    2: '#f4b428',
    3: '#3c78dc',
    4: '#3caa6e',
    11: '#8c5ac8',
    12: '#e664aa',
    left: '#f08c30',
    right: '#703e96',
  };

  // Every control: its accessible name, what it drives, its size in units
  // (a unit is a button's side) and its look.
  const catalogue = {
    dpad: { name: 'D-pad', size: 3, kind: 'dpad' },
    stick: { name: 'left stick', size: 2.5, kind: 'stick' },
    diamond: { size: 3, kind: 'diamond' },
    b1: { name: 'button 1 (A)', bits: button(1), text: '1', color: colors[1] },
    b2: { name: 'button 2 (B)', bits: button(2), text: '2', color: colors[2] },
    b3: { name: 'button 3 (X)', bits: button(3), text: '3', color: colors[3] },
    b4: { name: 'button 4 (Y)', bits: button(4), text: '4', color: colors[4] },
    b5: { name: 'button 5 (L)', bits: button(5), text: '5', sub: 'L', color: colors.left, shoulder: true },
    b6: { name: 'button 6 (R)', bits: button(6), text: '6', sub: 'R', color: colors.right, shoulder: true },
    b7: { name: 'button 7 (L2)', bits: button(7), text: '7', sub: 'L2', color: colors.left, shoulder: true },
    b8: { name: 'button 8 (R2)', bits: button(8), text: '8', sub: 'R2', color: colors.right, shoulder: true },
    b11: { name: 'stick press L3', bits: button(11), text: 'L3', color: colors[11] },
    b12: { name: 'stick press R3', bits: button(12), text: 'R3', color: colors[12] },
    start: { name: 'Start (pause)', bits: button(10), text: 'START', kind: 'start' },
    fullscreen: { name: 'fullscreen', kind: 'fullscreen' },
  };
  // The diamond's buttons, in thirds of its box: Y on top, A at the bottom.
  const diamond = { b4: [1, 0], b3: [0, 1], b2: [2, 1], b1: [1, 2] };

  // Two clusters of rows, top to bottom: tall ones stand in the bars beside
  // the picture or in the halves below it, wide ones in the corners over it.
  const clusters = {
    tall: {
      left: [['b5', 'b7', 'b11'], ['stick'], ['dpad']],
      right: [['b6', 'b8', 'b12'], ['start', 'fullscreen'], ['diamond']],
    },
    wide: {
      left: [['b5', 'b7', 'b11'], ['dpad', 'stick']],
      right: [['start', 'fullscreen', 'b12', 'b6', 'b8'], ['diamond']],
    },
  };
  const TallUnits = 6.5;
  const WideUnits = 4;
  const MinUnit = 44; // CSS pixels: the least a finger can hit
  const Margin = 6;
  const gapOf = (unit) => Math.round(unit / 8);

  // -- Drawing ------------------------------------------------------------

  const layer = document.createElement('div');
  layer.id = 'touch';
  layer.hidden = true;
  stage.appendChild(layer);

  const elements = {};
  function make(id, parent) {
    const control = catalogue[id];
    const element = document.createElement('div');
    element.className = `touch-control touch-${control.kind || 'button'}`;
    if (control.shoulder) element.classList.add('touch-shoulder');
    if (control.color) element.style.setProperty('--color', control.color);
    if (control.name) {
      element.setAttribute('role', 'button');
      element.setAttribute('aria-label', control.name);
    }
    if (control.text) {
      const text = document.createElement('span');
      text.textContent = control.text;
      element.appendChild(text);
    }
    if (control.sub) {
      const sub = document.createElement('small');
      sub.textContent = control.sub;
      element.appendChild(sub);
    }
    if (control.kind === 'dpad') {
      for (const direction of ['up', 'right', 'down', 'left']) {
        const arrow = document.createElement('i');
        arrow.className = `touch-arrow touch-${direction}`;
        element.appendChild(arrow);
      }
    }
    if (control.kind === 'fullscreen') {
      // Four corners pointing out.
      element.innerHTML =
        '<svg viewBox="0 0 24 24" aria-hidden="true"><path d="M3 9V3h6M15 3h6v6M21 15v6h-6M9 21H3v-6" ' +
        'fill="none" stroke="currentColor" stroke-width="2.5"/></svg>';
    }
    if (control.kind === 'stick') {
      const knob = document.createElement('i');
      knob.className = 'touch-knob';
      element.appendChild(knob);
    }
    parent.appendChild(element);
    elements[id] = element;
    return element;
  }
  for (const id of Object.keys(catalogue)) {
    if (!(id in diamond)) make(id, layer);
  }
  for (const id of Object.keys(diamond)) make(id, elements.diamond);

  // -- Layout -------------------------------------------------------------

  // How the controls share the stage with the picture: `side` in the bars
  // beside it, `below` under it, `over` translucent over its corners.
  let arrangement = null;

  function pictureIn(width, height) {
    const scale = Math.min(width / 640, height / 480);
    return { width: 640 * scale, height: 480 * scale };
  }

  function unitFor(limit) {
    return Math.floor(Math.min(limit, 72));
  }

  function arrange(width, height) {
    const whole = pictureIn(width, height);
    if (width > height) {
      // Bars beside the picture, as long as it keeps nearly all its size.
      const unit = unitFor((height - 2 * Margin) / (TallUnits + 2 / 8));
      const bar = 3 * unit + 2 * gapOf(unit) + 2 * Margin;
      const room = { width: width - 2 * bar, height };
      if (unit >= MinUnit && room.width > 0 && pictureIn(room.width, room.height).width >= 0.8 * whole.width) {
        return { mode: 'side', unit, room };
      }
    } else {
      const unit = unitFor((width / 2 - 2 * Margin) / (3 + 2 / 8));
      const below = TallUnits * unit + 2 * gapOf(unit) + 2 * Margin;
      const room = { width, height: height - below };
      if (unit >= MinUnit && room.height > 0 && pictureIn(room.width, room.height).width >= 0.75 * whole.width) {
        return { mode: 'below', unit, room };
      }
    }
    // Over the corners: the left cluster five and a half units wide, the
    // right one five, side by side along the bottom.
    const unit = Math.max(MinUnit, Math.floor(Math.min(64, height / 12, (width - 4 * Margin) / 12)));
    return { mode: 'over', unit, room: { width, height } };
  }

  // Lays out one cluster in `column` (stage pixels), its rows from the bottom
  // up, each row centred or pushed to one side.
  function placeCluster(rows, column, unit, align) {
    const gap = gapOf(unit);
    let bottom = column.y + column.height - Margin;
    for (const row of [...rows].reverse()) {
      const sizes = row.map((id) => (catalogue[id].size || 1) * unit);
      const rowWidth = sizes.reduce((sum, size) => sum + size, 0) + gap * (row.length - 1);
      const rowHeight = Math.max(...sizes);
      let x = column.x + (column.width - rowWidth) / 2;
      if (align === 'left') x = column.x + Margin;
      if (align === 'right') x = column.x + column.width - Margin - rowWidth;
      row.forEach((id, i) => {
        const style = elements[id].style;
        style.left = `${Math.round(x)}px`;
        style.top = `${Math.round(bottom - sizes[i])}px`;
        style.width = style.height = `${sizes[i]}px`;
        x += sizes[i] + gap;
      });
      bottom -= rowHeight + gap;
    }
  }

  function placeDiamond(unit) {
    for (const [id, [column, row]] of Object.entries(diamond)) {
      const style = elements[id].style;
      style.left = `${column * unit}px`;
      style.top = `${row * unit}px`;
      style.width = style.height = `${unit}px`;
    }
  }

  function placeControls() {
    if (!arrangement) return;
    const { mode, unit } = arrangement;
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    const picture = {
      left: canvas.offsetLeft,
      top: canvas.offsetTop,
      right: canvas.offsetLeft + canvas.offsetWidth,
      bottom: canvas.offsetTop + canvas.offsetHeight,
    };
    stage.dataset.touch = mode;
    layer.style.setProperty('--unit', `${unit}px`);
    placeDiamond(unit);
    if (mode === 'side') {
      placeCluster(clusters.tall.left, { x: 0, y: 0, width: picture.left, height }, unit, 'center');
      placeCluster(
        clusters.tall.right,
        { x: picture.right, y: 0, width: width - picture.right, height },
        unit,
        'center',
      );
    } else if (mode === 'below') {
      const area = { y: picture.bottom, height: height - picture.bottom };
      placeCluster(clusters.tall.left, { x: 0, width: width / 2, ...area }, unit, 'center');
      placeCluster(clusters.tall.right, { x: width / 2, width: width / 2, ...area }, unit, 'center');
    } else {
      const all = { x: 0, y: 0, width, height };
      placeCluster(clusters.wide.left, all, unit, 'left');
      placeCluster(clusters.wide.right, all, unit, 'right');
    }
  }

  // -- Showing and hiding ---------------------------------------------------

  // 'on' or 'off' when the player chose by hand, else null: shown on a touch.
  const ChoiceKey = 'ostravik-touch-controller';
  const OpacityKey = 'ostravik-touch-opacity';
  const stored = (key) => {
    try {
      return localStorage.getItem(key);
    } catch {
      return null;
    }
  };
  const store = (key, value) => {
    try {
      localStorage.setItem(key, value);
    } catch {
      // A page without storage forgets the choice at the next visit.
    }
  };
  let choice = stored(ChoiceKey);
  let shown = false;

  const toggle = document.createElement('button');
  toggle.type = 'button';
  toggle.id = 'touch-button';
  toggle.textContent = 'Touch';
  toggle.setAttribute('aria-label', 'on-screen controller');
  const opacity = document.createElement('input');
  opacity.type = 'range';
  opacity.id = 'touch-opacity';
  opacity.min = '0.2';
  opacity.max = '1';
  opacity.step = '0.1';
  opacity.value = stored(OpacityKey) || '0.5';
  opacity.setAttribute('aria-label', 'on-screen controller opacity over the picture');
  const bar = document.getElementById('bar');
  const fullscreenButton = document.getElementById('fullscreen-button');
  bar.insertBefore(toggle, fullscreenButton);
  bar.insertBefore(opacity, fullscreenButton);

  function applyOpacity() {
    layer.style.setProperty('--touch-opacity', opacity.value);
  }
  opacity.addEventListener('input', () => {
    store(OpacityKey, opacity.value);
    applyOpacity();
  });
  applyOpacity();

  function show(visible) {
    if (visible === shown) return;
    shown = visible;
    layer.hidden = !visible;
    toggle.setAttribute('aria-pressed', String(visible));
    if (!visible) {
      releaseAll();
      arrangement = null;
      delete stage.dataset.touch;
    }
    page.fitPicture();
  }

  toggle.addEventListener('click', () => {
    choice = shown ? 'off' : 'on';
    store(ChoiceKey, choice);
    show(choice === 'on');
    canvas.focus();
  });

  // A pad or a keyboard takes over; the next touch brings the controller back.
  window.addEventListener('keydown', () => {
    if (choice !== 'on') show(false);
  });
  window.addEventListener('gamepadconnected', () => {
    if (choice !== 'on') show(false);
  });
  document.addEventListener(
    'touchstart',
    () => {
      if (choice !== 'off') show(true);
    },
    { capture: true, passive: true },
  );

  // -- Fingers --------------------------------------------------------------

  // Each finger (by its touch identifier) owns the control it went down on.
  const fingers = new Map();
  let sent = { bits: 0, stickX: 0, stickY: 0 };

  function controlAt(x, y) {
    for (const [id, element] of Object.entries(elements)) {
      if (id === 'diamond') continue;
      const box = element.getBoundingClientRect();
      if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return id;
    }
    return null;
  }

  // Straight directions take 60 degrees each, diagonals the 30 between them,
  // so that a thumb meaning "up" does not slip into "up and left".
  function dpadBits(box, x, y) {
    const dx = x - (box.left + box.width / 2);
    const dy = y - (box.top + box.height / 2);
    if (Math.hypot(dx, dy) < box.width * 0.12) return 0;
    const slope = Math.tan(Math.PI / 6);
    let bits = 0;
    if (Math.abs(dy) >= Math.abs(dx) * slope) bits |= dy < 0 ? Up : Down;
    if (Math.abs(dx) >= Math.abs(dy) * slope) bits |= dx < 0 ? Left : Right;
    return bits;
  }

  // Full deflection halfway out: circling a thumb round the area circles the
  // stick round its rim.
  function stickAxes(box, x, y) {
    const reach = box.width / 4;
    let dx = (x - (box.left + box.width / 2)) / reach;
    let dy = (y - (box.top + box.height / 2)) / reach;
    const length = Math.hypot(dx, dy);
    if (length > 1) {
      dx /= length;
      dy /= length;
    }
    return { x: Math.round(dx * 32767), y: Math.round(dy * 32767) };
  }

  // A finger keeps a D-pad or the stick while it strays a little beyond it.
  function stillOn(id, box, x, y) {
    const slack = catalogue[id].size > 1 ? box.width / 6 : 0;
    return x >= box.left - slack && x < box.right + slack && y >= box.top - slack && y < box.bottom + slack;
  }

  function track(touch, finger) {
    const box = elements[finger.id].getBoundingClientRect();
    if (!stillOn(finger.id, box, touch.clientX, touch.clientY)) return false;
    if (finger.id === 'dpad') finger.bits = dpadBits(box, touch.clientX, touch.clientY);
    else if (finger.id === 'stick') finger.stick = stickAxes(box, touch.clientX, touch.clientY);
    else finger.bits = catalogue[finger.id].bits || 0;
    return true;
  }

  function draw() {
    const held = new Set();
    let dpad = 0;
    let knob = null;
    for (const finger of fingers.values()) {
      held.add(finger.id);
      if (finger.id === 'dpad') dpad |= finger.bits;
      if (finger.id === 'stick') knob = finger.stick;
    }
    for (const [id, element] of Object.entries(elements)) element.classList.toggle('held', held.has(id));
    for (const [direction, bit] of [
      ['up', Up],
      ['right', Right],
      ['down', Down],
      ['left', Left],
    ]) {
      elements.dpad.querySelector(`.touch-${direction}`).classList.toggle('held', (dpad & bit) !== 0);
    }
    const offset = knob ? `translate(${(knob.x / 32767) * 25}%, ${(knob.y / 32767) * 25}%)` : '';
    elements.stick.querySelector('.touch-knob').style.transform = offset;
  }

  // Tells the kit what the fingers hold, whenever that changes.
  function send() {
    const state = { bits: 0, stickX: 0, stickY: 0 };
    for (const finger of fingers.values()) {
      state.bits |= finger.bits || 0;
      if (finger.stick) {
        state.stickX = finger.stick.x;
        state.stickY = finger.stick.y;
      }
    }
    draw();
    if (state.bits === sent.bits && state.stickX === sent.stickX && state.stickY === sent.stickY) return;
    if (typeof Module._ostravik_touch !== 'function' || page.state !== 'playing') return;
    sent = state;
    Module._ostravik_touch(state.bits, state.stickX, state.stickY);
  }

  function releaseAll() {
    fingers.clear();
    send();
  }

  layer.addEventListener(
    'touchstart',
    (event) => {
      event.preventDefault();
      for (const touch of event.changedTouches) {
        const id = controlAt(touch.clientX, touch.clientY);
        if (!id) continue;
        const finger = { id, bits: 0, stick: null };
        if (track(touch, finger)) fingers.set(touch.identifier, finger);
      }
      send();
    },
    { passive: false },
  );
  layer.addEventListener(
    'touchmove',
    (event) => {
      event.preventDefault();
      for (const touch of event.changedTouches) {
        const finger = fingers.get(touch.identifier);
        if (finger && !track(touch, finger)) fingers.delete(touch.identifier);
      }
      send();
    },
    { passive: false },
  );
  layer.addEventListener(
    'touchend',
    (event) => {
      event.preventDefault();
      for (const touch of event.changedTouches) {
        const finger = fingers.get(touch.identifier);
        // Fullscreen needs the gesture the browser counts as one: a lift.
        if (finger?.id === 'fullscreen') page.toggleFullscreen();
        fingers.delete(touch.identifier);
      }
      send();
    },
    { passive: false },
  );
  document.addEventListener('touchcancel', releaseAll, { capture: true });
  layer.addEventListener('contextmenu', (event) => event.preventDefault());

  window.ostravikTouch = {
    // The room the picture may fill in a stage of this size.
    pictureRoom(width, height) {
      arrangement = shown ? arrange(width, height) : null;
      return arrangement ? arrangement.room : { width, height };
    },
    placeControls,
    shown: () => shown,
    mode: () => arrangement?.mode || null,
  };

  const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  show(choice === 'on' || (choice !== 'off' && coarse));
  page.fitPicture();
})();
