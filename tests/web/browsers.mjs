// The two browsers the page is tested in: Debian's Chromium through
// playwright-core, and Debian's Firefox ESR through puppeteer-core over
// WebDriver BiDi. A test sees one small set of calls, playwright's names for
// them; Firefox's pages are wrapped to answer to those names.
//
//   OSTRAVIK_BROWSER=firefox node --test replays.test.mjs
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

export const engines = ['chromium', 'firefox'];
export const engine = process.env.OSTRAVIK_BROWSER || 'chromium';
if (!engines.includes(engine)) {
  throw new Error(`OSTRAVIK_BROWSER is ${engine}: it wants one of ${engines.join(', ')}`);
}

// Playwright's size of a new page, which the tests were written for.
const defaultViewport = { width: 1280, height: 720 };

export async function launchBrowser(name = engine) {
  return name === 'firefox' ? launchFirefox() : launchChromium();
}

function launchChromium() {
  return chromium.launch({
    executablePath: process.env.OSTRAVIK_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // An empty profile, and nothing that reaches beyond the page.
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--autoplay-policy=user-gesture-required',
    ],
  });
}

async function launchFirefox() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.OSTRAVIK_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    defaultViewport: null,
    // Nothing that reaches beyond the page: no updates, no telemetry, no
    // suggestions; sound waits for a click or key, as in Chromium.
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'media.autoplay.default': 1,
    },
  });
  return {
    async newContext({ viewport = defaultViewport } = {}) {
      return firefoxContext(await browser.createBrowserContext(), viewport);
    },
    close: () => browser.close(),
  };
}

function firefoxContext(context, viewport) {
  return {
    async newPage() {
      const page = await context.newPage();
      await page.setViewport(viewport);
      return firefoxPage(page);
    },
    close: () => context.close(),
  };
}

// puppeteer passes a page function's arguments one by one, playwright one.
const given = (argument) => (argument === undefined ? [] : [argument]);

// Playwright's names of keys that puppeteer's WebDriver BiDi keyboard knows
// only by the character they type.
const typedKeys = { Space: ' ' };

function firefoxKeyboard(keyboard) {
  const key = (name) => typedKeys[name] || name;
  return {
    down: (name) => keyboard.down(key(name)),
    up: (name) => keyboard.up(key(name)),
    press: (name) => keyboard.press(key(name)),
  };
}

// The part of playwright's Page that the tests use, on a puppeteer page.
function firefoxPage(page) {
  const element = async (selector) => {
    const found = await page.$(selector);
    if (!found) throw new Error(`no ${selector} on the page`);
    return found;
  };
  return {
    on(event, listener) {
      page.on(event, listener);
    },
    addInitScript: (script, argument) => page.evaluateOnNewDocument(script, ...given(argument)),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    url: () => page.url(),
    evaluate: (script, argument) => page.evaluate(script, ...given(argument)),
    waitForFunction: (script, argument, { timeout = 30000, polling = 'raf' } = {}) =>
      page.waitForFunction(script, { timeout, polling }, ...given(argument)),
    click: async (selector) => (await element(selector)).click(),
    keyboard: firefoxKeyboard(page.keyboard),
    screenshot: (options) => page.screenshot(options),
    locator: (selector) => ({
      screenshot: async (options) => {
        const png = await (await element(selector)).screenshot(options);
        return Buffer.from(png);
      },
      boundingBox: async () => (await element(selector)).boundingBox(),
      isVisible: async () => (await element(selector)).isVisible(),
    }),
    close: () => page.close(),
  };
}
