// How soon the page shows its title and how much it moves, on a host that
// does not compress, in Debian's Chromium with the network slowed down:
// the first visit with nothing kept, the whole site kept for later, a
// second visit, and the page's memory over a headless play-through.
// scripts/measure-web runs it on the built site.
import { statSync } from 'node:fs';
import { join } from 'node:path';
import {
  launchBrowser,
  openPage,
  serveSite,
  siteFolder,
  throttle,
  waitUntilReady,
} from './support.mjs';

const networks = [
  { name: '8 MB/s, 20 ms', megabytes: 8, latency: 20 },
  { name: '2 MB/s, 60 ms', megabytes: 2, latency: 60 },
];
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;

// What the page fetched from the network (not from its kept files) since it
// was opened, and before `until` ms when given.
function fetched(page, until = Infinity) {
  return page.evaluate(
    (limit) =>
      performance
        .getEntriesByType('resource')
        .concat(performance.getEntriesByType('navigation'))
        .filter((entry) => entry.startTime < limit)
        .reduce((sum, entry) => sum + entry.transferSize, 0),
    until,
  );
}

// The bytes the server sent since `from` paths had been served: what a
// page's own count misses once its service worker answers.
function bytesServed(site, from) {
  return site.served.slice(from).reduce((sum, path) => {
    const file = join(siteFolder, path);
    return sum + statSync(statSync(file).isDirectory() ? join(file, 'index.html') : file).size;
  }, 0);
}

// Resources that moved bytes over the network whose names are the program's
// or the pack's.
function programOrPackFetched(page) {
  return page.evaluate(() =>
    performance
      .getEntriesByType('resource')
      .filter((entry) => entry.transferSize > 0 && /\/files\/|\.(wasm|js)\.gz$/.test(entry.name))
      .map((entry) => new URL(entry.name).pathname),
  );
}

// Where the time to the title went: when the program's code had arrived
// (a first visit only), was compiled, started, and showed the title.
async function loadSteps(page) {
  const times = await page.evaluate(() => window.ostravikPage.times);
  const steps = [
    ['code fetched', times.programFetched],
    ['compiled', times.programCompiled],
    ['started', times.programStarts],
    ['title', times.ready],
  ];
  return steps
    .filter(([, at]) => at !== undefined)
    .map(([name, at]) => `${name} ${seconds(at)}`)
    .join(', ');
}

async function visits(browser, site, network) {
  const context = await browser.newContext();
  const servedBefore = site.served.length;
  const first = await openPage(context, site);
  await throttle(first, network);
  await first.goto(site.url);
  await waitUntilReady(first);
  const ready = await first.evaluate(() => window.ostravikPage.times.ready);
  const firstSteps = await loadSteps(first);
  const beforeTitle = await fetched(first, ready);
  await first.waitForFunction(() => window.ostravikPage.times.complete !== undefined, null, {
    timeout: 600000,
  });
  const kept = await first.evaluate(() => window.ostravikPage.times.complete);
  const everything = bytesServed(site, servedBefore);
  await first.close();

  const second = await openPage(context, site);
  await throttle(second, network);
  await second.goto(site.url);
  await waitUntilReady(second);
  const againReady = await second.evaluate(() => window.ostravikPage.times.ready);
  const secondSteps = await loadSteps(second);
  const again = await programOrPackFetched(second);
  await context.close();
  console.log(`${network.name}:`);
  console.log(`  first visit: title after ${seconds(ready)}, ${mb(beforeTitle)} before it`);
  console.log(`    ${firstSteps}`);
  console.log(`  everything kept after ${seconds(kept)}, ${mb(everything)} in all`);
  console.log(
    `  second visit: title after ${seconds(againReady)}, ` +
      `program and pack fetched again: ${again.length ? again.join(' ') : 'none'}`,
  );
  console.log(`    ${secondSteps}`);
}

// The wasm heap and the files the page holds, at their most, over a
// headless autoplayed play-through to the ending; and the scene the game was
// in whenever the heap grew, from its trace.
async function memory(browser, site) {
  const context = await browser.newContext();
  const page = await openPage(context, site, {
    args: ['--headless', '--autoplay', '--seed', '7', '--trace'],
  });
  await page.goto(site.url);
  const peak = await page.evaluate(
    () =>
      new Promise((done) => {
        let most = { heap: 0, files: 0, sum: 0 };
        const grown = [];
        const look = () => {
          const heap = window.Module?.HEAP8?.length || 0;
          const files = window.ostravikPage.heldFiles?.bytes || 0;
          if (heap + files > most.sum) most = { heap, files, sum: heap + files };
          if (heap > (grown.at(-1)?.heap || 0)) {
            const scene = window.ostravikPage.output.at(-1)?.split(' ')[1] || 'start-up';
            if (grown.at(-1)?.scene === scene) grown.pop();
            grown.push({ heap, scene });
          }
          if (window.ostravikPage.state === 'ended')
            done({ ...most, held: window.ostravikPage.heldFiles.peak, grown });
          else setTimeout(look, 50);
        };
        look();
      }),
  );
  await context.close();
  console.log(
    `memory over a play-through: at most ${mb(peak.sum)} ` +
      `(wasm heap ${mb(peak.heap)}, files held ${mb(peak.files)}; files held at most ${mb(peak.held)})`,
  );
  console.log(`  heap grown: ${peak.grown.map(({ heap, scene }) => `${mb(heap)} in ${scene}`).join(', ')}`);
}

const site = await serveSite();
const browser = await launchBrowser();
try {
  for (const network of networks) await visits(browser, site, network);
  await memory(browser, site);
} finally {
  await browser.close();
  await site.close();
}
