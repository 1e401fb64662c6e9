// What the page tests share: the site and the native outputs to compare with, the servers and the
// browser of one run (session), and the tests' own computations: the random fill's MT19937, the
// array of a native trace at a step, contrast ratios, axe-core's findings, a drawing's ink.
// The native outputs are those that .ci/transcripts.sh kept from the native build, in
// $SORTLAB_NATIVE_TRANSCRIPTS (default build/transcripts/native); the site is $SORTLAB_SITE
// (default build-web/site). $SORTLAB_SCREENSHOTS, when set, is a folder for the screenshots.
import {after, before} from 'node:test';
import assert from 'node:assert/strict';
import {existsSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {createRequire} from 'node:module';
import {serve} from '../server.mjs';
import {launch, local} from './driver.mjs';
import {inked} from './png.mjs';

export const repo = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const site = resolve(process.env.SORTLAB_SITE ?? join(repo, 'build-web', 'site'));
export const native = resolve(process.env.SORTLAB_NATIVE_TRANSCRIPTS ??
  join(repo, 'build', 'transcripts', 'native'));
export const scripts = join(repo, 'tests', 'transcripts');
const shots = process.env.SORTLAB_SCREENSHOTS;
const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

export const base = (server) => `http://127.0.0.1:${server.address().port}/`;
export const nativeOut = (name) => readFileSync(join(native, `${name}.out`)).toString('latin1');
export const nativeStatus = (name) => Number(readFileSync(join(native, `${name}.status`), 'utf8'));
export const hasTrace = existsSync(join(site, 'trace.html'));
// The methods' names, in the program's order, as the native sortlab-trace describes them.
export const methodNames = () => JSON.parse(nativeOut('trace --describe')).methods.map((m) => m.name);
// NAMES as the programs list a choice: "a, b or c".
// The methods that sortlab's menu does not offer, the companions' alone, in the program's order.
export const simpleMethods = () => JSON.parse(nativeOut('trace --describe')).methods
  .filter((m) => m.menu === null).map((m) => m.name);
export const choiceOf = (names) => names.length < 2 ? names.join('') :
  `${names.slice(0, -1).join(', ')} or ${names[names.length - 1]}`;

// The servers and the browser ENGINE of one run, started before its tests and ended after them,
// when every request that its pages made must have stayed on 127.0.0.1. `at(path)` is the
// address of PATH on the site with the two headers, `bare(path)` on the same site without them;
// `open(address, options)` is a fresh tab (driver.mjs).
export function session(engine) {
  const run = {engine};
  let browser;
  let isolated;
  let bare;
  before(async () => {
    assert.ok(existsSync(join(site, 'index.html')), `no site in ${site}: build it first`);
    assert.ok(existsSync(native), `no native transcripts in ${native}: run .ci/transcripts.sh`);
    isolated = await serve({dir: site, port: 0});
    bare = await serve({dir: site, port: 0, isolated: false});
    browser = await launch(engine);
  });
  after(async () => {
    await browser?.close();
    isolated?.close();
    bare?.close();
    if (browser === undefined) return;
    assert.deepEqual(browser.requests.filter((url) => !local(url)), []);
    assert.ok(browser.requests.length > 0);
  });
  run.at = (path) => base(isolated) + path;
  run.bare = (path) => base(bare) + path;
  run.open = (address, options) => browser.open(address, options);
  return run;
}

// The array of a native trace's CSV at STEP: START with the writes of the events up to STEP.
export function arrayOfCsv(csv, start, step) {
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
export const randomFill = (seed, k = 1) => {
  const draw = mt19937(seed);
  for (let skipped = 0; skipped < 200 * (k - 1); skipped++) draw();
  return Array.from({length: 200}, () => Math.floor(draw() * 200 / 4294967296));
};

// The contrast ratio of two colours as WCAG 2.1 defines it, from their computed rgb().
const luminance = (rgb) => {
  const [r, g, b] = rgb.match(/\d+(\.\d+)?/g).slice(0, 3).map((c) => {
    const s = Number(c) / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
};
export const ratio = (one, two) => {
  const [high, low] = [luminance(one), luminance(two)].sort((a, b) => b - a);
  return (high + 0.05) / (low + 0.05);
};

// The WCAG 2.1 A and AA rules of axe-core on the page as it stands; their violations.
export async function violations(tab) {
  await tab.addScript(axe);
  return tab.evaluate(async () => {
    const found = await window.axe.run(document, {runOnly: ['wcag2a', 'wcag2aa', 'wcag21a',
      'wcag21aa']});
    return found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// An element's screenshot shows something: more than one colour, and ink on a share of it.
export async function notBlank(tab, selector, name) {
  const png = await tab.screenshot(selector);
  if (shots) {
    mkdirSync(shots, {recursive: true});
    writeFileSync(join(shots, `${name}-${tab.engine}.png`), png);
  }
  const {share, colours} = inked(png);
  assert.ok(colours > 2 && share > 0.01, `${name}: ${colours} colours, ${share} inked`);
}

// The page's state as its test hooks tell it: the terminal's screen, the end of its program.
export const screenOf = (tab) => tab.evaluate(() => window.sortlab.screen());
export const ended = (tab) => tab.until(() => window.sortlab.status() !== null);
