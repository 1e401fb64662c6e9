// The comparison page's own benchmark: compare.html?random=R&jobs=J in a headless browser, driven
// as the page tests drive it, from the page's load to the end of the run, beside the native
// sortlab-compare with its default threads in the same rounds; each time the median of its rounds.
// Usage: node bench/compare_page.mjs SITE NATIVE_COMPARE [ENGINE] [ROUNDS] [JOBS,...] [R]
//   (ENGINE chromium or firefox, ROUNDS 5, JOBS 1,7,15, R 100000; npm ci in web/ first)
import {execFileSync} from 'node:child_process';
import {launch} from '../web/test/driver.mjs';
import {serve} from '../web/server.mjs';

const [site, native, engine = 'chromium', rounds = '5', jobs = '1,7,15', arrays = '100000'] =
  process.argv.slice(2);
if (site === undefined || native === undefined) {
  console.error('usage: node bench/compare_page.mjs SITE NATIVE_COMPARE [ENGINE] [ROUNDS] ' +
    '[JOBS,...] [R]');
  process.exit(2);
}
const server = await serve({dir: site, port: 0});
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch(engine);
const times = {native: []};
for (let round = 0; round < Number(rounds); ++round) {
  const start = performance.now();
  execFileSync(native, ['--random', arrays], {stdio: 'ignore'});
  times.native.push(performance.now() - start);
  for (const count of jobs.split(',')) {
    const tab = await browser.open(base + `compare.html?random=${arrays}&jobs=${count}`);
    const begun = performance.now();
    await tab.until(() => window.sortlab.status() !== null);
    const name = `page, ${count} worker${count === '1' ? '' : 's'}`;
    (times[name] ??= []).push(performance.now() - begun);
    await tab.close();
  }
}
const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)];
const reference = median(times.native);
for (const [name, list] of Object.entries(times)) {
  const time = median(list);
  console.log(`${name}: ${time.toFixed(0)} ms, ${(time / reference).toFixed(2)} of native`);
}
await browser.close();
server.close();
