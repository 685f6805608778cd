// How many frames a second the game shows on a phone-sized page with the
// on-screen controller up and the CPU slowed four times, as a modest phone's
// would be: the built-in player plays, and every stage named below is timed
// over its first ten seconds (after one to settle). Run by scripts/measure-phone-speed.
import { serveSite, launchBrowser, openPage } from './support.mjs';
import { phones } from './touch-support.mjs';

const Slowdown = 4;
const Seconds = 10;
const stages = ['SceneRun1', 'SceneBattle', 'SceneRun3'];

const site = await serveSite();
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: phones.landscape, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await openPage(context, site, { args: ['--autoplay', '--trace', '--seed', '1'] });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: Slowdown });
  await page.goto(site.url);
  await page.waitForFunction(() => window.ostravikPage.state === 'ready', null, { timeout: 300000 });
  await page.click('#start-button');
  console.log(`phone ${phones.landscape.width} x ${phones.landscape.height}, CPU ${Slowdown} times slower, ` +
    `on-screen controller ${(await page.evaluate(() => window.ostravikTouch.shown())) ? 'shown' : 'hidden'}`);
  for (const stage of stages) {
    await page.waitForFunction((name) => window.ostravikPage.output.some((line) => line.includes(name)), stage, {
      timeout: 600000,
      polling: 100,
    });
    await page.waitForTimeout(1000);
    const counted = await page.evaluate(
      (seconds) =>
        new Promise((done) => {
          const from = window.ostravikFramesShown;
          const start = performance.now();
          setTimeout(() => done([window.ostravikFramesShown - from, (performance.now() - start) / 1000]), seconds * 1000);
        }),
      Seconds,
    );
    const [frames, elapsed] = counted;
    const last = await page.evaluate(() => window.ostravikPage.output.at(-1));
    console.log(`${stage}: ${frames} frames in ${elapsed.toFixed(2)} s = ${(frames / elapsed).toFixed(1)} a second (trace now: ${last})`);
  }
} finally {
  await browser.close();
  await site.close();
}
