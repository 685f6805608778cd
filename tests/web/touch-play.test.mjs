// A whole game played on a phone by touch alone: a scripted player taps,
// slides, circles and mashes the on-screen controller through every stage to
// the ending, recording as it goes; the recording replays on Linux to the
// same check values and the same scene changes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { serveSiteToBrowser, linuxProgram, printedText, waitForFrames, waitForScene } from './support.mjs';
import {
  phoneContext,
  openPhonePage,
  Fingers,
  centreOf,
  pointIn,
  startByTap,
  nextFrame,
  looksLike,
  recordedSpans,
} from './touch-support.mjs';

const web = serveSiteToBrowser();
const seed = 7;
const recording = '/tmp/touch.rec';

// The game's standard generator, as the swimming stage draws its commands
// from it: the first sequence at start-up from the generator's first seed,
// every later one after the event stage's load has seeded it with the tick
// count, which --seed fixes.
class StandardGenerator {
  constructor(start) {
    this.next = start >>> 0;
  }
  draw() {
    this.next = (Math.imul(this.next, 1103515245) + 12345) >>> 0;
    return Math.floor(this.next / 65536) % 32768;
  }
  commands(length) {
    return Array.from({ length }, () => (this.draw() % 6) + 4);
  }
}

const scenesSeen = async (page) => [...(await printedText(page)).matchAll(/^\d+ (\w+)/gm)].map((m) => m[1]);
const reached = async (page, scene) => (await scenesSeen(page)).includes(scene);

async function mashButton1(page, fingers, until) {
  const button1 = await centreOf(page, 'button 1 (A)');
  while (!(await reached(page, until))) {
    await fingers.tap(1, button1);
    await waitForFrames(page, 2);
  }
}

// Command slots 4 .. 9: a shoulder (5 or 7, 6 or 8) or a straight D-pad direction.
async function swim(page, fingers) {
  const places = {
    4: [await centreOf(page, 'button 5 (L)'), await centreOf(page, 'button 7 (L2)')],
    5: [await centreOf(page, 'button 6 (R)'), await centreOf(page, 'button 8 (R2)')],
    6: [await pointIn(page, 'D-pad', 0, -0.7)],
    7: [await pointIn(page, 'D-pad', 0, 0.7)],
    8: [await pointIn(page, 'D-pad', -0.7, 0)],
    9: [await pointIn(page, 'D-pad', 0.7, 0)],
  };
  const sequences = [new StandardGenerator(1).commands(3)];
  const seeded = new StandardGenerator(seed);
  let entered = 0;
  while (!(await reached(page, 'SceneBattle'))) {
    const sequence = sequences.shift() ?? seeded.commands(Math.min(9, 3 + entered));
    for (const slot of sequence) {
      const choices = places[slot];
      await fingers.tap(2, choices[entered % choices.length]);
      await waitForFrames(page, 3);
    }
    entered += 1;
    // The stage pays for the sequence on its next frame, then shows its
    // success for twenty before it takes commands again.
    await waitForFrames(page, 26);
  }
}

// Attack held all along with one thumb, walking back and forth with the
// other, now and then a jump.
async function fight(page, fingers) {
  await fingers.press(3, await centreOf(page, 'button 3 (X)'));
  const right = await pointIn(page, 'D-pad', 0.7, 0);
  const left = await pointIn(page, 'D-pad', -0.7, 0);
  const jump = await centreOf(page, 'button 4 (Y)');
  await fingers.press(4, right);
  for (let step = 0; !(await reached(page, 'SceneEvent')); step += 1) {
    // The thumb slides across the D-pad from one side to the other.
    await fingers.move(4, step % 24 < 12 ? right : left);
    if (step % 4 === 3) await fingers.tap(5, jump);
    await waitForFrames(page, 10);
  }
  await fingers.lift(4);
  await fingers.lift(3);
}

async function circleStick(page, fingers, frames) {
  let angle = 0;
  await fingers.press(1, await pointIn(page, 'left stick', 0.8, 0));
  for (let i = 0; i < frames; i += 1) {
    angle += 0.9;
    await fingers.move(1, await pointIn(page, 'left stick', 0.8 * Math.cos(angle), 0.8 * Math.sin(angle)));
    await waitForFrames(page, 1);
  }
  await fingers.lift(1);
}

async function mashFourButtons(page, fingers, frames) {
  const buttons = [];
  for (const name of ['button 1 (A)', 'button 2 (B)', 'button 3 (X)', 'button 4 (Y)']) {
    buttons.push(await centreOf(page, name));
  }
  for (let i = 0; i < frames; i += 1) {
    await fingers.tap(1 + (i % 4), buttons[i % 4]);
    await waitForFrames(page, 1);
  }
}

