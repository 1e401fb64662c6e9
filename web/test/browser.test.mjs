// The site in headless Chromium (Debian's /usr/bin/chromium, or $CHROMIUM), served on 127.0.0.1:
// a session typed as a person types it, every transcript script fed in and its output compared
// byte for byte with the native program's, sortlab-compare's view, the sentence about the
// missing headers, and a screenshot of each view. No request may leave 127.0.0.1.
// The native outputs are those that .ci/transcripts.sh kept from the native build, in
// $SORTLAB_NATIVE_TRANSCRIPTS (default build/transcripts/native); the site is $SORTLAB_SITE
// (default build-web/site). $SORTLAB_SCREENSHOTS, when set, is a folder for the screenshots.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync}
  from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from '../server.mjs';
import {inked} from './png.mjs';

const repo = resolve(fileURLToPath(new URL('../..', import.meta.url)));
const site = resolve(process.env.SORTLAB_SITE ?? join(repo, 'build-web', 'site'));
const native = resolve(process.env.SORTLAB_NATIVE_TRANSCRIPTS ??
  join(repo, 'build', 'transcripts', 'native'));
const shots = process.env.SORTLAB_SCREENSHOTS;
const scripts = join(repo, 'tests', 'transcripts');

let browser;
let isolated;   // the site with the two headers
let bare;       // the same site without them
const requests = [];
const base = (server) => `http://127.0.0.1:${server.address().port}/`;

before(async () => {
  assert.ok(existsSync(join(site, 'index.html')), `no site in ${site}: build it first`);
  assert.ok(existsSync(native), `no native transcripts in ${native}: run .ci/transcripts.sh`);
  isolated = await serve({dir: site, port: 0});
  bare = await serve({dir: site, port: 0, isolated: false});
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--disable-gpu'],
  });
});

after(async () => {
  await browser?.close();
  isolated?.close();
  bare?.close();
  // Everything the pages asked for came from the site itself.
  const away = requests.filter((url) => !/^http:\/\/127\.0\.0\.1:\d+\//.test(url) &&
    !url.startsWith('data:') && !url.startsWith('blob:'));
  assert.deepEqual(away, []);
  assert.ok(requests.length > 0);
});

// A fresh page; every request is noted, and one that would leave 127.0.0.1 is refused.
async function open(address) {
  const context = await browser.newContext({viewport: {width: 1000, height: 800},
    acceptDownloads: true});
  context.on('request', (request) => requests.push(request.url()));
  await context.route((url) => url.hostname !== '127.0.0.1', (route) => route.abort());
  const page = await context.newPage();
  const failures = [];
  page.on('pageerror', (error) => failures.push(error.message));
  await page.goto(address);
  page.failures = failures;
  return page;
}

const screenOf = (page) => page.evaluate(() => window.sortlab.screen());
const ended = (page) => page.waitForFunction(() => window.sortlab.status() !== null);
const nativeOut = (name) => readFileSync(join(native, `${name}.out`)).toString('latin1');
const nativeStatus = (name) => Number(readFileSync(join(native, `${name}.status`), 'utf8'));

// An element's screenshot shows something: more than one colour, and ink on a share of it.
async function notBlank(page, selector, name) {
  const png = await page.locator(selector).screenshot();
  if (shots) {
    mkdirSync(shots, {recursive: true});
    writeFileSync(join(shots, `${name}.png`), png);
  }
  const {share, colours} = inked(png);
  assert.ok(colours > 2 && share > 0.01, `${name}: ${colours} colours, ${share} inked`);
}

