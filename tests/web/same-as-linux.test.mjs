// A headless autoplay on the page prints the trace the Linux build prints and
// draws the same pixels at fixed frames, byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  engine,
  linuxProgram,
  outputFolder,
  serveSiteToBrowser,
  runOnPage,
  throttle,
} from './support.mjs';

const autoplay = ['--headless', '--autoplay', '--seed', '7'];
// The title (a JPEG), the story, the stages, and the ending of seed 7's game.
const screenshotFrames = [1, 700, 1500, 2600, 3600, 4800, 5600, 6300];
let context, scratch;
const web = serveSiteToBrowser({
  setUp: async ({ browser }) => {
    context = await browser.newContext();
    scratch = mkdtempSync(join(tmpdir(), 'ostravik-web-'));
  },
  tearDown: () => rmSync(scratch, { recursive: true, force: true }),
});

function linux(args) {
  return execFileSync(linuxProgram, args, { encoding: 'utf8' });
}

// The trace and the summary's reached scene and time, without its speed.
function comparable(output) {
  return output
    .map((line) => line.replace(/; \d+ frames at .*$/, ''))
    .filter((line) => line.length > 0);
}

test('one autoplayed play-through traces as on Linux', async () => {
  const expected = comparable(linux([...autoplay, '--trace']).split('\n'));
  const run = await runOnPage(context, web.site, { args: [...autoplay, '--trace'] });
  assert.equal(run.exitStatus, 0, run.errors.join('\n'));
  assert.ok(
    expected.some((line) => line.includes('SceneEnding')),
    expected.join('\n'),
  );
  assert.deepEqual(comparable(run.output), expected);
});

// The picture after `frames` frames on the page, the Linux one beside it;
// `prepare` readies the page as runOnPage's does.
async function compareScreenshot(frames, { name = `${frames}`, ...options } = {}) {
  const linuxShot = join(scratch, `linux-${frames}.png`);
  const args = [...autoplay, '--trace', '--frames', String(frames)];
  const expectedTrace = comparable(linux([...args, '--screenshot', linuxShot]).split('\n'));
  const run = await runOnPage(options.context || context, web.site, {
    args: [...args, '--screenshot', '/tmp/shot.png'],
    collect: ['/tmp/shot.png'],
    ...options,
  });
  assert.equal(run.exitStatus, 0, run.errors.join('\n'));
  assert.deepEqual(comparable(run.output), expectedTrace);
  const webShot = run.files['/tmp/shot.png'];
  assert.ok(webShot, 'the page wrote no screenshot');
  const expected = readFileSync(linuxShot);
  if (!webShot.equals(expected)) {
    mkdirSync(outputFolder, { recursive: true });
    writeFileSync(join(outputFolder, `differs-web-${name}.png`), webShot);
    writeFileSync(join(outputFolder, `differs-linux-${name}.png`), expected);
    assert.fail(`frame ${frames} differs from Linux's (both kept in ${outputFolder})`);
  }
}

for (const frames of screenshotFrames) {
  test(`the picture after ${frames} frames is Linux's`, () => compareScreenshot(frames));
}

// Headless, the game runs as fast as it can and outruns a slow network:
// each picture waits for its file, and the frames stay Linux's.
const slowLine = engine !== 'chromium' && 'the slow line needs Chromium';
for (const frames of [700, 2600]) {
  const name = `at 2 MB/s with nothing kept, the picture after ${frames} frames is Linux's`;
  test(name, { skip: slowLine }, async () => {
    const fresh = await web.browser.newContext();
    try {
      await compareScreenshot(frames, {
        name: `slow-${frames}`,
        context: fresh,
        prepare: (page) => throttle(page, { megabytes: 2, latency: 60 }),
      });
    } finally {
      await fresh.close();
    }
  });
}
