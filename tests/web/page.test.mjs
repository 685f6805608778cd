// The page around the game, as a new player tries it: the title after Start,
// the key that leaves the Start overlay reaching the game, the licences
// beside the game, the footer and the keys panel at a laptop's width, and a
// browser that refuses to keep anything.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  engine,
  repository,
  serveSiteToBrowser,
  openPage,
  pictureIsDrawn,
  waitUntilReady,
  startGame,
  printedText,
  waitForScene,
  waitForFrames,
  tapKey,
  eventually,
  savePageScreenshot,
} from './support.mjs';

const web = serveSiteToBrowser();
const chromiumOnly = engine !== 'chromium' && 'shown in Chromium';

async function readyPage(options = {}) {
  const context = await web.browser.newContext(
    options.viewport ? { viewport: options.viewport } : {},
  );
  const page = await openPage(context, web.site, options);
  if (options.before) await page.addInitScript(options.before);
  await page.goto(web.site.url);
  await waitUntilReady(page);
  return { context, page };
}

test('the title shows after Start, and stays until a key', async () => {
  const { context, page } = await readyPage({ args: ['--trace'] });
  await startGame(page);
  await waitForFrames(page, 60);
  await eventually(() => pictureIsDrawn(page), 'no title on the canvas after Start');
  await savePageScreenshot(page, `title-after-start-${engine}.png`);
  assert.doesNotMatch(await printedText(page), /SceneStory/);
  assert.deepEqual(page.strayRequests, []);
  await context.close();
});

test('the key that leaves the Start overlay is pressed in the game too', async () => {
  const { context, page } = await readyPage({ args: ['--trace'] });
  // Z is button 4, which leaves the title for the story: once is enough.
  await tapKey(page, 'z');
  assert.equal(await page.evaluate(() => window.ostravikPage.state), 'playing');
  assert.ok(await page.evaluate(() => document.getElementById('start').hidden));
  await waitForScene(page, 'SceneStory');
  await context.close();
});

test('the licences open beside the game, each with its text', { skip: chromiumOnly }, async () => {
  const { context, page } = await readyPage();
  await startGame(page);
  const [licences] = await Promise.all([context.waitForEvent('page'), page.click('#bar a')]);
  await licences.waitForLoadState();
  assert.equal(licences.url(), `${web.site.url}licences/`);
  // The game's tab plays on, and has no way back into the licences' tab.
  await waitForFrames(page, 30);
  assert.equal(await page.evaluate(() => window.ostravikPage.state), 'playing');
  assert.equal(await licences.evaluate(() => window.opener), null);

  const rows = await licences.$$eval('tbody tr', (trs) =>
    trs.map((tr) => ({
      name: tr.querySelector('th').textContent,
      links: [...tr.querySelectorAll('a')].map((a) => a.href),
    })),
  );
  const listed = readFileSync(join(repository, 'docs/facts/licences.tsv'), 'utf8')
    .split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t'));
  assert.deepEqual(
    rows.map((row) => row.name),
    listed.map(([name]) => name),
  );
  const text = async (url) => {
    const response = await context.request.get(url);
    assert.equal(response.status(), 200, url);
    return response.text();
  };
  const [game, versions] = await licences.$$eval('body > p a', (as) => as.map((a) => a.href));
  for (const url of [...rows.flatMap((row) => row.links), game]) {
    // A licence's text, not an empty or stray file.
    const licence = await text(url);
    assert.ok(/licen[cs]e|copyright/i.test(licence) && licence.length > 300, `${url}: ${licence}`);
  }
  const built = await text(versions);
  for (const [, source, , files] of listed) {
    if (!files.startsWith('/')) assert.match(built, new RegExp(`^${source} \\S+$`, 'm'));
  }
  await context.close();
});

const footerAndKeys = 'at 1280 x 720 the footer shows whole and the keys panel every key';
test(footerAndKeys, { skip: chromiumOnly }, async () => {
  const { context, page } = await readyPage({ viewport: { width: 1280, height: 720 } });
  await startGame(page);
  const cut = await page.$$eval('#bar > *', (items) =>
    items
      .filter((item) => item.scrollWidth > item.clientWidth + 1)
      .concat(items.filter((item) => item.getBoundingClientRect().right > innerWidth))
      .map((item) => item.textContent),
  );
  assert.deepEqual(cut, []);

  await page.click('#keys-button');
  await savePageScreenshot(page, 'keys-panel-1280.png');
  const keys = readFileSync(join(repository, 'docs/facts/keys.tsv'), 'utf8')
    .split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t'))
    .filter((fields) => !fields[4] || fields[4].split(' ').includes('web'))
    .map((fields) => fields[0]);
  const shown = await page.$$eval('#keys tr th', (cells) => cells.map((cell) => cell.textContent));
  for (const key of keys) assert.ok(shown.includes(key), `the keys panel leaves out ${key}`);
  // Inside the picture's stage, scrolled where the window is short.
  const panel = await page.locator('#keys').boundingBox();
  const stage = await page.locator('#stage').boundingBox();
  assert.ok(
    panel.y >= stage.y && panel.y + panel.height <= stage.y + stage.height,
    JSON.stringify({ panel, stage }),
  );
  await context.close();
});

// Stand-ins for a browser that refuses its storage: in a private window
// IndexedDB cannot be opened; with a full quota nothing can be written.
const refusals = {
  'IndexedDB cannot be opened': () => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('The operation is insecure.', 'SecurityError');
    };
  },
  'the quota is full': () => {
    IDBObjectStore.prototype.put = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  },
};

for (const [refusal, refuse] of Object.entries(refusals)) {
  const name = `the game plays on and says once that nothing is kept when ${refusal}`;
  test(name, { skip: chromiumOnly }, async () => {
    const { context, page } = await readyPage({ before: refuse });
    await startGame(page);
    const note = page.locator('#storage-note');
    const readSettings = () =>
      page.evaluate(() => {
        try {
          return FS.readFile('/home/web_user/.config/ostravik/settings.ini', { encoding: 'utf8' });
        } catch {
          return '';
        }
      });
    // A setting changes and is written: the browser refuses it by now.
    await tapKey(page, 'Minus');
    await eventually(async () => /volume = 9/.test(await readSettings()), 'no volume = 9 written');
    await eventually(() => note.isVisible(), 'no word that nothing is kept');
    await savePageScreenshot(page, `storage-refused-${refusal.split(' ')[1]}.png`);
    assert.match(await page.locator('#storage-note p').textContent(), /settings and the best run/);
    await page.click('#storage-note-button');

    // The next change is refused too, and the player is not told again.
    await tapKey(page, 'Minus');
    await eventually(async () => /volume = 8/.test(await readSettings()), 'no volume = 8 written');
    await waitForFrames(page, 30);
    assert.equal(await note.isVisible(), false);
    assert.equal(await page.evaluate(() => window.ostravikPage.state), 'playing');
    assert.deepEqual(await page.evaluate(() => window.ostravikPage.errors), []);
    await context.close();
  });
}