describe('the terminal page', {timeout: 300000}, () => {
  test('a typed session shows what the program shows, and the page offers a new start', async () => {
    const page = await open(base(isolated) + 'index.html');
    await page.waitForFunction(() => window.sortlab.waiting() === 'line');
    assert.match(await screenOf(page), /^4\. Exit$/m);
    await page.click('#screen');
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.sortlab.screen().includes('3. Ot n down to 1'));
    await page.keyboard.type('3');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.sortlab.screen().includes('Kontrolnaya summa'));
    const screen = await screenOf(page);
    assert.match(screen, /^Massiv a:$/m);
    assert.match(screen, /^   1   2   3   4   5   6   7   8   9  10$/m);
    assert.match(screen, /^ 191 192 193 194 195 196 197 198 199 200$/m);
    assert.match(screen, /^Serii = {8}199 Kontrolnaya summa = {6}20100$/m);
    await notBlank(page, '#screen', 'terminal');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.sortlab.screen().includes('4. Exit'));
    await page.keyboard.type('4');
    assert.equal(await page.evaluate(() => window.sortlab.status()), null);
    await page.keyboard.press('Enter');
    await ended(page);
    assert.equal(await page.evaluate(() => window.sortlab.status()), 0);
    assert.match(await page.textContent('#state'), /ended with status 0/);
    await page.click('#again');
    await page.waitForFunction(() => window.sortlab.waiting() === 'line');
    assert.equal(await page.evaluate(() => window.sortlab.status()), null);
    assert.deepEqual(page.failures, []);
  });

  // Keys typed ahead, as a person types them, against the native program's bytes for the
  // script that the keys amount to: Ctrl-U takes back the line, Ctrl-D on an empty line is the
  // end of the input, and on a line that holds something it hands that on without a line end.
  const typings = [
    [['1', 'Enter', '3', 'Backspace', '2', 'Enter', 'Control+D'], 'end_at_wait'],
    [['1', '2', 'Control+U', '2', 'Enter', 'Control+D'], 'end_at_sort_menu'],
    [['3', 'Control+D', 'Control+D'], 'end_without_line_end'],
    [['Control+D'], 'end_at_menu'],
  ];
  for (const [keys, name] of typings) {
    test(`typing ${keys.join(' ')} gives the bytes of the script ${name}`, async () => {
      const page = await open(base(isolated) + 'index.html');
      await page.waitForFunction(() => window.sortlab.waiting() === 'line');
      await page.click('#screen');
      for (const key of keys) await page.keyboard.press(key);
      await ended(page);
      assert.equal(await page.evaluate(() => window.sortlab.output()), nativeOut(name));
      assert.equal(await page.evaluate(() => window.sortlab.status()), nativeStatus(name));
      await page.context().close();
    });
  }

  test('once loaded, the views start again with the server gone', async () => {
    const own = await serve({dir: site, port: 0});
    const address = base(own);
    const page = await open(address + 'index.html');
    await page.evaluate(() => navigator.serviceWorker.ready);
    own.close();
    own.closeAllConnections();
    await page.reload();
    await page.waitForFunction(() => window.sortlab.waiting() === 'line');
    await page.evaluate(() => { window.sortlab.feed('4\n'); });
    await ended(page);
    assert.equal(await page.evaluate(() => window.sortlab.status()), 0);
    await page.goto(address + 'compare.html?random=40&seed=1&csv');
    await ended(page);
    assert.equal(await page.evaluate(() => window.sortlab.output()),
      nativeOut('compare --csv_--random_40_--seed_1'));
    await page.context().close();
  });

  test('on a phone the terminal keeps its 80 columns and scrolls sideways', async () => {
    const context = await browser.newContext({viewport: {width: 390, height: 800}});
    context.on('request', (request) => requests.push(request.url()));
    const page = await context.newPage();
    await page.goto(base(isolated) + 'index.html');
    await page.waitForFunction(() => window.sortlab.waiting() === 'line');
    const [page_, screen, shown] = await page.evaluate(() => [
      document.documentElement.scrollWidth, document.getElementById('screen').scrollWidth,
      document.getElementById('screen').clientWidth]);
    assert.ok(page_ <= 390, `the page is ${page_} pixels wide`);
    assert.ok(screen > shown, 'the terminal does not scroll');
    assert.equal(await page.evaluate(() => window.sortlab.screen().split('\n')[0]),
      '-----------------------');
    await context.close();
  });

  for (const script of readdirSync(scripts).filter((name) => name.endsWith('.txt'))) {
    const name = basename(script, '.txt');
    test(`the script ${name} gives the native program's bytes and status`, async () => {
      const page = await open(base(isolated) + 'index.html');
      await page.waitForFunction(() => window.sortlab.waiting() === 'line');
      const input = readFileSync(join(scripts, script)).toString('latin1');
      await page.evaluate((text) => { window.sortlab.feed(text); window.sortlab.end(); }, input);
      await ended(page);
      assert.equal(await page.evaluate(() => window.sortlab.output()), nativeOut(name));
      assert.equal(await page.evaluate(() => window.sortlab.status()), nativeStatus(name));
      await page.context().close();
    });
  }
});

