// What the touch tests share: phone-sized pages with a touch screen, fingers
// that touch it through the DevTools protocol as a screen would (one
// identifier a finger, several at once), the controls by their accessible
// names, and the game's own pixels as it hands them to the canvas.
import { openPage } from './support.mjs';

export const phones = {
  landscape: { width: 844, height: 390 },
  wideLandscape: { width: 915, height: 412 },
  portrait: { width: 390, height: 844 },
};

// A context that is a phone: its screen's size, three device pixels to a
// CSS pixel, a mobile viewport and a touch screen.
export function phoneContext(browser, viewport = phones.landscape) {
  return browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
}

// Runs in the page before its scripts: keeps the pixels a test asks for of
// the next frame the game hands to the canvas (a WebGL texture upload or the
// software renderer's copy of 640 x 480 pixels of four bytes): the whole
// frame, or only some rows of it, which a busy machine copies much sooner.
function keepFrames() {
  window.ostravikFrameWanted = null;
  const keep = (bytes) => {
    const wanted = window.ostravikFrameWanted;
    if (!wanted) return;
    window.ostravikFrameWanted = null;
    const rows = wanted.rows ?? [...Array(480).keys()];
    const kept = {};
    for (const y of rows) kept[y] = Array.from(bytes.subarray(y * 640 * 4, (y + 1) * 640 * 4));
    wanted.done(kept);
  };
  for (const prototype of [globalThis.WebGLRenderingContext?.prototype, globalThis.WebGL2RenderingContext?.prototype]) {
    if (!prototype) continue;
    const original = prototype.texSubImage2D;
    prototype.texSubImage2D = function (...args) {
      const pixels = args[8];
      if (args[4] === 640 && args[5] === 480 && ArrayBuffer.isView(pixels)) {
        keep(new Uint8Array(pixels.buffer, pixels.byteOffset, 640 * 480 * 4));
      }
      return original.apply(this, args);
    };
  }
  const context2d = globalThis.CanvasRenderingContext2D?.prototype;
  if (context2d) {
    const original = context2d.putImageData;
    context2d.putImageData = function (image, ...rest) {
      if (image.width === 640 && image.height === 480) keep(image.data);
      return original.call(this, image, ...rest);
    };
  }
}

// A page of the site on a phone, with touch events of up to five fingers.
export async function openPhonePage(context, site, options = {}) {
  const page = await openPage(context, site, options);
  await page.addInitScript(keepFrames);
  page.cdp = await context.newCDPSession(page);
  await page.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return page;
}

// The next frame the game shows (or only its rows `rows`), as a function of
// (x, y) giving [r, g, b]. The kit may hand its pixels over as BGRA: `pixel`
// answers in either order and `looksLike` compares a colour both ways.
export async function nextFrame(page, rows = null) {
  const kept = await page.evaluate(
    (wantedRows) => new Promise((done) => (window.ostravikFrameWanted = { rows: wantedRows, done })),
    rows,
  );
  return (x, y) => kept[y].slice(x * 4, x * 4 + 3);
}

export function looksLike([a, b, c], [r, g, bl], tolerance = 24) {
  const near = (x, y) => Math.abs(x - y) <= tolerance;
  return near(b, g) && ((near(a, r) && near(c, bl)) || (near(a, bl) && near(c, r)));
}

// Fingers on the touch screen. The protocol takes every finger down with a
// touchStart or touchMove and works out which went down or moved.
export class Fingers {
  constructor(page) {
    this.page = page;
    this.down = new Map();
  }

  async send(type, points = this.down) {
    const touchPoints = [...points.entries()].map(([id, { x, y }]) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 }));
    await this.page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async press(id, point) {
    this.down.set(id, point);
    await this.send('touchStart');
  }

  async move(id, point) {
    this.down.set(id, point);
    await this.send('touchMove');
  }

  // Chromium lifts the fingers a touchEnd names.
  async lift(id) {
    const lifted = new Map([[id, this.down.get(id)]]);
    this.down.delete(id);
    await this.send('touchEnd', lifted);
  }

  async cancel() {
    this.down.clear();
    await this.send('touchCancel');
  }

  // Down and up again at once: a tap shorter than any frame.
  async tap(id, point) {
    await this.press(id, point);
    await this.lift(id);
  }

  // Several fingers down together in one touch, and up together: `points`
  // maps each finger to its point.
  async pressTogether(points) {
    for (const [id, point] of points) this.down.set(id, point);
    await this.send('touchStart');
  }

  async liftTogether(ids) {
    const lifted = new Map(ids.map((id) => [id, this.down.get(id)]));
    for (const id of ids) this.down.delete(id);
    await this.send('touchEnd', lifted);
  }
}

// Where a control is on the page (CSS pixels), by its accessible name.
export async function boxOf(page, name) {
  const box = await page.getByRole('button', { name, exact: true }).boundingBox();
  if (!box) throw new Error(`no control named ${name}`);
  return box;
}

export async function centreOf(page, name) {
  const box = await boxOf(page, name);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A point of the D-pad or the stick area: `dx` and `dy` in parts of its half side.
export async function pointIn(page, name, dx, dy) {
  const box = await boxOf(page, name);
  return { x: box.x + box.width / 2 + (dx * box.width) / 2, y: box.y + box.height / 2 + (dy * box.height) / 2 };
}

// The game starts by a tap on the start overlay, as a phone's player starts it.
export async function startByTap(page, fingers) {
  await page.waitForFunction(() => window.ostravikPage.state === 'ready', null, { timeout: 120000 });
  const box = await page.locator('#start-button').boundingBox();
  await fingers.tap(9, { x: box.x + box.width / 2, y: box.y + box.height / 2 });
  await page.waitForFunction(() => window.ostravikPage.state === 'playing');
}

// The spans of a recording: [count, pad, hat, stick x, stick y].
export function recordedSpans(text) {
  return text
    .split('\n')
    .filter((line) => /^\d/.test(line))
    .map((line) => line.split(' '))
    .map(([count, pad, hat, x, y]) => [Number(count), Number(pad), Number(hat), Number(x), Number(y)]);
}
