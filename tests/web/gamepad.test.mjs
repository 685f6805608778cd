// A game controller on the page: the browser's Gamepad API, read through SDL,
// reaches the game as a pad does on Linux. Chromium has no pad to offer, so
// the page is given one: navigator.getGamepads answers with a standard pad
// whose buttons the test presses.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  serveSiteToBrowser,
  openPage,
  waitUntilReady,
  startGame,
  printedText,
  waitForScene,
  waitForFrames,
} from './support.mjs';

const web = serveSiteToBrowser();

// Runs in the page before its scripts: a "standard" pad (the W3C layout:
// 0 A, 1 B, 2 X, 3 Y, ... 9 Start, 12..15 the D-pad) that is plugged in once
// `window.ostravikPad.plugIn()` is called.
function fakeGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = {
    id: 'Ostravik test pad (STANDARD GAMEPAD)',
    index: 0,
    connected: true,
    mapping: 'standard',
    timestamp: performance.now(),
    axes: [0, 0, 0, 0],
    buttons,
    vibrationActuator: null,
  };
  let plugged = false;
  navigator.getGamepads = () => (plugged ? [pad, null, null, null] : [null, null, null, null]);
  window.ostravikPad = {
    plugIn() {
      plugged = true;
      const event = new Event('gamepadconnected');
      Object.defineProperty(event, 'gamepad', { value: pad });
      window.dispatchEvent(event);
    },
    set(button, down) {
      buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp = performance.now();
    },
  };
}

// Held for two of the game's frames, so that it reads the button held at
// least once, and let go as long.
async function pressPadButton(page, button) {
  await page.evaluate((index) => window.ostravikPad.set(index, true), button);
  await waitForFrames(page, 2);
  await page.evaluate((index) => window.ostravikPad.set(index, false), button);
  await waitForFrames(page, 2);
}

test('a pad plugged in at the title starts the game with Y, as button 4 does', async () => {
  const context = await web.browser.newContext();
  const page = await openPage(context, web.site, { args: ['--trace'] });
  await page.addInitScript(fakeGamepad);
  await page.goto(web.site.url);
  await waitUntilReady(page);
  await startGame(page);
  await page.evaluate(() => window.ostravikPad.plugIn());
  // The game opens the pad on the frame after it was plugged in.
  await waitForFrames(page, 2);

  // A (button 1) and B (button 2) do nothing at the title: only button 4 starts.
  await pressPadButton(page, 0);
  await pressPadButton(page, 1);
  await waitForFrames(page, 30);
  assert.doesNotMatch(await printedText(page), /SceneStory/);

  await pressPadButton(page, 3);
  await waitForScene(page, 'SceneStory', { timeout: 10000 });
  assert.deepEqual(await page.evaluate(() => window.ostravikPage.errors), []);
  await context.close();
});