describe('the comparison page', {timeout: 120000}, () => {
  const csv = 'compare --csv_--random_40_--seed_1';

  test('an address with fields runs at once and gives the native CSV', async () => {
    const page = await open(base(isolated) + 'compare.html?random=40&seed=1&csv');
    await ended(page);
    assert.equal(await page.evaluate(() => window.sortlab.output()), nativeOut(csv));
    assert.equal(await page.evaluate(() => window.sortlab.status()), 0);
    assert.equal(await page.locator('#result tr').count(), 13);
    await notBlank(page, '#result', 'compare');
    await page.context().close();
  });

  test('the form gives the native CSV, and the saved file holds it', async () => {
    const page = await open(base(isolated) + 'compare.html');
    await page.fill('#field-random', '40');
    await page.fill('#field-seed', '1');
    await page.check('#field-csv');
    assert.equal(await page.evaluate(() => window.sortlab.status()), null);
    await page.click('#go');
    await ended(page);
    assert.equal(await page.evaluate(() => window.sortlab.output()), nativeOut(csv));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    const saved = readFileSync(await download.path()).toString('latin1');
    assert.equal(saved, nativeOut(csv));
    await page.context().close();
  });

  test('the table, and a refused option with its status', async () => {
    for (const [address, name] of [['random=3&seed=4294967295', 'compare --random_3_--seed_4294967295'],
      ['random=0', 'compare --random_0']]) {
      const page = await open(base(isolated) + 'compare.html?' + address);
      await ended(page);
      assert.equal(await page.evaluate(() => window.sortlab.output()), nativeOut(name));
      assert.equal(await page.evaluate(() => window.sortlab.status()), nativeStatus(name));
      if (nativeStatus(name) !== 0) {
        assert.match(await page.textContent('#problems'), /--random takes a whole number/);
      }
      await page.context().close();
    }
  });

  test('a long run shows its progress and can be stopped', async () => {
    const page = await open(base(isolated) + 'compare.html?random=10000000');
    await page.waitForSelector('#progress:not([hidden])');
    assert.match(await page.textContent('#done'), /^\d+ of 10000003 arrays$/);
    await page.click('#stop');
    assert.match(await page.textContent('#state'), /stopped/);
    assert.equal(await page.evaluate(() => window.sortlab.status()), null);
    await page.context().close();
  });
});

describe('the trace page', {timeout: 60000, skip: !existsSync(join(site, 'trace.html')) &&
    'this build has no sortlab-trace'}, () => {
  test('the player takes raw keys and steps', async () => {
    const page = await open(base(isolated) + 'trace.html?method=shell');
    await page.waitForFunction(() => window.sortlab.waiting() === 'raw');
    const before = (await page.evaluate(() => window.sortlab.output())).length;
    await page.click('#screen');
    await page.keyboard.press(' ');
    await page.waitForFunction((n) => window.sortlab.output().length > n, before);
    await notBlank(page, '#screen', 'trace');
    await page.context().close();
  });
});

// The raw keys, through the player's page with a probe in the player's place: a program that
// writes back the bytes of each read (web/test/keys_probe.cpp, built beside the site).
describe('raw keys', {timeout: 60000}, () => {
  let folder;
  let probed;
  before(async () => {
    const probes = join(site, '..', 'web-probes');
    assert.ok(existsSync(join(probes, 'keys-probe.js')), `no probe in ${probes}`);
    folder = mkdtempSync(join(tmpdir(), 'sortlab-site-'));
    cpSync(site, folder, {recursive: true});
    cpSync(probes, folder, {recursive: true});
    const page = readFileSync(join(repo, 'web', 'trace.html'), 'utf8')
      .replace(/data-program="[^"]*"/, 'data-program="keys-probe"')
      .replace(/data-args="[^"]*"/, 'data-args=""');
    writeFileSync(join(folder, 'keys.html'), page);
    probed = await serve({dir: folder, port: 0});
  });
  after(() => {
    probed?.close();
    rmSync(folder, {recursive: true, force: true});
  });

  test('each key goes alone and unechoed while the program asks for raw keys', async () => {
    const page = await open(base(probed) + 'keys.html');
    await page.waitForFunction(() => window.sortlab.waiting() === 'raw');
    await page.click('#screen');
    for (const key of ['a', 'ArrowUp', 'Enter', 'Backspace', 'q']) await page.keyboard.press(key);
    await page.waitForFunction(() => window.sortlab.waiting() === 'line');
    assert.equal(await page.evaluate(() => window.sortlab.output()),
      '[97][27 91 65][13][127][113]');
    // Then the line discipline again, with its echo.
    await page.keyboard.type('xy');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('z');
    await page.keyboard.press('Enter');
    await ended(page);
    assert.equal(await page.evaluate(() => window.sortlab.output()),
      '[97][27 91 65][13][127][113]<120 122 10>');
    assert.equal(await page.evaluate(() => window.sortlab.status()), 0);
    assert.match(await screenOf(page), /^\[97\]\[27 91 65\]\[13\]\[127\]\[113\]xz$/m);
    await page.context().close();
  });
});

describe('a server without the two headers', {timeout: 60000}, () => {
  for (const view of ['index.html', 'compare.html']) {
    test(`${view} says which headers to add`, async () => {
      const page = await open(base(bare) + view);
      const text = await page.innerText('main');
      assert.match(text, /needs its server to send two headers/);
      assert.match(text, /^Cross-Origin-Opener-Policy: same-origin$/m);
      assert.match(text, /^Cross-Origin-Embedder-Policy: require-corp$/m);
      await page.context().close();
    });
  }
});
