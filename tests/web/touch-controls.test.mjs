// The on-screen controller on phones and a tablet: where it goes beside the
// picture, what the fingers' slides, mashing and cancelled touches give the
// game (read back from a recording the page makes), and when it hides.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serveSiteToBrowser, openPage, savePageScreenshot, waitForFrames, waitUntilReady } from './support.mjs';
import {
  phones,
  phoneContext,
  openPhonePage,
  Fingers,
  centreOf,
  pointIn,
  startByTap,
  recordedSpans,
} from './touch-support.mjs';

const web = serveSiteToBrowser();

async function controlBoxes(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#touch [role=button]')].map((element) => {
      const box = element.getBoundingClientRect();
      return { name: element.getAttribute('aria-label'), left: box.left, top: box.top, right: box.right, bottom: box.bottom };
    }),
  );
}

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

const screens = [
  { name: 'phone-landscape', viewport: phones.landscape, mode: 'side' },
  { name: 'phone-wide-landscape', viewport: phones.wideLandscape, mode: 'side' },
  { name: 'phone-portrait', viewport: phones.portrait, mode: 'below' },
  { name: 'tablet', viewport: { width: 1024, height: 768 }, mode: 'over' },
];

test('every control is big enough and apart; on phones none covers the picture', async () => {
  for (const screen of screens) {
    const context = await phoneContext(web.browser, screen.viewport);
    const page = await openPhonePage(context, web.site);
    await page.goto(web.site.url);
    await startByTap(page, new Fingers(page));
    await waitForFrames(page, 10);
    assert.equal(await page.evaluate(() => window.ostravikTouch.mode()), screen.mode, screen.name);

    const boxes = await controlBoxes(page);
    assert.equal(boxes.length, 14, screen.name);
    const picture = await page.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      const stage = document.getElementById('stage');
      return { left: box.left, top: box.top, right: box.right, bottom: box.bottom, room: [stage.clientWidth, stage.clientHeight] };
    });
    for (const box of boxes) {
      assert.ok(box.right - box.left >= 44 && box.bottom - box.top >= 44, `${screen.name}: ${box.name} is small`);
      assert.ok(box.left >= 0 && box.top >= 0, `${screen.name}: ${box.name} is off the page`);
      assert.ok(box.right <= screen.viewport.width && box.bottom <= screen.viewport.height, `${screen.name}: ${box.name} is off the page`);
      for (const other of boxes) {
        if (other !== box) assert.ok(!overlap(box, other), `${screen.name}: ${box.name} overlaps ${other.name}`);
      }
      if (screen.mode !== 'over') assert.ok(!overlap(box, picture), `${screen.name}: ${box.name} covers the picture`);
    }
    // The picture keeps most of the room a 4:3 box could have.
    const [width, height] = picture.room;
    const largest = Math.min(width, (height * 4) / 3);
    assert.ok(picture.right - picture.left >= 0.8 * largest, `${screen.name}: the picture is small`);
    await savePageScreenshot(page, `touch-${screen.name}.png`);
    await context.close();
  }
});

test('turning the phone lays the page out again while the game runs on', async () => {
  const context = await phoneContext(web.browser, phones.landscape);
  const page = await openPhonePage(context, web.site, { args: ['--trace'] });
  await page.goto(web.site.url);
  await startByTap(page, new Fingers(page));
  await page.setViewportSize(phones.portrait);
  await page.waitForFunction(() => window.ostravikTouch.mode() === 'below');
  await waitForFrames(page, 30);
  const controls = await controlBoxes(page);
  const picture = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().bottom);
  assert.ok(controls.every((box) => box.top >= picture), 'a control lies over the picture after turning');
  const output = await page.evaluate(() => window.ostravikPage.output.join('\n'));
  assert.equal(output.match(/^0 SceneTitle/gm).length, 1, 'the game started again');
  await context.close();
});

