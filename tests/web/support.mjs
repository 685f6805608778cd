// What the browser tests share: the built site served from 127.0.0.1, the
// browser that OSTRAVIK_BROWSER names (browsers.mjs), and a run of the game on
// the page with its arguments, its output and the files it wrote.
import { before, after } from 'node:test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { readFile, stat, mkdir } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { engine, launchBrowser } from './browsers.mjs';

export { engine, launchBrowser };

export const repository = resolve(fileURLToPath(import.meta.url), '../../..');
export const siteFolder = process.env.OSTRAVIK_WEB_SITE || join(repository, 'build-web/site');
export const linuxProgram = process.env.OSTRAVIK_LINUX_PROGRAM || join(repository, 'build/ostravik');
// Screenshots of the page for people to look at.
export const outputFolder = join(repository, 'build-web/test-output');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server for one folder, on a free port of 127.0.0.1.
export async function serveSite(folder = siteFolder) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': contentTypes[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, close: () => new Promise((done) => server.close(done)) };
}

// The site served and the browser started before a test file's first test,
// both closed after its last: `web.site` and `web.browser` once the tests run.
// Node starts a file's hooks as they are declared, without waiting for one
// another: what a file prepares with the browser goes in `setUp`, what it
// cleans up in `tearDown`.
export function serveSiteToBrowser({ setUp = async () => {}, tearDown = () => {} } = {}) {
  const web = {};
  before(async () => {
    web.site = await serveSite();
    web.browser = await launchBrowser();
    await setUp(web);
  });
  after(async () => {
    await web.browser?.close();
    await web.site?.close();
    tearDown();
  });
  return web;
}

// Runs in the page before its scripts: counts the frames the game shows, as
// each one reaches the canvas (a texture upload through WebGL, or the
// software renderer's copy), so that a test can wait for the game's own time
// rather than the clock's.
function countFramesShown() {
  window.ostravikFramesShown = 0;
  const count = (prototype, name) => {
    if (!prototype) return;
    const original = prototype[name];
    prototype[name] = function (...args) {
      window.ostravikFramesShown += 1;
      return original.apply(this, args);
    };
  };
  count(globalThis.WebGLRenderingContext?.prototype, 'texSubImage2D');
  count(globalThis.WebGL2RenderingContext?.prototype, 'texSubImage2D');
  count(globalThis.CanvasRenderingContext2D?.prototype, 'putImageData');
}

// A new page that fails the test on any request outside the site.
export async function openPage(context, site, { args = [], files = {} } = {}) {
  const page = await context.newPage();
  const strayRequests = [];
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(site.url) && !url.startsWith('data:') && !url.startsWith('blob:')) {
      strayRequests.push(url);
    }
  });
  await page.addInitScript(
    ([givenArgs, givenFiles]) => {
      window.ostravikArguments = givenArgs;
      window.ostravikFiles = givenFiles;
    },
    [args, files],
  );
  await page.addInitScript(countFramesShown);
  page.strayRequests = strayRequests;
  return page;
}

// Waits until the game has shown `frames` more frames, however long a busy
// machine takes to draw them.
export async function waitForFrames(page, frames, { timeout = 60000 } = {}) {
  const from = await page.evaluate(() => window.ostravikFramesShown);
  await page.waitForFunction((until) => window.ostravikFramesShown >= until, from + frames, {
    timeout,
  });
}

