// The page as a player meets it: loading, the title behind the start button,
// keys reaching the game, sound after the click, the pause screen, and
// settings (the volume, the assists) that survive a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  linuxKeptRun,
  engine,
  serveSiteToBrowser,
  openPage,
  pictureIsDrawn,
  runOnPage,
  savePageScreenshot,
  waitUntilReady,
  startGame,
  printedText,
  waitForScene,
  waitForFrames,
  waitUntilFramesStop,
  tapKey,
  eventually,
} from './support.mjs';

const web = serveSiteToBrowser();
let context;

// Listens to everything that reaches the speakers: every node connected to
// the destination is connected to an analyser too.
function tapAudioOutput() {
  const taps = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      taps.push(analyser);
    }
    return connect.call(this, target, ...rest);
  };
  // The loudest RMS level heard at this moment, over every tap.
  window.ostravikAudioLevel = () => {
    let loudest = 0;
    for (const analyser of taps) {
      const samples = new Float32Array(analyser.fftSize);
      analyser.getFloatTimeDomainData(samples);
      let sum = 0;
      for (const sample of samples) sum += sample * sample;
      loudest = Math.max(loudest, Math.sqrt(sum / samples.length));
    }
    return loudest;
  };
  window.ostravikAudioRunning = () =>
    taps.length > 0 && taps.every((analyser) => analyser.context.state === 'running');
}

// The slow line is Chromium's DevTools' own.
const slowLine = engine !== 'chromium' && 'the slow line needs Chromium';

test('a player loads the page, starts, plays with sound and pauses', { skip: slowLine }, async () => {
  context = await web.browser.newContext({ viewport: { width: 1366, height: 1000 } });
  const page = await openPage(context, web.site, { args: ['--trace'] });
  await page.addInitScript(tapAudioOutput);
  // A slower line, so that the loading screen can be seen at all.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 20,
    downloadThroughput: 8 * 1024 * 1024,
    uploadThroughput: 1024 * 1024,
  });
  const opened = Date.now();
  await page.goto(web.site.url);
  await page.waitForFunction(() => document.getElementById('progress').value > 0.05);
  await savePageScreenshot(page, '1-loading.png');
  await waitUntilReady(page);
  const toTitle = Date.now() - opened;
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 0,
    downloadThroughput: -1,
    uploadThroughput: -1,
  });
  console.log(`the title showed ${toTitle} ms after the page was opened (at 8 MB/s)`);
  assert.ok(await page.locator('#start-button').isVisible());
  await eventually(() => pictureIsDrawn(page), 'the title is not behind the start button');
  await savePageScreenshot(page, '2-start-button.png');

  // The picture keeps 4:3 and takes whole steps where they fit.
  const box = await page.locator('#canvas').boundingBox();
  assert.equal(box.width * 3, box.height * 4);
  assert.equal(box.width % 640, 0);

  await startGame(page);
  // A second of the game's frames, and it stays at the title.
  await waitForFrames(page, 60);
  await savePageScreenshot(page, '3-title.png');
  assert.ok(!(await printedText(page)).includes('SceneStory'));

  // Z is button 4: it leaves the title for the story.
  await tapKey(page, 'z');
  await waitForScene(page, 'SceneStory');

  // Ten seconds of the story with its music, heard all along: a moment every
  // quarter of a second of the game's frames.
  let loudMoments = 0;
  let moments = 0;
  while (moments < 40) {
    await waitForFrames(page, 15);
    moments += 1;
    if ((await page.evaluate(() => window.ostravikAudioLevel())) > 0.001) loudMoments += 1;
  }
  assert.ok(await page.evaluate(() => window.ostravikAudioRunning()), 'the audio is not running');
  console.log(`sound was heard in ${loudMoments} of ${moments} moments`);
  assert.ok(loudMoments > moments * 0.8, `sound in only ${loudMoments} of ${moments} moments`);

  // The story ends by itself; in the first stage, Space (button 1) runs.
  // (23 s of story at 60 frames a second; a busy machine may draw fewer.)
  await waitForScene(page, 'SceneRun1', { timeout: 120000 });
  for (let tap = 0; tap < 20; tap += 1) await tapKey(page, 'Space');
  await savePageScreenshot(page, '4-stage.png');

  // Esc pauses: the game's frames stop, the pause screen over the last one.
  // P resumes, and its frames go on.
  await page.keyboard.press('Escape');
  await waitUntilFramesStop(page);
  await savePageScreenshot(page, '5-paused.png');
  await page.keyboard.press('p');
  await waitForFrames(page, 30);
  assert.equal(await page.evaluate(() => window.ostravikPage.state), 'playing');
  assert.deepEqual(page.strayRequests, []);
  await context.close();
});

