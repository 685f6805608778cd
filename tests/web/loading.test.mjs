// How the page gets its files: the title before the pack, the bar counting
// what it waits for, everything kept for the next visit and for playing
// offline, a new release taken up whole, and the page installable.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  launchPersistentChromium,
  linuxKeptRun,
  openPage,
  pictureIsDrawn,
  runOnPage,
  serveSiteToBrowser,
  siteFolder,
  throttle,
  waitUntilReady,
} from './support.mjs';

const web = serveSiteToBrowser();
const index = JSON.parse(
  /<script type="application\/json" id="ostravik-index">(.*?)<\/script>/s.exec(
    readFileSync(join(siteFolder, 'index.html'), 'utf8'),
  )[1],
);
const packUrls = new Set(index.files.map((file) => `/${file.url}`));
const programUrls = new Set([`/${index.program.wasm}`, `/${index.program.js}`]);

// Runs in the page: the largest value the loading bar has shown.
function watchTheBar() {
  window.ostravikBarPeak = 0;
  const look = () => {
    const bar = document.getElementById('progress');
    if (bar) window.ostravikBarPeak = Math.max(window.ostravikBarPeak, bar.value / bar.max);
    // Until the page's script has run, and while it loads.
    if (!window.ostravikPage || window.ostravikPage.state === 'loading') requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// What the server sent from now on.
function servedFrom(site) {
  const from = site.served.length;
  return () => site.served.slice(from);
}

async function visit(context, site, { args = [], state = 'ready' } = {}) {
  const page = await openPage(context, site, { args });
  await page.addInitScript(watchTheBar);
  await page.goto(site.url);
  if (state === 'ready') await waitUntilReady(page);
  else
    await page.waitForFunction(() => window.ostravikPage.state === state, null, {
      timeout: 300000,
    });
  return page;
}

// Waits until the page has kept every file of its version.
async function waitUntilKept(page) {
  await page.waitForFunction(() => window.ostravikPage.times.complete !== undefined, null, {
    timeout: 120000,
  });
}

test('the title comes before the pack, and the bar counts only what it waits for', async () => {
  const context = await web.browser.newContext();
  const page = await visit(context, web.site);
  // What the browser fetched before the title, as it measured it.
  const { bar, bytes, fetched } = await page.evaluate(() => ({
    bar: window.ostravikBarPeak,
    bytes: window.ostravikPage.loadingBytes,
    fetched: performance
      .getEntriesByType('resource')
      .filter((entry) => entry.startTime < window.ostravikPage.times.ready)
      .map((entry) => ({ path: new URL(entry.name).pathname, size: entry.encodedBodySize })),
  }));
  const counted = fetched.filter(({ path }) => packUrls.has(path) || programUrls.has(path));
  const pack = counted.filter(({ path }) => packUrls.has(path)).map(({ path }) => path);
  assert.ok(
    counted.some(({ path }) => path === `/${index.program.wasm}`),
    JSON.stringify(fetched),
  );
  // The font, the title picture and its music, and little else.
  assert.ok(pack.length > 0 && pack.length < index.files.length / 4, pack.join('\n'));
  assert.equal(
    bytes.done,
    counted.reduce((sum, { size }) => sum + size, 0),
  );
  assert.ok(bytes.done <= bytes.total, JSON.stringify(bytes));
  assert.ok(bar > 0 && bar <= 1, `the bar showed ${bar}`);
  await context.close();
});

test('a second visit takes nothing of the program or the pack from the network', async () => {
  const context = await web.browser.newContext();
  const first = await visit(context, web.site);
  await waitUntilKept(first);
  await first.close();
  const sent = servedFrom(web.site);
  const second = await visit(context, web.site);
  const again = sent().filter((path) => packUrls.has(path) || programUrls.has(path));
  assert.deepEqual(again, []);
  await second.close();
  await context.close();
});

// Stand-ins for a browser whose Cache Storage refuses: it cannot be opened
// (some private windows), or nothing more can be written (a full quota).
const storageRefusals = {
  'the storage cannot be opened': () => {
    CacheStorage.prototype.open = () =>
      Promise.reject(new DOMException('The operation is insecure.', 'SecurityError'));
  },
  'the storage is full': () => {
    Cache.prototype.put = () =>
      Promise.reject(new DOMException('The quota has been exceeded.', 'QuotaExceededError'));
  },
};

for (const [refusal, refuse] of Object.entries(storageRefusals)) {
  test(`the title comes when ${refusal}, and comes again on the next visit`, async () => {
    const context = await web.browser.newContext();
    await context.addInitScript(refuse);
    for (const which of ['first', 'second']) {
      const page = await visit(context, web.site);
      assert.deepEqual(await page.evaluate(() => window.ostravikPage.errors), [], which);
      assert.ok(await pictureIsDrawn(page), `no title on the ${which} visit`);
      await page.close();
    }
    await context.close();
  });
}

test('a kept program that no longer compiles is fetched again', async () => {
  const context = await web.browser.newContext();
  // Written from another page of the site, so that nothing of the game runs.
  const other = await openPage(context, web.site);
  await other.goto(`${web.site.url}licences/`);
  const programName = index.program.wasm.replace(/\.gz$/, '');
  await other.evaluate(async (name) => {
    const broken = new Response('not a program', {
      headers: { 'Content-Type': 'application/wasm' },
    });
    await (await caches.open('ostravik-files')).put(name, broken);
  }, new URL(programName, web.site.url).href);
  await other.close();
  const sent = servedFrom(web.site);
  const page = await visit(context, web.site);
  assert.ok(sent().includes(`/${index.program.wasm}`));
  assert.ok(await pictureIsDrawn(page), 'no title');
  await context.close();
});

// The kept best run is the Linux build's autoplay of seed 7: offline,
// `--replay best` plays it to the ending.
test('after one whole visit the game plays to its ending offline, its saved files there', async () => {
  const { kept: bestRun, ending, frame } = linuxKeptRun();
  const settings = '/home/web_user/.config/ostravik/settings.ini';
  const bestRunFile = '/home/web_user/.local/share/ostravik/best-run.txt';

  const context = await web.browser.newContext();
  const first = await visit(context, web.site);
  await waitUntilKept(first);
  await first.evaluate(() => navigator.serviceWorker.ready);
  await first.evaluate(
    (files) =>
      new Promise((done, failed) => {
        for (const [name, text] of files) {
          FS.mkdirTree(name.substring(0, name.lastIndexOf('/')));
          FS.writeFile(name, text);
        }
        FS.syncfs(false, (error) => (error ? failed(error) : done()));
      }),
    [
      [bestRunFile, bestRun],
      [settings, 'volume = 8\n'],
    ],
  );
  await first.close();

  await context.setOffline(true);
  const run = await runOnPage(context, web.site, {
    args: ['--headless', '--replay', 'best', '--trace', '--frames', String(frame + 1)],
    collect: [settings],
  });
  assert.equal(run.exitStatus, 0, run.errors.join('\n'));
  assert.ok(run.output.includes(ending), run.output.join('\n'));
  assert.match(String(run.files[settings]), /volume = 8/);
  await context.close();
});

// The site again with a changed page script, as the next release would have
// it: new names for what changed, the same names for what did not.
function nextRelease() {
  const folder = mkdtempSync(join(tmpdir(), 'ostravik-release-'));
  cpSync(siteFolder, folder, { recursive: true });
  const loader = readdirSync(folder).find((name) => /^loader\.[0-9a-f]+\.js$/.test(name));
  const text = `${readFileSync(join(folder, loader), 'utf8')}\nwindow.ostravikRelease = 'next';\n`;
  const renamed = `loader.${createHash('sha256').update(text).digest('hex').slice(0, 16)}.js`;
  writeFileSync(join(folder, renamed), text);
  rmSync(join(folder, loader));
  const version = 'feedfacefeedface';
  const swap = (name, from, to) =>
    writeFileSync(
      join(folder, name),
      readFileSync(join(folder, name), 'utf8').replaceAll(from, to),
    );
  swap('index.html', loader, renamed);
  swap('index.html', index.version, version);
  swap('index.html', `"kept":[`, `"kept":["${renamed}",`);
  swap('sw.js', index.version, version);
  return { folder, version };
}

test('a new release over a kept one opens whole: online the new, offline the old', async () => {
  const release = nextRelease();
  const context = await web.browser.newContext();
  try {
    const first = await visit(context, web.site);
    await waitUntilKept(first);
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.close();
    web.site.serveFolder(release.folder);

    await context.setOffline(true);
    const old = await visit(context, web.site);
    assert.equal(await old.evaluate(() => window.ostravikRelease), undefined);
    assert.equal(await old.evaluate(() => window.ostravikPage.version), index.version);
    await old.close();

    await context.setOffline(false);
    const renewed = await visit(context, web.site);
    assert.equal(await renewed.evaluate(() => window.ostravikRelease), 'next');
    assert.equal(await renewed.evaluate(() => window.ostravikPage.version), release.version);
    await waitUntilKept(renewed);
    await renewed.close();

    await context.setOffline(true);
    const kept = await visit(context, web.site);
    assert.equal(await kept.evaluate(() => window.ostravikPage.version), release.version);
  } finally {
    web.site.serveFolder(siteFolder);
    await context.close();
    rmSync(release.folder, { recursive: true, force: true });
  }
});

// Installing needs a profile that is kept: a context of its own on disk.
test('the page installs to a home screen', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'ostravik-profile-'));
  const context = await launchPersistentChromium(profile);
  try {
    const page = await openPage(context, web.site);
    await page.goto(web.site.url);
    await waitUntilReady(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await context.newCDPSession(page);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
