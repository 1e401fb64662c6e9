// The two browsers that the page tests run in, behind the few calls that the tests use: Debian's
// Chromium driven by playwright-core, and Debian's Firefox ESR driven by puppeteer-core over
// WebDriver BiDi. Each is found on PATH or named by $CHROMIUM or $FIREFOX, starts with a fresh
// profile in a scratch folder of its own, and is kept off the network: only 127.0.0.1 is asked.
// `launch(engine)` gives {name, open(address, options), requests, close()}; a tab of open() has
// the calls listed with Tab below, the same in both browsers.
import {mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, watch} from 'node:fs';
import {delimiter, join} from 'node:path';
import {tmpdir} from 'node:os';
import {chromium} from 'playwright-core';
import puppeteer from 'puppeteer-core';

// A net against a page that never reaches a state, never a measure of speed: every wait is for a
// state of the page, and only a page that has stopped for good meets this.
export const SAFETY_MILLISECONDS = 240000;
// A suite's net lies past it, so that a page that has stopped is told by the wait it stopped at,
// with what the page shows, and never as a suite cancelled without a word.
export const SUITE_MILLISECONDS = SAFETY_MILLISECONDS + 60000;

const asRoot = process.getuid?.() === 0;

// The first of NAMES on PATH, or the program that the environment's VARIABLE names.
function program(variable, names) {
  if (process.env[variable]) return process.env[variable];
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      const path = join(folder, name);
      try {
        if (statSync(path).isFile()) return path;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error(`no ${names[0]} on PATH: install it, or name it in $${variable}`);
}

// Whether URL goes to the test's own servers.
export const local = (url) => /^http:\/\/127\.0\.0\.1:\d+\//.test(url) ||
  url.startsWith('data:') || url.startsWith('blob:');

// Chromium's switches for a closed network: no first-run work, no background requests, no
// component or sync service, no QUIC, no GPU. Playwright gives it a fresh --user-data-dir.
const CHROMIUM_SWITCHES = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Firefox's preferences for a closed network, beside those that puppeteer sets for testing:
// every address but 127.0.0.1 goes to a proxy on a closed port, with no way round it; no
// connectivity checks, DNS over HTTPS, prefetching, telemetry, updates, studies or experiments.
// Downloads go to the scratch folder without a question, the page may use the clipboard as the
// tests do, and touch events exist, as on a phone.
function firefoxPreferences(scheme, downloads) {
  return {
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': 9,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': 9,
    'network.proxy.share_proxy_settings': true,
    'network.proxy.no_proxies_on': '127.0.0.1',
    'network.proxy.allow_hijacking_localhost': false,
    'network.proxy.failover_direct': false,
    'network.trr.mode': 5,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'network.predictor.enabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'browser.safebrowsing.provider.mozilla.updateURL': '',
    'browser.region.update.enabled': false,
    'browser.ping-centre.telemetry': false,
    'toolkit.telemetry.enabled': false,
    'toolkit.telemetry.unified': false,
    'toolkit.telemetry.server': '',
    'app.update.auto': false,
    'app.normandy.enabled': false,
    'messaging-system.rsexperimentloader.enabled': false,
    'extensions.blocklist.enabled': false,
    'media.gmp-gmpopenh264.enabled': false,
    'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1,
    'browser.download.folderList': 2,
    'browser.download.dir': downloads,
    'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false,
    'browser.download.alwaysOpenPanel': false,
    'browser.download.start_downloads_in_tmp_dir': false,
    'dom.events.testing.asyncClipboard': true,
    'dom.w3c_touch_events.enabled': 1,
  };
}

// Waits for CHECK() to hold, looking again whenever something in FOLDER changes: a wait for a
// state of the file system, never for a time.
function untilIn(folder, check, what) {
  return new Promise((done, failed) => {
    const watcher = watch(folder);
    const safety = setTimeout(() => finish(new Error(`never came: ${what}`)), SAFETY_MILLISECONDS);
    const finish = (failure) => {
      clearTimeout(safety);
      watcher.close();
      if (failure) failed(failure); else done();
    };
    const look = () => {
      try {
        if (check()) finish();
      } catch (failure) {
        finish(failure);
      }
    };
    watcher.on('change', look);
    watcher.on('error', finish);
    look();
  });
}

// A key or a chord as playwright names it ('Enter', 'a', '+', 'Space', 'Control+D', 'Shift+Tab'),
// in puppeteer's names: the keys held down, and the key pressed.
function chord(keys) {
  const parts = keys.length === 1 ? [keys] : keys.split('+');
  const key = parts[parts.length - 1];
  return {held: parts.slice(0, -1), key: key === 'Space' ? ' ' : key};
}

// One tab of either browser. Selectors are CSS; functions run in the page with one argument.
class Tab {
  constructor(engine, page, close) {
    this.engine = engine;   // 'chromium' or 'firefox'
    this.page = page;       // the driver's own page, for what only one driver has
    this.failures = [];     // the messages of the page's uncaught errors
    this.closing = close;
    page.on('pageerror', (error) => this.failures.push(error.message ?? String(error)));
  }

  // Loads ADDRESS, or the same page again, and waits for the new document's load event.
  goto(address) {
    return this.page.goto(address);
  }

  reload() {
    return this.page.reload();
  }

  evaluate(action, argument) {
    return this.page.evaluate(action, argument);
  }

  // Waits for CHECK(ARGUMENT) to be true in the page, looking again at every animation frame.
  // One that never comes is told with the page's address and what its status line says.
  async until(check, argument) {
    try {
      if (this.engine === 'chromium') {
        await this.page.waitForFunction(check, argument, {timeout: SAFETY_MILLISECONDS});
      } else {
        await this.page.waitForFunction(check, {timeout: SAFETY_MILLISECONDS, polling: 'raf'},
          argument);
      }
    } catch (failure) {
      const where = await this.page.evaluate(() => `${location.href} (${document.readyState}): ` +
        Array.from(document.querySelectorAll('.status, #tick, #where, #problems'),
          (shown) => shown.textContent.trim()).filter((text) => text !== '').join('; '))
        .catch(() => '?');
      throw new Error(`${failure.message}: waiting for ${check} at ${where}`, {cause: failure});
    }
  }

  // Waits for an element of SELECTOR to be there.
  present(selector) {
    return this.until((s) => document.querySelector(s) !== null, selector);
  }

  // A click in the middle of the element, as a mouse makes it.
  async click(selector) {
    await this.present(selector);
    await this.page.click(selector);
  }

  focus(selector) {
    return this.page.focus(selector);
  }

  // Presses KEYS ('Enter', 'Control+D'), with the keys before the last held down.
  async press(keys) {
    if (this.engine === 'chromium') {
      await this.page.keyboard.press(keys);
      return;
    }
    const {held, key} = chord(keys);
    for (const down of held) await this.page.keyboard.down(down);
    await this.page.keyboard.press(key);
    for (const up of held.reverse()) await this.page.keyboard.up(up);
  }

  // Types TEXT a key at a time.
  type(text) {
    return this.page.keyboard.type(text);
  }

  // Puts VALUE into the field of SELECTOR as typing or a slider's move would: its value set,
  // then an input and a change event.
  async fill(selector, value) {
    await this.present(selector);
    await this.evaluate(([s, v]) => {
      const field = document.querySelector(s);
      if (field.disabled) throw new Error(`${s} is disabled`);
      field.focus();
      field.value = v;
      field.dispatchEvent(new Event('input', {bubbles: true}));
      field.dispatchEvent(new Event('change', {bubbles: true}));
    }, [selector, String(value)]);
  }

  // Sets the checkbox of SELECTOR to ON by clicking it, as a person would.
  async check(selector, on = true) {
    if (await this.checked(selector) !== on) await this.click(selector);
    if (await this.checked(selector) !== on) throw new Error(`${selector} did not change`);
  }

  checked(selector) {
    return this.evaluate((s) => document.querySelector(s).checked, selector);
  }

  // Chooses VALUE in the <select> of SELECTOR.
  async select(selector, value) {
    await this.present(selector);
    if (this.engine === 'chromium') {
      await this.page.selectOption(selector, value);
    } else {
      await this.page.select(selector, value);
    }
  }

  text(selector) {
    return this.evaluate((s) => document.querySelector(s).textContent, selector);
  }

  attribute(selector, name) {
    return this.evaluate(([s, n]) => document.querySelector(s).getAttribute(n), [selector, name]);
  }

  count(selector) {
    return this.evaluate((s) => document.querySelectorAll(s).length, selector);
  }

  // The element's box in the viewport, in CSS pixels.
  box(selector) {
    return this.evaluate((s) => {
      const {x, y, width, height, right, bottom} = document.querySelector(s).getBoundingClientRect();
      return {x, y, width, height, right, bottom};
    }, selector);
  }

  // The id of the control that the <label> with the words LABEL names.
  labelled(label) {
    return this.evaluate((words) => {
      const found = Array.from(document.querySelectorAll('label')).filter((element) =>
        element.textContent.trim() === words && element.control !== null);
      if (found.length !== 1) throw new Error(`${found.length} controls labelled '${words}'`);
      return found[0].control.id;
    }, label);
  }

  // A PNG of the element as it is drawn.
  async screenshot(selector) {
    await this.present(selector);
    if (this.engine === 'chromium') return this.page.locator(selector).screenshot();
    const element = await this.page.$(selector);
    return Buffer.from(await element.screenshot({type: 'png'}));
  }

  // Runs the script file PATH in the page, as a <script> of its own would.
  addScript(path) {
    return this.evaluate((source) => { (0, eval)(source); }, readFileSync(path, 'utf8'));
  }

  // The accessibility tree under SELECTOR as YAML, or null where the driver cannot read it
  // (WebDriver BiDi has no command for the tree).
  accessibilityTree(selector) {
    return this.engine === 'chromium' ? this.page.locator(selector).ariaSnapshot() : null;
  }

  // Clicks the link of SELECTOR and gives the bytes of the file that the browser saves.
  async download(selector) {
    if (this.engine === 'chromium') {
      const [saved] = await Promise.all([this.page.waitForEvent('download'), this.click(selector)]);
      return readFileSync(await saved.path());
    }
    // Firefox saves into the context's own folder under the link's name, writing NAME.part
    // first; the file is whole once NAME is there and its .part has gone.
    const name = await this.attribute(selector, 'download');
    for (const file of readdirSync(this.downloads)) rmSync(join(this.downloads, file));
    const whole = () => {
      const files = readdirSync(this.downloads);
      return files.includes(name) && !files.some((file) => file.endsWith('.part'));
    };
    await Promise.all([untilIn(this.downloads, whole, `the download ${name}`), this.click(selector)]);
    return readFileSync(join(this.downloads, name));
  }

  close() {
    return this.closing();
  }
}

// Chromium through playwright-core: one context a tab, with its viewport, scheme, touch, clock,
// clipboard and a script of the test's run before the page's own (init), the requests noted and
// every one that would leave 127.0.0.1 refused.
async function launchChromium() {
  const browser = await chromium.launch({
    executablePath: program('CHROMIUM', ['chromium', 'chromium-browser']),
    headless: true,
    chromiumSandbox: !asRoot,
    args: CHROMIUM_SWITCHES,
  });
  const requests = [];
  return {
    name: 'chromium',
    requests,
    async open(address, options = {}) {
      const context = await browser.newContext({
        viewport: {width: options.width ?? 1000, height: options.height ?? 800},
        hasTouch: options.touch ?? false,
        colorScheme: options.scheme ?? 'light',
        acceptDownloads: true,
      });
      context.on('request', (request) => requests.push(request.url()));
      await context.route((url) => url.hostname !== '127.0.0.1', (route) => route.abort());
      if (options.clipboard) await context.grantPermissions(['clipboard-read', 'clipboard-write']);
      if (options.clock !== undefined) {
        await context.addInitScript((now) => { Date.now = () => now; }, options.clock);
      }
      if (options.init !== undefined) await context.addInitScript(options.init);
      const tab = new Tab('chromium', await context.newPage(), () => context.close());
      await tab.goto(address);
      return tab;
    },
    close: () => browser.close(),
  };
}

// Firefox through puppeteer-core over WebDriver BiDi: one browser for each colour scheme (a
// preference of the profile, which no command of BiDi changes), started when first asked for,
// each with a fresh profile that puppeteer makes and removes, and one user context a tab.
async function launchFirefox() {
  const executablePath = program('FIREFOX', ['firefox-esr', 'firefox']);
  const scratch = mkdtempSync(join(tmpdir(), 'sortlab-firefox-'));
  const browsers = {};
  const requests = [];
  const browserFor = (scheme) => {
    browsers[scheme] ??= (async () => {
      const folder = join(scratch, scheme);
      const downloads = join(folder, 'downloads');
      mkdirSync(downloads, {recursive: true});
      const browser = await puppeteer.launch({
        browser: 'firefox',
        protocol: 'webDriverBiDi',
        executablePath,
        headless: true,
        protocolTimeout: 2 * SAFETY_MILLISECONDS,
        extraPrefsFirefox: firefoxPreferences(scheme, downloads),
      });
      return {browser, downloads};
    })();
    return browsers[scheme];
  };
  await browserFor('light');
  return {
    name: 'firefox',
    requests,
    async open(address, options = {}) {
      const {browser, downloads} = await browserFor(options.scheme ?? 'light');
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.on('request', (request) => requests.push(request.url()));
      await page.setViewport({width: options.width ?? 1000, height: options.height ?? 800,
        hasTouch: options.touch ?? false});
      if (options.clock !== undefined) {
        await page.evaluateOnNewDocument((now) => { Date.now = () => now; }, options.clock);
      }
      if (options.init !== undefined) await page.evaluateOnNewDocument(options.init);
      const tab = new Tab('firefox', page, () => context.close());
      tab.downloads = downloads;
      await tab.goto(address);
      return tab;
    },
    async close() {
      for (const started of Object.values(browsers)) await (await started).browser.close();
      rmSync(scratch, {recursive: true, force: true});
    },
  };
}

export function launch(engine) {
  if (engine === 'chromium') return launchChromium();
  if (engine === 'firefox') return launchFirefox();
  throw new Error(`no engine ${engine}`);
}
