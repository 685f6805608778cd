// A whole game played on a phone by touch alone: a scripted player taps,
// slides, circles and mashes the on-screen controller through every stage to
// the ending, recording as it goes; the recording replays on Linux to the
// same check values and the same scene changes.
//
// The player looks at the game as a player would, at its picture and the
// trace of its scenes, and counts its time in the frames the game shows, so a
// busy machine only makes the test slower. Every stage has a budget of frames;
// a stage that does not end within it fails the test with the scene it was
// in, what it waited for, the end of the trace and a screenshot.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, writeFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { serveSiteToBrowser, linuxProgram, printedText, savePageScreenshot } from './support.mjs';
import {
  phoneContext,
  openPhonePage,
  Fingers,
  boxOf,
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

// The frames the game has shown so far, and the scene lines of its trace.
function look(page) {
  return page.evaluate(() => ({
    frame: window.ostravikFramesShown,
    trace: window.ostravikPage.output.filter((line) => /^\d+ Scene/.test(line)),
  }));
}

const scenesOf = (trace) => trace.map((line) => line.split(' ')[1]);

class TouchPlayer {
  constructor(page) {
    this.page = page;
    this.fingers = new Fingers(page);
    this.log = [];
  }

  // Plays `step` (given the frames since this stage began) again and again
  // until the trace shows `scene`; fails once `frames` frames have passed
  // without it, or when the time has run out.
  async playUntil(scene, frames, doing, step) {
    const started = Date.now();
    const { frame: from } = await look(this.page);
    for (;;) {
      const { frame, trace } = await look(this.page);
      const scenes = scenesOf(trace);
      if (scenes.includes(scene)) {
        this.log.push(`${doing}: ${frame - from} frames, ${Math.round((Date.now() - started) / 1000)} s`);
        return;
      }
      if (scenes.includes('SceneGameOver')) await this.stuck(`${doing}, waiting for ${scene}: the time ran out`);
      if (frame - from > frames) await this.stuck(`${doing}, waiting for ${scene}: not there within ${frames} frames`);
      await step(frame - from);
    }
  }

  async stuck(what) {
    const { frame, trace } = await look(this.page);
    const shot = await savePageScreenshot(this.page, 'touch-play-stuck.png');
    throw new Error(
      `in ${scenesOf(trace).at(-1)} (${frame} frames shown), ${what}\n` +
        `screenshot: ${shot}\nthe trace ends:\n${trace.slice(-4).join('\n')}\nso far: ${this.log.join('; ')}`,
    );
  }

  // A bounded wait inside a stage: until `condition` holds, looking at most
  // `frames` times, a frame or more apart.
  async within(frames, what, condition) {
    for (let waited = 0; waited <= frames; waited += 1) {
      if (await condition()) return;
      await framesPass(this.page, 1);
    }
    await this.stuck(`${what} within ${frames} frames`);
  }

  // Hammers button 1 until the hero reaches the goal and the picture fades
  // to black: a tap more could reach the next stage as its first input.
  async mashButton1(until, frames) {
    const button1 = await centreOf(this.page, 'button 1 (A)');
    let taps = 0;
    await this.playUntil(until, frames, 'tapping button 1', async () => {
      if (taps % 4 === 0 && (await pictureIsBlack(this.page))) {
        await framesPass(this.page, 5);
        return;
      }
      await this.fingers.tap(1, button1);
      taps += 1;
      await framesPass(this.page, 2);
    });
  }

  // The length of each sequence is read off its time bar, which is
  // as wide as its row of icons when it begins; the commands are the
  // generator's next ones.
  async swim(places) {
    const page = this.page;
    const seeded = new StandardGenerator(seed);
    let generator = new StandardGenerator(1);
    let expected = 3;
    let entered = 0;
    let failures = 0;
    await this.playUntil('SceneBattle', 4000, 'entering swimming commands', async () => {
      let bar = null;
      await this.within(90, 'the commands and their time bar showing', async () => {
        bar = await timeBar(page);
        return bar !== null || (await scenesNow(page)).includes('SceneBattle');
      });
      if (!bar) return;
      const length = bar.whole ? Math.round(bar.width / 24) : expected;
      // A whole sequence makes the next one longer; one of three means the
      // last one failed. Twice in a row, and the stage has likely drawn a
      // sequence unseen (one that ran out before the first tap): skip it.
      failures = expected > 3 && length === 3 ? failures + 1 : 0;
      if (failures >= 2) generator.commands(3);
      for (const slot of generator.commands(length)) {
        const choices = places[slot];
        await this.fingers.tap(2, choices[entered % choices.length]);
        entered += 1;
        await framesPass(page, 3);
      }
      generator = seeded;
      expected = Math.min(9, length + 1);
      // The stage pays for the sequence on its next frame and hides the bar
      // while it shows its success (or its failure).
      await this.within(30, 'the time bar hiding after a whole sequence', async () => (await timeBar(page)) === null);
    });
  }

  // Attack held all along with one thumb; the other walks the hero to the
  // middle of the screen on the D-pad, under the platform the boss lands on,
  // and from then on jumps about once a second.
  async fight() {
    const page = this.page;
    const jump = await centreOf(page, 'button 4 (Y)');
    await this.fingers.press(3, await centreOf(page, 'button 3 (X)'));
    await this.fingers.press(4, await pointIn(page, 'D-pad', 0.7, 0));
    let jumped = 0;
    await this.playUntil('SceneEvent', 8000, 'fighting', async (frames) => {
      if (frames >= 60 && this.fingers.down.has(4)) await this.fingers.lift(4);
      if (frames - jumped >= 50) {
        jumped = frames;
        await this.fingers.tap(5, jump);
      }
      await framesPass(page, 5);
    });
    await this.fingers.lift(3);
  }

  // The tasks come one after another, and a failed one sends the player
  // back: he circles the stick and mashes the four buttons all along (each
  // task takes only its own input), and pushes when the push task shows,
  // the first time one thumb after the other, which must not pass.
  async event() {
    const page = this.page;
    const buttons = new Map();
    for (const [finger, name] of ['button 1 (A)', 'button 2 (B)', 'button 3 (X)', 'button 4 (Y)'].entries()) {
      buttons.set(10 + finger, await centreOf(page, name));
    }
    const l3 = await centreOf(page, 'stick press L3');
    const r3 = await centreOf(page, 'stick press R3');
    // Full deflection, and from one frame to the next most of a half turn on:
    // the stick travels far in every frame whatever the machine's pace.
    const stick = await boxOf(page, 'left stick');
    const stickAt = (frame) => ({
      x: stick.x + (stick.width / 2) * (1 + 0.8 * Math.cos(frame * 2.5)),
      y: stick.y + (stick.height / 2) * (1 + 0.8 * Math.sin(frame * 2.5)),
    });
    await this.fingers.press(1, stickAt(0));
    let pushes = 0;
    await this.playUntil('SceneRun3', 5000, 'the event tasks', async () => {
      for (let round = 0; round < 12; round += 1) {
        const frame = await page.evaluate(() => window.ostravikFramesShown);
        await this.fingers.move(1, stickAt(frame));
        if (round % 2 === 0) {
          await this.fingers.pressTogether(buttons);
          await this.fingers.liftTogether([...buttons.keys()]);
        }
      }
      if (!(await pushShown(page))) return;
      pushes += 1;
      if (pushes === 1) {
        // One thumb and then the other: the task is not passed, and the
        // stage goes back to stroking.
        await this.fingers.press(6, l3);
        await framesPass(page, 3);
        await this.fingers.lift(6);
        await framesPass(page, 3);
        await this.fingers.press(7, r3);
        await framesPass(page, 3);
        await this.fingers.lift(7);
        await this.within(20, 'the push task leaving after a push with one thumb after the other', async () => !(await pushShown(page)));
        assert.equal(scenesOf((await look(page)).trace).at(-1), 'SceneEvent', 'the push passed with one thumb after the other');
        return;
      }
      // Both thumbs at once.
      await this.fingers.pressTogether(new Map([[6, l3], [7, r3]]));
      await framesPass(page, 10);
      await this.fingers.liftTogether([6, 7]);
    });
    await this.fingers.lift(1);
    assert.ok(pushes >= 2, `the push task came ${pushes} times`);
  }
}

// Waits until the game has shown `frames` more frames: one call to the page,
// so that a busy machine loses little time between a finger's moves.
function framesPass(page, frames) {
  return page.evaluate(
    (count) =>
      new Promise((done, failed) => {
        const until = window.ostravikFramesShown + count;
        const giveUp = performance.now() + 60000;
        const look = () => {
          if (window.ostravikFramesShown >= until) done();
          else if (performance.now() > giveUp) failed(new Error('the game stopped showing frames'));
          else requestAnimationFrame(look);
        };
        look();
      }),
    frames,
  );
}

// Where the swimming stage's commands are tapped, looked up before the stage
// so that its first sequence meets no delay: a shoulder (5 or 7, 6 or 8) or a
// straight D-pad direction, by command slot.
async function commandPlaces(page) {
  return {
    4: [await centreOf(page, 'button 5 (L)'), await centreOf(page, 'button 7 (L2)')],
    5: [await centreOf(page, 'button 6 (R)'), await centreOf(page, 'button 8 (R2)')],
    6: [await pointIn(page, 'D-pad', 0, -0.7)],
    7: [await pointIn(page, 'D-pad', 0, 0.7)],
    8: [await pointIn(page, 'D-pad', -0.7, 0)],
    9: [await pointIn(page, 'D-pad', 0.7, 0)],
  };
}

const scenesNow = async (page) => scenesOf((await look(page)).trace);

// The swimming stage's time bar: pure green, five pixels high, centred
// under the hero's icons. Its width, and whether all of it is on screen.
async function timeBar(page) {
  const pixel = await nextFrame(page, [307]);
  const green = [];
  for (let x = 0; x < 640; x += 1) if (looksLike(pixel(x, 307), [0, 255, 0], 40)) green.push(x);
  if (green.length < 4) return null;
  const [left, right] = [green[0], green.at(-1)];
  return { width: right - left + 1, whole: left > 0 && right < 639 };
}

// A stage's fade to black, across the middle of the picture.
async function pictureIsBlack(page) {
  const pixel = await nextFrame(page, [240]);
  for (let x = 0; x < 640; x += 8) if (Math.max(...pixel(x, 240)) > 16) return false;
  return true;
}

// The push task shows the two stick presses big, left and right.
async function pushShown(page) {
  const pixel = await nextFrame(page, [240]);
  return looksLike(pixel(200, 240), [140, 90, 200]) && looksLike(pixel(500, 240), [230, 100, 170]);
}

test('a touch player plays the whole game on a phone, and its recording replays on Linux', async (t) => {
  const context = await phoneContext(web.browser);
  const page = await openPhonePage(context, web.site, {
    args: ['--trace', '--seed', String(seed), '--record', recording],
  });
  const player = new TouchPlayer(page);
  await page.goto(web.site.url);
  await startByTap(page, player.fingers);
  assert.equal(await page.evaluate(() => window.ostravikTouch.shown()), true);

  const buttonY = await centreOf(page, 'button 4 (Y)');
  await player.playUntil('SceneStory', 600, 'leaving the title', async () => {
    await player.fingers.tap(1, buttonY);
    await framesPass(page, 5);
  });
  const places = await commandPlaces(page);
  await player.playUntil('SceneRun1', 1500, 'watching the story', () => framesPass(page, 30));
  await player.mashButton1('SceneSwim', 3000);
  await player.swim(places);
  await player.fight();
  await player.event();
  await player.mashButton1('SceneEnding', 4000);
  t.diagnostic(player.log.join('; '));
  assert.deepEqual(scenesOf((await look(page)).trace), [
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
