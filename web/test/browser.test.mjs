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
import {createRequire} from 'node:module';
import {serve} from '../server.mjs';
import {inked} from './png.mjs';

const repo = resolve(fileURLToPath(new URL('../..', import.meta.url)));
const site = resolve(process.env.SORTLAB_SITE ?? join(repo, 'build-web', 'site'));
const native = resolve(process.env.SORTLAB_NATIVE_TRANSCRIPTS ??
  join(repo, 'build', 'transcripts', 'native'));
const shots = process.env.SORTLAB_SCREENSHOTS;
const scripts = join(repo, 'tests', 'transcripts');
const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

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

// The array of a native trace's CSV at STEP: START with the writes of the events up to STEP.
function arrayOfCsv(csv, start, step) {
  const values = [0, ...start];
  for (const row of csv.split('\n').slice(1, step + 1)) {
    const writes = row.split(',')[4];
    for (const write of writes === '' ? [] : writes.split(' ')) {
      const [at, value] = write.split('=').map(Number);
      values[at] = value;
    }
  }
  return values.slice(1);
}

// The 32-bit Mersenne Twister (MT19937) as the C++ standard defines it, and the random fill's
// rule on it: each value the upper half of the draw times 200.
function mt19937(seed) {
  const state = new Uint32Array(624);
  state[0] = seed >>> 0;
  for (let k = 1; k < 624; k++) {
    const x = state[k - 1] ^ (state[k - 1] >>> 30);
    state[k] = (Math.imul(1812433253, x) + k) >>> 0;
  }
  let at = 624;
  return () => {
    if (at === 624) {
      for (let k = 0; k < 624; k++) {
        const y = (state[k] & 0x80000000) | (state[(k + 1) % 624] & 0x7fffffff);
        state[k] = state[(k + 397) % 624] ^ (y >>> 1) ^ ((y & 1) ? 0x9908b0df : 0);
      }
      at = 0;
    }
    let y = state[at++];
    y ^= y >>> 11;
    y ^= (y << 7) & 0x9d2c5680;
    y ^= (y << 15) & 0xefc60000;
    y ^= y >>> 18;
    return y >>> 0;
  };
}
// The K-th array of 200 values of SEED: the K-th block of 200 draws.
const randomFill = (seed, k = 1) => {
  const draw = mt19937(seed);
  for (let skipped = 0; skipped < 200 * (k - 1); skipped++) draw();
  return Array.from({length: 200}, () => Math.floor(draw() * 200 / 4294967296));
};