test('a volume change and the assists survive a reload', async () => {
  context = await web.browser.newContext();
  const page = await openPage(context, web.site);
  await page.goto(web.site.url);
  await waitUntilReady(page);
  await startGame(page);
  const settings = '/home/web_user/.config/ostravik/settings.ini';
  const readSettings = () =>
    page.evaluate((name) => {
      try {
        return FS.readFile(name, { encoding: 'utf8' });
      } catch {
        return '';
      }
    }, settings);
  // What the browser keeps of the file for a later visit.
  const keptSettings = () =>
    page.evaluate(
      (name) =>
        new Promise((done) => {
          const opened = indexedDB.open('/home/web_user');
          opened.onerror = () => done('');
          opened.onsuccess = () => {
            const files = opened.result;
            try {
              const read = files.transaction('FILE_DATA').objectStore('FILE_DATA').get(name);
              read.onsuccess = () =>
                done(read.result ? new TextDecoder().decode(read.result.contents) : '');
              read.onerror = () => done('');
            } catch {
              done('');
            } finally {
              files.close();
            }
          };
        }),
      settings,
    );
  assert.doesNotMatch(await readSettings(), /volume = 8/);
  // Two presses in one frame are one press to the game: a frame or more apart.
  await tapKey(page, 'Minus');
  await tapKey(page, 'Minus');
  await eventually(async () => /volume = 8/.test(await readSettings()), 'no volume = 8 written');
  await eventually(async () => /volume = 8/.test(await keptSettings()), 'no volume = 8 kept');

  // Paused, S steps the game speed down and H turns hold to mash on; the
  // page keeps them with the rest of the settings.
  await page.keyboard.press('Escape');
  await waitUntilFramesStop(page);
  // No frame runs while paused: each press is a key event of its own.
  for (const key of ['s', 's', 'h']) await page.keyboard.press(key);
  await savePageScreenshot(page, '6-assists.png');
  const assists = /\[assist\]\nspeed = 80\nhold_to_mash = yes\n/;
  await eventually(async () => assists.test(await keptSettings()), 'no assists kept');

  await page.reload();
  await waitUntilReady(page);
  assert.match(await readSettings(), /volume = 8/);
  assert.match(await readSettings(), assists);
  await context.close();
});

// The kept best run lives beside the settings, in the browser's storage for
// the site: a later visit finds it and `--replay best` plays it to its ending.
// Reaching the ending in real time takes a player, so the kept run is the
// Linux build's autoplay of seed 7, in the form the game keeps a run.
test('a kept best run is there on a later visit', async () => {
  const { kept, ending, frame } = linuxKeptRun();

  context = await web.browser.newContext();
  const page = await openPage(context, web.site);
  await page.goto(web.site.url);
  await waitUntilReady(page);
  const folder = '/home/web_user/.local/share/ostravik';
  await page.evaluate(
    ([where, text]) =>
      new Promise((done, failed) => {
        FS.mkdirTree(where);
        FS.writeFile(`${where}/best-run.txt`, text);
        FS.syncfs(false, (error) => (error ? failed(error) : done()));
      }),
    [folder, kept],
  );
  await page.close();

  const replay = await runOnPage(context, web.site, {
    args: ['--headless', '--replay', 'best', '--trace', '--frames', String(frame + 1)],
  });
  assert.deepEqual(replay.errors, []);
  assert.equal(replay.exitStatus, 0);
  assert.ok(replay.output.includes(ending), replay.output.join('\n'));
  await context.close();
});