test('slides, mashing, two controls at once and a cancelled touch reach the game as controller 1', async () => {
  const recording = '/tmp/controls.rec';
  const context = await phoneContext(web.browser);
  const page = await openPhonePage(context, web.site, { args: ['--record', recording, '--frames', '240'] });
  const fingers = new Fingers(page);
  await page.goto(web.site.url);
  await startByTap(page, fingers);
  await waitForFrames(page, 4);

  // Ten taps of button 2, a press and its release each sent at once, one
  // every other frame: thirty a second.
  const button2 = await centreOf(page, 'button 2 (B)');
  for (let i = 0; i < 10; i += 1) {
    await fingers.tap(1, button2);
    await waitForFrames(page, 2);
  }
  await waitForFrames(page, 4);
  // One finger slides up, right, down without lifting; another holds button 5 meanwhile.
  await fingers.press(2, await pointIn(page, 'D-pad', 0, -0.7));
  await waitForFrames(page, 4);
  await fingers.move(2, await pointIn(page, 'D-pad', 0.7, 0));
  await waitForFrames(page, 4);
  await fingers.press(3, await centreOf(page, 'button 5 (L)'));
  await fingers.move(2, await pointIn(page, 'D-pad', 0, 0.7));
  await waitForFrames(page, 4);
  await fingers.cancel();
  await page.waitForFunction(() => window.ostravikPage.state === 'ended', null, { timeout: 60000 });
  const spans = recordedSpans(await page.evaluate((name) => FS.readFile(name, { encoding: 'utf8' }), recording));
  await context.close();

  const frames = spans.flatMap(([count, pad, hat, x, y]) => Array(count).fill({ pad, hat, x, y }));
  const button2Presses = frames.filter((frame, i) => frame.pad & 0x20 && !(frames[i - 1]?.pad & 0x20));
  assert.equal(button2Presses.length, 10, 'not every tap counted as a press');

  const slide = frames.filter((frame) => frame.hat !== -1);
  const hats = slide.map((frame) => frame.hat).filter((hat, i, all) => hat !== all[i - 1]);
  assert.deepEqual(hats, [0, 9000, 18000]);
  const first = frames.findIndex((frame) => frame.hat === 0);
  const last = frames.findLastIndex((frame) => frame.hat === 18000);
  assert.ok(frames.slice(first, last + 1).every((frame) => frame.hat !== -1), 'the slide let go of the D-pad');
  // The D-pad is also the stick at full deflection, as the arrow keys are.
  assert.deepEqual([slide[0].x, slide[0].y, slide[0].pad], [0, -1000, 0x8]);
  assert.ok(
    frames.some((frame) => frame.hat === 18000 && frame.pad === (0x100 | 0x1)),
    'the D-pad and button 5 were not held together',
  );
  assert.deepEqual(frames.at(-1), { pad: 0, hat: -1, x: 0, y: 0 }, 'touchcancel left something held');
});

test('in fullscreen the Touch button and the opacity slider stay within reach of a finger', async () => {
  // A tablet: the controls lie over the picture, and the slider is shown.
  const context = await phoneContext(web.browser, screens.at(-1).viewport);
  const page = await openPhonePage(context, web.site);
  const fingers = new Fingers(page);
  await page.goto(web.site.url);
  await startByTap(page, fingers);
  await fingers.tap(1, await centreOf(page, 'fullscreen'));
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await waitForFrames(page, 10);
  await savePageScreenshot(page, 'touch-fullscreen.png');
  // Each is on the screen and on top: a finger at its centre touches it.
  const reachable = (selector) =>
    page.evaluate((wanted) => {
      const element = document.querySelector(wanted);
      const box = element.getBoundingClientRect();
      const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
      const onScreen = box.width > 0 && box.top >= 0 && box.bottom <= window.innerHeight && box.right <= window.innerWidth;
      return onScreen && document.elementFromPoint(x, y) === element ? { x, y } : null;
    }, selector);
  assert.ok(await reachable('#touch-opacity'), 'the opacity slider is out of reach in fullscreen');
  const toggle = await reachable('#touch-button');
  assert.ok(toggle, 'the Touch button is out of reach in fullscreen');
  // Off by a finger and on again: the bar closes up without the slider, so
  // the button is looked for again.
  await fingers.tap(2, toggle);
  await page.waitForFunction(() => !window.ostravikTouch.shown());
  await fingers.tap(2, await reachable('#touch-button'));
  await page.waitForFunction(() => window.ostravikTouch.shown());
  assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'the Touch button left fullscreen');
  await context.close();
});