// The WCAG 2.1 A and AA rules of axe-core on the page as it stands; their violations.
async function violations(page) {
  await page.addScriptTag({path: axe});
  return page.evaluate(async () => {
    const found = await window.axe.run(document, {runOnly: ['wcag2a', 'wcag2aa', 'wcag21a',
      'wcag21aa']});
    return found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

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

  test('the results: a caption, a scroll region the keyboard reaches, a link, the plot saved', async () => {
    const page = await open(base(isolated) + 'compare.html?random=40&seed=1&csv');
    await ended(page);
    assert.equal(await page.getAttribute('#share', 'href'), 'compare.html?random=40&seed=1&csv');
    assert.match(await page.textContent('#result caption'), /moves M and the comparisons C/);
    assert.equal(await page.getAttribute('#result', 'tabindex'), '0');
    assert.equal(await page.locator('#loading').count(), 0);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#savesvg')]);
    const saved = readFileSync(await download.path(), 'utf8');
    assert.match(saved, /<svg[\s>]/);
    assert.match(await page.getAttribute('#plot img', 'alt'), /against the size of the array/);
    await page.context().close();
  });

  test('on a phone the table and the plot scroll in boxes that Tab reaches', async () => {
    const context = await browser.newContext({viewport: {width: 360, height: 740}});
    context.on('request', (request) => requests.push(request.url()));
    const page = await context.newPage();
    await page.goto(base(isolated) + 'compare.html?random=40&seed=1&csv');
    await page.waitForSelector('#plot img');
    await page.waitForFunction(() => document.querySelector('#plot img').complete);
    const boxes = await page.evaluate(() => ['result', 'plot'].map((id) => {
      const box = document.getElementById(id);
      return {id, scrolls: box.scrollWidth > box.clientWidth, tab: box.tabIndex,
        right: box.getBoundingClientRect().right};
    }).concat({id: 'page', right: document.documentElement.scrollWidth}));
    for (const box of boxes) assert.ok(box.right <= 360, `${box.id} ends at ${box.right}`);
    for (const box of boxes.slice(0, 2)) {
      assert.ok(box.scrolls && box.tab === 0, `${box.id}: ${JSON.stringify(box)}`);
    }
    await context.close();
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

describe('the trace and race pages', {timeout: 300000, skip: !existsSync(join(site, 'trace.html')) &&
    'this build has no sortlab-trace'}, () => {
  test('autoplay moves the player on by itself, and the page follows it', async () => {
    const page = await open(base(isolated) + 'trace.html?method=shell&input=descending');
    await page.waitForFunction(() => window.sortlab.waiting() === 'raw');
    await page.click('#screen');
    for (const key of ['a', '+', '+', '+']) await page.keyboard.press(key);
    await page.waitForFunction(() => window.sortlabTrace.step() >= 5);
    assert.match(await screenOf(page), /^Playing, a step every 10 ms/m);
    await page.waitForFunction(() => /[?&]step=([5-9]|\d\d)/.test(location.search));
    await page.keyboard.press('a');  // stops it
    await page.waitForFunction(() => !/^Playing/m.test(window.sortlab.screen()));
    assert.deepEqual(page.failures, []);
    await page.context().close();
  });

  test('an address opens its step, and the bars are the array of the native trace there', async () => {
    const page = await open(base(isolated) +
      'trace.html?method=heap&input=random&seed=2026&array=3&step=50');
    await page.waitForFunction(() => window.sortlabTrace.step() === 50 &&
      /^Step 50 of \d+/m.test(window.sortlab.screen()));
    const csv = nativeOut('trace heap_--input_random_--seed_2026_--array_3_--csv');
    const start = randomFill(2026, 3);
    // Each bar's height is its value times the plot's 200 units over the largest value.
    const heights = async () => page.evaluate((most) => Array.from(
      document.querySelectorAll('#bars rect.bar'), (bar) =>
        Math.round(Number(bar.getAttribute('height')) * most / 200)), Math.max(...start));
    assert.deepEqual(await heights(), arrayOfCsv(csv, start, 50));
    assert.notDeepEqual(arrayOfCsv(csv, start, 50), start);
    const total = csv.trim().split('\n').length - 1;
    assert.equal(await page.textContent('#where'), `Step 50 of ${total}`);
    assert.equal(await page.locator('#code li.now').count(), 1);
    // The player moves on, and the address and the bars with it.
    await page.click('#screen');
    await page.keyboard.press('e');
    await page.waitForFunction((t) => window.sortlabTrace.step() === t, total);
    assert.match(await page.evaluate(() => location.search), new RegExp(`step=${total}$`));
    assert.deepEqual(await heights(), arrayOfCsv(csv, start, total));
    assert.deepEqual(await heights(), [...start].sort((a, b) => a - b));
    // The slider asks the player for its step.
    await page.locator('#step').fill('7');
    await page.waitForFunction(() => /^Step 7 of/m.test(window.sortlab.screen()));
    assert.deepEqual(await heights(), arrayOfCsv(csv, start, 7));
    assert.deepEqual(page.failures, []);
    await page.context().close();
  });

  test('a fixed kind in an address runs though the seed fields are filled', async () => {
    // A fixed kind takes no seed: the page must not hand the program one it refuses.
    const page = await open(base(isolated) +
      'trace.html?method=shell&input=descending&seed=7&array=2&step=3');
    await page.waitForFunction(() => window.sortlabTrace.step() === 3 &&
      /^Step 3 of \d+/m.test(window.sortlab.screen()));
    const csv = nativeOut('trace shell_--input_descending_--csv');
    const total = csv.trim().split('\n').length - 1;
    assert.equal(await page.textContent('#where'), `Step 3 of ${total}`);
    assert.deepEqual(page.failures, []);
    await page.context().close();
  });

  test('the sentence and the code line of a step say what the native trace says', async () => {
    const text = nativeOut('trace hoare_--input_descending_--text').split('\n');
    const pivot = /pivot (\d+)$/.exec(text[1])[1];
    const page = await open(base(isolated) + 'trace.html?method=hoare&input=descending&step=1');
    await page.waitForFunction(() => window.sortlabTrace.step() === 1 &&
      /^Step 1 of/m.test(window.sortlab.screen()));
    assert.equal(await page.textContent('#say'),
      `Partition A[1]..A[200] around the pivot ${pivot}, the value in the middle.`);
    assert.match(await page.textContent('#code li.now'), /^partition A\[L\.\.R\]/);
    const pivotLine = await page.evaluate(() => Number(document.querySelector('#bars .pivot').getAttribute('y1')));
    assert.equal(Math.round(200 - pivotLine), Number(pivot));  // 200 units for the largest, 200
    await page.context().close();
  });

  test('the fields offer the program\'s methods and kinds, and values of one\'s own', async () => {
    const page = await open(base(isolated) + 'trace.html');
    await page.waitForFunction(() => window.sortlab.waiting() === 'raw');
    const options = (id) => page.$$eval(`#${id} option`, (all) => all.map((o) => o.value));
    assert.deepEqual(await options('method'), ['shell', 'heap', 'hoare']);
    assert.ok((await options('input')).includes('descending'));
    // The last kind, which the help lists on the item's second line.
    assert.ok((await options('input')).includes('few'));
    await page.click('#own summary');
    await page.fill('#values', Array.from({length: 200}, (_, k) => (k * 37) % 101).join(' '));
    await page.selectOption('#method', 'hoare');
    await page.waitForFunction(() => window.sortlab.screen().includes('the values of'));
    const bars = await page.evaluate(() => Array.from(document.querySelectorAll('#bars rect.bar'),
      (bar) => Number(bar.dataset.value)));
    assert.deepEqual(bars, Array.from({length: 200}, (_, k) => (k * 37) % 101));
    await page.fill('#values', '1 2 3');
    await page.click('#go');
    await page.waitForSelector('#problems:not([hidden])');
    assert.match(await page.textContent('#problems'), /values/);
    await page.context().close();
  });

  test('the race ends with the native counter line of each method, keys working at once', async () => {
    const page = await open(base(isolated) + 'race.html?input=random&seed=2026&array=3');
    await page.waitForFunction(() => window.sortlabRace.last() !== null);
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction(() => window.sortlabRace.tick() === 1);
    for (const key of ['a', '+', '+', '+']) await page.keyboard.press(key);
    await page.waitForFunction(() => window.sortlabRace.tick() >= 10);
    await page.keyboard.press('a');
    assert.match(await page.textContent('#playing'), /^$/);
    await page.keyboard.press('e');
    await page.waitForFunction(() => window.sortlabRace.tick() === window.sortlabRace.last());
    const counters = ['shell', 'heap', 'hoare'].map((method) => nativeOut(
      `trace ${method}_--input_random_--seed_2026_--array_3_--text`).trim().split('\n').pop());
    assert.deepEqual(await page.evaluate(() => window.sortlabRace.counters()), counters);
    assert.match(await page.evaluate(() => location.search), /^\?input=random&seed=2026&array=3&tick=\d+$/);
    assert.deepEqual(page.failures, []);
    await page.context().close();
  });

  test('on a phone the trace page stacks and cuts nothing off', async () => {
    const context = await browser.newContext({viewport: {width: 360, height: 740}, hasTouch: true});
    context.on('request', (request) => requests.push(request.url()));
    const page = await context.newPage();
    await page.goto(base(isolated) + 'trace.html?method=hoare&input=descending&step=3');
    await page.waitForFunction(() => window.sortlabTrace.step() === 3);
    const sizes = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      return {page: document.documentElement.scrollWidth, bars: box('bars').right,
        code: box('code').right, screen: box('screen').right,
        scrolls: document.getElementById('screen').scrollWidth > document.getElementById('screen').clientWidth,
        go: box('go').height};
    });
    assert.ok(sizes.page <= 360, `the page is ${sizes.page} pixels wide`);
    for (const part of ['bars', 'code', 'screen']) assert.ok(sizes[part] <= 360, `${part} ends at ${sizes[part]}`);
    assert.ok(sizes.scrolls, 'the terminal does not scroll');
    assert.ok(sizes.go >= 44, `the button is ${sizes.go} pixels high`);
    // A swipe to the left across the bars is one step on.
    await page.evaluate(() => {
      const bars = document.getElementById('bars');
      const touch = (x) => [new Touch({identifier: 1, target: bars, clientX: x, clientY: 300})];
      bars.dispatchEvent(new TouchEvent('touchstart', {changedTouches: touch(250), touches: touch(250)}));
      bars.dispatchEvent(new TouchEvent('touchend', {changedTouches: touch(120)}));
    });
    await page.waitForFunction(() => window.sortlabTrace.step() === 4 &&
      /^Step 4 of/m.test(window.sortlab.screen()));
    await context.close();
  });
});

// The option that counts K and W too, on both pages: the figures the native program's for the
// same arguments, the address keeping it, the words naming K and W, the pages still accessible.
describe('the full counts', {timeout: 300000}, () => {
  const label = 'Count every comparison and store (K, W)';

  test('the comparison page\'s checkbox passes --full-counts, and the address keeps it', async () => {
    const page = await open(base(isolated) + 'compare.html');
    const box = page.getByLabel(label);
    await box.waitFor();
    assert.equal(await box.getAttribute('type'), 'checkbox');
    assert.equal(await box.isChecked(), false);
    await page.fill('#field-random', '40');
    await page.fill('#field-seed', '1');
    await page.check('#field-csv');
    // The keyboard reaches it from the field before, and Space sets it.
    await page.focus('#field-csv');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'field-full-counts');
    await page.keyboard.press('Space');
    assert.equal(await box.isChecked(), true);
    const target = await page.locator('label:has(#field-full-counts)').boundingBox();
    assert.ok(target.height >= 44, `the label is ${target.height} pixels high`);
    assert.equal(await page.getAttribute('#share', 'href'),
      'compare.html?random=40&seed=1&csv&full-counts');
    await page.click('#go');
    await ended(page);
    assert.equal(await page.evaluate(() => window.sortlab.output()),
      nativeOut('compare --csv_--random_40_--seed_1_--full-counts'));
    // K and W after C, in the CSV's header row and the table's.
    const head = await page.$$eval('#result tr:first-child th', (cells) => cells.map((c) => c.textContent));
    assert.deepEqual(head.slice(head.indexOf('C_max') + 1),
      ['K_mean', 'K_min', 'K_max', 'W_mean', 'W_min', 'W_max']);
    assert.match(await page.textContent('#result caption'),
      /^The moves M, the comparisons C, every comparison of two values K and every store into the array W of each method/);
    await page.context().close();
  });

  test('an address with the full counts gives the native table, and the plot names K and W', async () => {
    const name = 'compare --sizes_10,50_--random_40_--seed_1_--full-counts_--svg_compare_growth_full.svg';
    const page = await open(base(isolated) + 'compare.html?sizes=10,50&random=40&seed=1&full-counts');
    await ended(page);
    assert.equal(await page.evaluate(() => window.sortlab.output()), nativeOut(name));
    assert.match(await page.textContent('#result pre'), /^K beside ceil\(log2 n!\) = \d+/m);
    assert.equal(await page.isChecked('#field-full-counts'), true);
    assert.equal(await page.getAttribute('#share', 'href'),
      'compare.html?sizes=10%2C50&random=40&seed=1&full-counts');
    const alt = await page.getAttribute('#plot img', 'alt');
    assert.match(alt, /the comparisons C, every comparison of two values K and every store into the array W/);
    assert.match(alt, /K beside its bounds ceil\(log2 n!\) and n log2 n/);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#savesvg')]);
    assert.equal(readFileSync(await download.path(), 'latin1'),
      readFileSync(join(native, 'compare_growth_full.svg'), 'latin1'));
    await page.context().close();
  });

  // The native full trace of METHOD on the third random array of 2026, as CSV.
  const fullCsv = (method) =>
    nativeOut(`trace ${method}_--input_random_--seed_2026_--array_3_--full-counts_--csv`);
  const counterOf = (row) => `M = ${row[5].padStart(6)} C = ${row[6].padStart(6)} ` +
    `K = ${row[7].padStart(6)} W = ${row[8].padStart(6)}`;

  // Each method with the value it holds aside, and the line of its code that asks the comparison.
  const cases = [
    ['hoare', 'the pivot', /^ {2}while A\[J\] > x/],
    ['heap', 'the sifted value', /^ {2}if v ≥ the child/],
    ['shell', null, /^ {2}compare A\[i\] with A\[i\+D\]/],
  ];
  for (const [method, held, line] of cases) {
    test(`the trace page shows the comparisons of ${method} as steps, with K and W`, async () => {
      const csv = fullCsv(method);
      const rows = csv.trim().split('\n').map((line) => line.split(','));
      assert.deepEqual(rows[0], ['step', 'event', 'i', 'j', 'writes', 'M', 'C', 'K', 'W', 'first',
        'second', 'less']);
      // The first comparison with a value held aside, or the first of all for the Shell method.
      const step = rows.findIndex((row) => row[1] === 'compare' && (held === null || row[2] === ''));
      const row = rows[step];
      const total = rows.length - 1;
      const page = await open(base(isolated) +
        `trace.html?method=${method}&input=random&seed=2026&array=3&full-counts&step=${step}`);
      await page.waitForFunction((n) => window.sortlabTrace.step() === n &&
        new RegExp(`^Step ${n} of`, 'm').test(window.sortlab.screen()), step);
      assert.equal(await page.isChecked('#full'), true);
      assert.equal(await page.textContent('#where'), `Step ${step} of ${total}`);
      // The values compared are those of the array there, and the answer is theirs.
      const values = [0, ...arrayOfCsv(csv, randomFill(2026, 3), step)];
      const [i, j, first, second] = [2, 3, 9, 10].map((k) => Number(row[k]));
      if (i > 0) assert.equal(values[i], first);
      assert.equal(values[j], second);
      assert.equal(row[11], first < second ? '1' : '0');
      const side = (at, value) => (at > 0 ? `A[${at}] = ${value}` : `${held} ${value}`);
      assert.equal(await page.textContent('#say'), `Compared ${side(i, first)} with ` +
        `${side(j, second)}: ${first < second ? 'less' : 'not less'} (K + 1).`);
      const marked = await page.$$eval('#bars rect.bar.at', (bars) => bars.length);
      assert.equal(marked, [i, j].filter((at) => at > 0).length);
      assert.equal(await page.locator('#code li.now').count(), 1);
      assert.match(await page.textContent('#code li.now'), line);
      // The terminal and its mirror show K and W beside M and C.
      const mirror = () => page.textContent('#mirror');
      assert.ok((await mirror()).includes(counterOf(row)), await mirror());
      assert.match(await page.evaluate(() => location.search), new RegExp(`&full-counts&step=${step}$`));
      await page.click('#screen');
      await page.keyboard.press('e');
      await page.waitForFunction((t) => window.sortlabTrace.step() === t, total);
      const last = nativeOut(`trace ${method}_--input_random_--seed_2026_--array_3_--full-counts_--text`)
        .trim().split('\n').pop();
      assert.equal(counterOf(rows[total]), last);
      await page.waitForFunction((line) => document.getElementById('mirror').textContent.includes(line), last);
      assert.deepEqual(page.failures, []);
      await page.context().close();
    });
  }

  test('the trace page\'s checkbox traces again with the full counts, and without them', async () => {
    const page = await open(base(isolated) + 'trace.html?method=shell&input=descending');
    await page.waitForFunction(() => window.sortlab.waiting() === 'raw');
    const plain = nativeOut('trace shell_--input_descending_--csv').trim().split('\n').length - 1;
    assert.equal(await page.evaluate(() => window.sortlabTrace.total()), plain);
    assert.doesNotMatch(await screenOf(page), /K = /);
    const box = page.getByLabel(label);
    const target = await page.locator('label:has(#full)').boundingBox();
    assert.ok(target.height >= 44, `the label is ${target.height} pixels high`);
    await box.focus();
    await page.keyboard.press('Space');
    await page.waitForFunction(() => /^M = +0 C = +0 K = +0 W = +0/m.test(window.sortlab.screen()));
    // Every comparison is one step more: as many as K of the descending array of 200 that
    // sortlab-compare counts for the Shell method.
    const shell = nativeOut('compare --csv_--random_40_--seed_1_--full-counts').split('\n')
      .map((line) => line.split(',')).find((cells) => cells[0] === 'descending' && cells[2] === 'shell');
    await page.waitForFunction((n) => window.sortlabTrace.total() === n, plain + Number(shell[11]));
    await page.waitForFunction(() => /&full-counts&step=0$/.test(location.search));
    await box.uncheck();
    await page.waitForFunction((n) => window.sortlabTrace.total() === n &&
      !/K = /.test(window.sortlab.screen()), plain);
    assert.match(await page.evaluate(() => location.search), /^\?method=shell&input=descending&step=0$/);
    await page.context().close();
  });
});

describe('every page for everyone', {timeout: 300000}, () => {
  test('index.html?seed=S fills the array that the random fill draws from S', async () => {
    const page = await open(base(isolated) + 'index.html?seed=2026');
    await page.waitForFunction(() => window.sortlab.waiting() === 'line');
    assert.match(await page.textContent('#seed'), /seed is 2026\./);
    assert.equal(await page.getAttribute('#repeat', 'href'), '?seed=2026');
    await page.evaluate(() => window.sortlab.feed('1\n1\n'));
    await page.waitForFunction(() => window.sortlab.screen().includes('Kontrolnaya summa'));
    const screen = await screenOf(page);
    const listed = screen.slice(screen.indexOf('Massiv a:') + 9, screen.indexOf('Serii'));
    assert.deepEqual(listed.match(/\d+/g).map(Number), randomFill(2026));
    await page.context().close();
  });

  test('Ctrl-V pastes as typing, and Ctrl-C with a selection copies', async () => {
    const page = await open(base(isolated) + 'index.html');
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.waitForFunction(() => window.sortlab.waiting() === 'line');
    await page.click('#screen');
    await page.evaluate(() => navigator.clipboard.writeText('1'));
    await page.keyboard.press('Control+V');
    await page.waitForFunction(() => window.sortlab.screen().trimEnd().endsWith('1'));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.sortlab.screen().includes('3. Ot n down to 1'));
    await page.evaluate(() => window.sortlab.selectAll());
    await page.keyboard.press('Control+C');
    await page.waitForFunction(async () =>
      (await navigator.clipboard.readText()).includes('3. Ot n down to 1'));
    assert.equal(await page.evaluate(() => window.sortlab.status()), null);
    assert.match(await page.textContent('#state'), /is running/);
    await page.context().close();
  });

  test('without a seed the clock gives one, different from visit to visit', async () => {
    const page = await open(base(isolated) + 'index.html');
    await page.waitForFunction(() => window.sortlab.waiting() === 'line');
    const seed = Number(/seed is (\d+)/.exec(await page.textContent('#seed'))[1]);
    const now = Date.now() % 4294967296;
    assert.ok(Math.abs(now - seed) < 600000 || Math.abs(now - seed) > 4294367296, `${seed} ${now}`);
    await page.context().close();
  });

  test('the screen is in the accessibility tree, and Esc then Tab leaves the terminal', async () => {
    const page = await open(base(isolated) + 'trace.html?method=heap&input=ascending&step=2');
    await page.waitForFunction(() => window.sortlabTrace.step() === 2 &&
      /Step 2 of/.test(document.getElementById('mirror').textContent));
    const tree = await page.locator('#mirror').ariaSnapshot();
    assert.match(tree, /M = +0 C = +\d+/);
    assert.match(tree, /Step 2 of \d+/);
    assert.equal(await page.getAttribute('#mirror', 'aria-live'), 'polite');
    await page.click('#screen');
    const inside = () => page.evaluate(() => document.getElementById('screen').contains(document.activeElement));
    assert.ok(await inside());
    await page.keyboard.press('Tab');
    assert.ok(await inside(), 'a Tab alone is the program\'s');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    assert.equal(await inside(), false);
    await page.click('#screen');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Shift+Tab');
    // Back to the last control before the terminal.
    assert.ok(await page.evaluate(() => {
      const screen = document.getElementById('screen');
      const before = Array.from(document.querySelectorAll(
        'a[href], button:not([hidden]), input, select, textarea, summary')).filter((element) =>
        element.compareDocumentPosition(screen) & Node.DOCUMENT_POSITION_FOLLOWING &&
        element.offsetParent !== null);
      return document.activeElement === before[before.length - 1];
    }));
    await page.context().close();
  });

  // The contrast ratio of two colours as WCAG 2.1 defines it, from their computed rgb().
  const luminance = (rgb) => {
    const [r, g, b] = rgb.match(/\d+(\.\d+)?/g).slice(0, 3).map((c) => {
      const s = Number(c) / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (one, two) => {
    const [high, low] = [luminance(one), luminance(two)].sort((a, b) => b - a);
    return (high + 0.05) / (low + 0.05);
  };

  for (const scheme of ['light', 'dark']) {
    test(`the marks and lines of the bars stand out 3:1 in the ${scheme} scheme`, async () => {
      const page = await open(base(isolated) + 'trace.html?method=hoare&input=random&step=40');
      await page.emulateMedia({colorScheme: scheme});
      await page.waitForFunction(() => window.sortlabTrace.step() === 40);
      const colours = await page.evaluate(() => {
        const svg = document.getElementById('bars');
        const style = (selector, property) => {
          const found = svg.querySelector(selector);
          return found === null ? null : getComputedStyle(found)[property];
        };
        return {ground: getComputedStyle(svg).backgroundColor, stretch: style('.stretch', 'fill'),
          bar: style('rect.bar:not(.at):not(.written)', 'fill'), at: style('rect.bar.at', 'fill'),
          pivot: style('.pivot', 'stroke')};
      });
      for (const part of ['bar', 'at', 'pivot']) {
        assert.ok(colours[part] !== null, `no ${part} drawn`);
        for (const ground of ['ground', 'stretch']) {
          const r = ratio(colours[part], colours[ground]);
          assert.ok(r >= 3, `${part} on ${ground}: ${r.toFixed(2)}`);
        }
      }
      // A mark tells itself from a plain bar.
      assert.ok(ratio(colours.at, colours.bar) >= 1.5 || colours.at !== colours.bar);
      await page.context().close();
    });

    test(`axe-core finds nothing in the ${scheme} scheme`, async () => {
      const pages = [
        ['index.html', () => window.sortlab.waiting() === 'line'],
        ['trace.html?method=hoare&input=random&step=40', () => window.sortlabTrace.step() === 40],
        ['race.html?input=descending&tick=300', () => window.sortlabRace.last() !== null],
        ['compare.html?random=40&seed=1&csv', () => window.sortlab.status() !== null],
        // The full counts add a box, the compare steps and K and W to the pages.
        ['trace.html?method=hoare&input=random&full-counts&step=2', () => window.sortlabTrace.step() === 2],
        ['compare.html?sizes=10,50&random=40&seed=1&full-counts&csv', () => window.sortlab.status() !== null],
      ];
      for (const [address, ready] of pages) {
        const page = await open(base(isolated) + address);
        await page.emulateMedia({colorScheme: scheme});
        await page.waitForFunction(ready);
        assert.deepEqual(await violations(page), [], address);
        await page.context().close();
      }
    });
  }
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
    const page = readFileSync(join(repo, 'web', 'index.html'), 'utf8')
      .replace(/data-program="[^"]*"/, 'data-program="keys-probe"')
      .replace(/data-args="[^"]*"/, 'data-args=""').replace(/ data-seeded="[^"]*"/, '');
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