// The push task shows the two stick presses big, left and right.
async function pushShown(page) {
  const pixel = await nextFrame(page);
  return looksLike(pixel(200, 240), [140, 90, 200]) && looksLike(pixel(500, 240), [230, 100, 170]);
}

async function waitForPush(page) {
  for (let i = 0; i < 60; i += 1) {
    if (await pushShown(page)) return true;
    await waitForFrames(page, 2);
  }
  return false;
}

async function event(page, fingers) {
  const l3 = await centreOf(page, 'stick press L3');
  const r3 = await centreOf(page, 'stick press R3');
  let triedOneAfterTheOther = false;
  while (!(await reached(page, 'SceneRun3'))) {
    await circleStick(page, fingers, 240);
    await mashFourButtons(page, fingers, 150);
    if (!(await waitForPush(page))) continue;
    if (!triedOneAfterTheOther) {
      // One thumb and then the other: the task is not passed, and the
      // stage goes back to stroking.
      triedOneAfterTheOther = true;
      await fingers.press(1, l3);
      await waitForFrames(page, 3);
      await fingers.lift(1);
      await waitForFrames(page, 3);
      await fingers.press(2, r3);
      await waitForFrames(page, 3);
      await fingers.lift(2);
      await waitForFrames(page, 300);
      assert.equal(await reached(page, 'SceneRun3'), false, 'the push passed with one thumb after the other');
      assert.equal(await pushShown(page), false, 'the push task stayed after a failed attempt');
      continue;
    }
    // Both thumbs at once; the closing scene follows.
    await fingers.press(1, l3);
    await fingers.press(2, r3);
    await waitForFrames(page, 10);
    await fingers.lift(1);
    await fingers.lift(2);
    for (let i = 0; i < 40 && !(await reached(page, 'SceneRun3')); i += 1) await waitForFrames(page, 10);
  }
  assert.ok(triedOneAfterTheOther, 'the push task never came');
}

test('a touch player plays the whole game on a phone, and its recording replays on Linux', async () => {
  const context = await phoneContext(web.browser);
  const page = await openPhonePage(context, web.site, {
    args: ['--trace', '--seed', String(seed), '--record', recording],
  });
  const fingers = new Fingers(page);
  await page.goto(web.site.url);
  await startByTap(page, fingers);
  assert.equal(await page.evaluate(() => window.ostravikTouch.shown()), true);

  await fingers.tap(1, await centreOf(page, 'button 4 (Y)'));
  await waitForScene(page, 'SceneStory', { timeout: 60000 });
  await waitForScene(page, 'SceneRun1', { timeout: 900000 });
  await mashButton1(page, fingers, 'SceneSwim');
  await swim(page, fingers);
  await fight(page, fingers);
  await event(page, fingers);
  await mashButton1(page, fingers, 'SceneEnding');
  assert.deepEqual(await scenesSeen(page), [
    'SceneTitle',
    'SceneStory',
    'SceneRun1',
    'SceneSwim',
    'SceneBattle',
    'SceneRun2',
    'SceneEvent',
    'SceneRun3',
    'SceneEnding',
  ]);

  // Escape twice: pause, then leave; the recording is written as the game ends.
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.ostravikPage.state === 'ended', null, { timeout: 30000 });
  const text = await page.evaluate((name) => FS.readFile(name, { encoding: 'utf8' }), recording);
  const trace = (await printedText(page)).split('\n').filter((line) => /^\d+ Scene/.test(line));
  assert.deepEqual(await page.evaluate(() => window.ostravikPage.errors), []);
  await context.close();

  const frames = recordedSpans(text).reduce((sum, [count]) => sum + count, 0);
  assert.ok(text.includes('check '), 'the recording has no check values');
  const folder = await mkdtemp(join(tmpdir(), 'ostravik-touch-'));
  try {
    const file = join(folder, 'touch.replay');
    await writeFile(file, text);
    const { stdout } = await promisify(execFile)(
      linuxProgram,
      ['--headless', '--replay', file, '--trace', '--frames', String(frames)],
      { maxBuffer: 1 << 24 },
    );
    const linuxTrace = stdout.split('\n').filter((line) => /^\d+ Scene/.test(line));
    assert.deepEqual(linuxTrace, trace.filter((line) => Number(line.split(' ')[0]) < frames));
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});
