// The best run watched from the page: a button beside Start once a run is
// kept in this browser, which starts the game and plays the run on its title.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  linuxKeptRun,
  serveSiteToBrowser,
  openPage,
  savePageScreenshot,
  waitUntilReady,
  waitForFrames,
} from './support.mjs';

const web = serveSiteToBrowser();

// The lower right of the picture, away from the lines the kit shows at its top left.
async function lowerRight(page) {
  const box = await page.locator('#canvas').boundingBox();
  const half = { width: box.width / 2, height: box.height / 2 };
  return page.screenshot({ clip: { x: box.x + half.width, y: box.y + half.height, ...half } });
}

test('the watch button beside Start plays the kept best run', async () => {
  const kept = linuxKeptRun().kept;
  const context = await web.browser.newContext();
  const page = await openPage(context, web.site);
  await page.goto(web.site.url);
  await waitUntilReady(page);
  assert.equal(await page.isVisible('#watch-button'), false, 'offered with no run kept');
  await page.evaluate(
    ([where, text]) =>
      new Promise((done, failed) => {
        FS.mkdirTree(where);
        FS.writeFile(`${where}/best-run.txt`, text);
        FS.syncfs(false, (error) => (error ? failed(error) : done()));
      }),
    ['/home/web_user/.local/share/ostravik', kept],
  );

  await page.reload();
  await waitUntilReady(page);
  assert.equal(await page.isVisible('#watch-button'), true, 'not offered with a run kept');
  await savePageScreenshot(page, 'watch-button.png');
  const title = await lowerRight(page);
  await page.click('#watch-button');
  await page.waitForFunction(() => window.ostravikPage.state === 'playing');
  await waitForFrames(page, 240);
  await savePageScreenshot(page, 'watching-the-best-run.png');
  assert.notDeepEqual(await lowerRight(page), title, 'the title stayed: the kept run did not play');
  assert.deepEqual(await page.evaluate(() => window.ostravikPage.errors), []);
  await context.close();
});