// Runs in the page before its scripts: a standard pad, plugged in on request.
function fakeGamepad() {
  const pad = {
    id: 'Ostravik test pad (STANDARD GAMEPAD)',
    index: 0,
    connected: true,
    mapping: 'standard',
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  let plugged = false;
  navigator.getGamepads = () => (plugged ? [pad, null, null, null] : [null, null, null, null]);
  window.plugInPad = () => {
    plugged = true;
    const event = new Event('gamepadconnected');
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
}

test('the controller hides for a pad or a key, comes back on a touch, and keeps a choice made by hand', async () => {
  const context = await phoneContext(web.browser);
  const page = await openPhonePage(context, web.site);
  await page.addInitScript(fakeGamepad);
  const fingers = new Fingers(page);
  await page.goto(web.site.url);
  await startByTap(page, fingers);
  const shown = () => page.evaluate(() => window.ostravikTouch.shown() && !document.getElementById('touch').hidden);
  const touchThePicture = async () => {
    const box = await page.locator('#canvas').boundingBox();
    await fingers.tap(1, { x: box.x + box.width / 2, y: box.y + box.height / 2 });
  };
  assert.equal(await shown(), true);

  await page.evaluate(() => window.plugInPad());
  assert.equal(await shown(), false, 'a pad connected and the controller stayed');
  await touchThePicture();
  assert.equal(await shown(), true, 'a touch did not bring the controller back');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await shown(), false, 'a key was pressed and the controller stayed');
  await touchThePicture();
  assert.equal(await shown(), true);

  // Turned off by hand, it stays off through touches and the next visit.
  await page.click('#touch-button');
  assert.equal(await shown(), false);
  await page.reload();
  await startByTap(page, fingers);
  await touchThePicture();
  assert.equal(await shown(), false, 'the choice to turn it off was forgotten');
  await page.click('#touch-button');
  assert.equal(await shown(), true);
  assert.equal(await page.getAttribute('#touch-button', 'aria-pressed'), 'true');
  await context.close();
});

test('the picture fills the room: whole multiples where they nearly fit, else the largest box', async () => {
  const pictureAndStage = (page) =>
    page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const stage = document.getElementById('stage');
      return { picture: [canvas.clientWidth, canvas.clientHeight], stage: [stage.clientWidth, stage.clientHeight] };
    });
  const laptop = await web.browser.newContext({ viewport: { width: 1366, height: 768 } });
  let page = await openPage(laptop, web.site);
  await page.goto(web.site.url);
  await waitUntilReady(page);
  // About 1.5 times: one whole time would leave a third unused, so the
  // largest box, as tall as the stage.
  let { picture, stage } = await pictureAndStage(page);
  assert.equal(picture[1], stage[1]);
  assert.equal(picture[0], Math.floor((stage[1] * 4) / 3));
  // Fullscreen fills the stage's height, the bar below it.
  await page.click('#fullscreen-button');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.waitForFunction(
    () => document.getElementById('canvas').clientHeight === document.getElementById('stage').clientHeight,
  );
  await laptop.close();

  // About 2.2 times: twice leaves little unused.
  const desktop = await web.browser.newContext({ viewport: { width: 1920, height: 1080 } });
  page = await openPage(desktop, web.site);
  await page.goto(web.site.url);
  await waitUntilReady(page);
  ({ picture, stage } = await pictureAndStage(page));
  assert.deepEqual(picture, [1280, 960], `in a stage of ${stage}`);
  await desktop.close();
});