// Waits until the game shows no frame while the browser draws 30 of its own:
// it has paused, however busy the machine.
export async function waitUntilFramesStop(page, { timeout = 60000 } = {}) {
  await page.evaluate(
    (limit) =>
      new Promise((done, failed) => {
        const giveUp = performance.now() + limit;
        let shown = window.ostravikFramesShown;
        let still = 0;
        const look = () => {
          still = window.ostravikFramesShown === shown ? still + 1 : 0;
          shown = window.ostravikFramesShown;
          if (still >= 30) done();
          else if (performance.now() > giveUp) failed(new Error('the game never stopped'));
          else requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      }),
    timeout,
  );
}

// Holds a key down for two frames, so that the game reads it held at least once.
export async function tapKey(page, key) {
  await page.keyboard.down(key);
  await waitForFrames(page, 2);
  await page.keyboard.up(key);
  await waitForFrames(page, 2);
}

// Waits until `condition` (an async function) holds, asking again every
// 100 ms; fails with `message` after `timeout` ms.
export async function eventually(condition, message, { timeout = 30000 } = {}) {
  const until = Date.now() + timeout;
  while (!(await condition())) {
    if (Date.now() > until) throw new Error(`${message} (after ${timeout} ms)`);
    await new Promise((wake) => setTimeout(wake, 100));
  }
}

// Waits until the page has loaded the game and offers its start button.
export async function waitUntilReady(page) {
  await page.waitForFunction(() => window.ostravikPage.state === 'ready', null, { timeout: 120000 });
}

// Not black: the title or a stage is on the canvas.
export async function pictureIsDrawn(page) {
  const png = await page.locator('#canvas').screenshot();
  return png.length > 20000;
}

// Clicks the start button and waits until the game runs.
export async function startGame(page) {
  await page.click('#start-button');
  await page.waitForFunction(() => window.ostravikPage.state === 'playing');
}

// Everything the game has printed so far (with --trace, a line per scene change).
export function printedText(page) {
  return page.evaluate(() => window.ostravikPage.output.join('\n'));
}

export async function waitForScene(page, scene, { timeout = 30000 } = {}) {
  await page.waitForFunction((name) => window.ostravikPage.output.join('\n').includes(name), scene, {
    timeout,
  });
}

// Runs the game on a fresh page until it exits; returns its exit status,
// what it printed and the bytes of the files named in `collect`.
export async function runOnPage(context, site, { args, files = {}, collect = [], timeout = 300000 }) {
  const page = await openPage(context, site, { args, files });
  await page.goto(site.url);
  await page.waitForFunction(() => window.ostravikPage && window.ostravikPage.state === 'ended', null, {
    timeout,
    polling: 250,
  });
  const result = await page.evaluate((names) => {
    const collected = {};
    for (const name of names) {
      try {
        collected[name] = Array.from(FS.readFile(name));
      } catch {
        collected[name] = null;
      }
    }
    return {
      exitStatus: window.ostravikPage.exitStatus,
      output: window.ostravikPage.output,
      errors: window.ostravikPage.errors,
      files: collected,
    };
  }, collect);
  result.strayRequests = page.strayRequests;
  for (const name of collect) {
    if (result.files[name]) result.files[name] = Buffer.from(result.files[name]);
  }
  await page.close();
  return result;
}

export async function savePageScreenshot(page, name) {
  await mkdir(outputFolder, { recursive: true });
  const path = join(outputFolder, name);
  await page.screenshot({ path });
  return path;
}

// The Linux build's autoplay of seed 7 in the form the game keeps a run, and
// the trace line of its ending: reaching the ending in real time takes a player.
export function linuxKeptRun() {
  const scratch = mkdtempSync(join(tmpdir(), 'ostravik-web-kept-'));
  try {
    const recording = join(scratch, 'run.txt');
    const trace = execFileSync(
      linuxProgram,
      ['--headless', '--autoplay', '--seed', '7', '--trace', '--record', recording],
      { encoding: 'utf8' },
    );
    const ending = trace.split('\n').find((line) => / SceneEnding /.test(line));
    if (!ending) throw new Error(`the autoplay never reached the ending:\n${trace}`);
    const [frame, , timeLeft] = ending.split(' ');
    const kept = `${readFileSync(recording, 'utf8')}# time_left ${timeLeft} at frame ${frame}\n`;
    return { kept, ending, frame: Number(frame) };
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}
