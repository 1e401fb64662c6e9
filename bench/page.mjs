// The trace page's player at its fastest pace in a browser: the time from the press of play to
// the last step of a whole run, the steps and frames a second in it and the tasks over 50 ms,
// beside 5,000 steps a second and the terminal player's fastest, a step every millisecond.
// Usage: node bench/page.mjs SITE [ENGINE [ADDRESS...]]  (SITE a build's site/, ENGINE chromium
// or firefox; web/node_modules holds the drivers, npm ci in web/).
import {serve} from '../web/server.mjs';
import {launch} from '../web/test/driver.mjs';

const [site, engine = 'chromium', ...addresses] = process.argv.slice(2);
if (site === undefined) {
  console.error('usage: node bench/page.mjs SITE [ENGINE [ADDRESS...]]');
  process.exit(2);
}
const server = await serve({dir: site, port: 0});
const browser = await launch(engine);
const base = `http://127.0.0.1:${server.address().port}/`;
const asked = addresses.length > 0 ? addresses
  : ['trace.html?method=shell&input=random', 'trace.html?method=bubble&input=random',
    'trace.html?method=heap&input=random&full-counts'];

console.log('| page | steps | time | steps a second | frames a second | tasks over 50 ms | ' +
  'steps a second / 5,000 | / the terminal player\'s 1,000 |');
console.log('|---|---|---|---|---|---|---|---|');
for (const address of asked) {
  const tab = await browser.open(base + address, {width: 1000, height: 900});
  await tab.until(() => window.sortlabTrace?.total() !== null && window.sortlabTrace.step() === 0);
  await tab.evaluate(() => {
    self.sortlabBench = {longest: 0};
    if (PerformanceObserver.supportedEntryTypes.includes('longtask')) {
      new PerformanceObserver((found) => {
        for (const task of found.getEntries()) {
          self.sortlabBench.longest = Math.max(self.sortlabBench.longest, task.duration);
        }
      }).observe({type: 'longtask'});
    } else {
      self.sortlabBench.longest = null;  // an engine that tells no long tasks
    }
    const speed = document.getElementById('speed');
    speed.value = speed.max;
    speed.dispatchEvent(new Event('input', {bubbles: true}));
    self.sortlabBench.from = performance.now();
    document.getElementById('play').click();
  });
  await tab.until(() => !window.sortlabTrace.playing() &&
    window.sortlabTrace.step() === window.sortlabTrace.total());
  const got = await tab.evaluate(() => ({
    time: performance.now() - self.sortlabBench.from,
    frames: window.sortlabTrace.frames(),
    steps: window.sortlabTrace.total(),
    longest: self.sortlabBench.longest,
  }));
  const seconds = got.time / 1000;
  const rate = got.steps / seconds;
  console.log(`| ${address} | ${got.steps.toLocaleString('en')} | ${seconds.toFixed(2)} s | ` +
    `${Math.round(rate).toLocaleString('en')} | ${(got.frames / seconds).toFixed(1)} | ` +
    `${got.longest === null ? 'not told' : got.longest === 0 ? 'none'
      : `the longest ${Math.round(got.longest)} ms`} | ` +
    `**${(rate / 5000).toFixed(2)}** | ${(rate / 1000).toFixed(1)} |`);
  await tab.close();
}
await browser.close();
server.close();
