// The pages' own player: values of one's own in the address against the native trace, the
// buttons and the pace on a clock of the test's (the page's clock and frames injected and moved
// by hand, never waited for), keys typed before the page is ready, what the live region says, the
// race's announcements, and the sentences that answer a bad address.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {SUITE_MILLISECONDS} from './driver.mjs';
import {arrayOfCsv, choiceOf, hasTrace, methodNames, nativeOut, screenOf, simpleMethods} from './support.mjs';

const skip = !hasTrace && 'this build has no sortlab-trace';
const EIGHT = [5, 3, 8, 1, 9, 2, 7, 4];
const METHODS = hasTrace ? methodNames() : [];

// Run in the page before its own scripts: the page's clock stands still and its animation frames
// wait until the test runs them, sortlabFrames(COUNT, MILLISECONDS) moving the clock by
// MILLISECONDS before each.
function handTime() {
  let now = 0;
  let waiting = [];
  self.sortlabTime = {now: () => now, frame: (callback) => { waiting.push(callback); }};
  self.sortlabFrames = (count, each = 16) => {
    for (let k = 0; k < count; k++) {
      now += each;
      const due = waiting;
      waiting = [];
      for (const callback of due) callback(now);
    }
    return now;
  };
}

// Run in the page before its own scripts: its first trace waits until the test lets it go.
function heldBack() {
  self.sortlabHeld = new Promise((go) => { self.sortlabGo = go; });
}

// The counter line of a CSV row, as the player and the text trace write it.
const counterOf = (row) => `M = ${row[5].padStart(6)} C = ${row[6].padStart(6)}`;

export function playerTests(run) {
  describe('the pages\' player', {timeout: SUITE_MILLISECONDS, skip}, () => {
    for (const method of METHODS) {
      test(`?values= of eight values opens ${method} at its step, as the native trace has it`, async () => {
        const csv = nativeOut(`trace ${method}_--values_eight.txt_--csv`);
        const total = csv.trim().split('\n').length - 1;
        const step = Math.floor(total / 2);
        const tab = await run.open(run.at(
          `trace.html?method=${method}&values=${EIGHT.join(',')}&step=${step}`));
        await tab.until((n) => window.sortlabTrace.step() === n, step);
        assert.equal(await tab.text('#where'), `Step ${step} of ${total}`);
        const expected = arrayOfCsv(csv, EIGHT, step);
        assert.deepEqual(await tab.evaluate(() => window.sortlabTrace.bars()), expected);
        // Eight bars are wide enough to carry their values.
        assert.deepEqual(await tab.evaluate(() => Array.from(
          document.querySelectorAll('#bars text.value'), (label) => Number(label.textContent))),
        expected);
        assert.match(await tab.evaluate(() => location.search),
          new RegExp(`[?&]values=${EIGHT.join(',')}&step=${step}$`));
        // The labels keep the page's size, never stretched with the picture.
        const sizes = await tab.evaluate(() => Array.from(
          document.querySelectorAll('#bars text.tag, #bars text.letter'),
          (label) => parseFloat(getComputedStyle(label).fontSize)));
        for (const size of sizes) assert.ok(size >= 14, `a label of ${size} pixels`);
        assert.deepEqual(tab.failures, []);
        await tab.close();
      });
    }

    test('?size= draws an array of that size, counted as sortlab-compare counts it', async () => {
      const tab = await run.open(run.at('trace.html?method=bubble&input=descending&size=8'));
      await tab.until(() => window.sortlabTrace.step() === 0);
      assert.deepEqual(await tab.evaluate(() => window.sortlabTrace.bars()), [8, 7, 6, 5, 4, 3, 2, 1]);
      assert.match(await tab.evaluate(() => location.search), /[?&]size=8(&|$)/);
      // The bubble exchange on n values in descending order compares and exchanges every pair
      // once: M = C = n(n - 1)/2 = 28.
      await tab.press('e');
      await tab.until(() => window.sortlabTrace.step() === window.sortlabTrace.total() &&
        /^M = +28 C = +28$/m.test(window.sortlab.screen()));
      assert.deepEqual(await tab.evaluate(() => window.sortlabTrace.bars()), [1, 2, 3, 4, 5, 6, 7, 8]);
      await tab.close();
    });

    test('the controls come early in the Tab order, and each is 44 pixels high', async () => {
      const tab = await run.open(run.at(`trace.html?values=${EIGHT.join(',')}`));
      await tab.until(() => window.sortlabTrace.step() === 0);
      const found = await tab.evaluate(() => {
        const stops = Array.from(document.querySelectorAll(
          'a[href], button:not([hidden]), input, select, textarea, summary'))
          .filter((element) => element.offsetParent !== null);
        const heights = ['first', 'back', 'play', 'on', 'last', 'speed'].map((id) =>
          document.getElementById(id).getBoundingClientRect().height);
        return {play: stops.indexOf(document.getElementById('play')),
          speed: stops.indexOf(document.getElementById('speed')), heights};
      });
      assert.ok(found.play >= 0 && found.play <= 8, `the play button is Tab stop ${found.play + 1}`);
      assert.ok(found.speed <= 10, `the speed is Tab stop ${found.speed + 1}`);
      for (const height of found.heights) assert.ok(height >= 44, `a control ${height} pixels high`);
      await tab.close();
    });

    test('a key typed before the page is ready is acted on once it is', async () => {
      const tab = await run.open(run.at(`trace.html?method=${simpleMethods()[0]}&values=${EIGHT.join(',')}`),
        {init: heldBack});
      await tab.press('e');
      assert.equal(await tab.evaluate(() => window.sortlabTrace.kept()), 1);
      await tab.evaluate(() => self.sortlabGo());
      await tab.until(() => window.sortlabTrace.total() !== null &&
        window.sortlabTrace.step() === window.sortlabTrace.total());
      assert.equal(await tab.evaluate(() => window.sortlabTrace.kept()), 0);
      assert.deepEqual(await tab.evaluate(() => window.sortlabTrace.bars()),
        [...EIGHT].sort((a, b) => a - b));
      await tab.close();
    });

    test('the play button plays thousands of steps a second, a frame for many, and pauses', async () => {
      const csv = nativeOut('trace shell_--input_descending_--csv');
      const total = csv.trim().split('\n').length - 1;
      const tab = await run.open(run.at('trace.html?method=shell&input=descending'),
        {init: handTime});
      await tab.until(() => {
        self.sortlabFrames(1);
        return window.sortlabTrace.step() === 0;
      });
      assert.equal(await tab.evaluate(() => window.sortlabTrace.total()), total);
      // A step by hand is said at once, in the player's own sentence.
      await tab.click('#on');
      await tab.until(() => {
        self.sortlabFrames(1);
        return window.sortlabTrace.step() === 1;
      });
      const byHand = await tab.evaluate(() => window.sortlabTrace.spoken().pop().text);
      assert.equal(byHand, await tab.evaluate(() => window.sortlabTrace.status()));
      assert.match(byHand, /^Step 1 of \d+: /);
      // The fastest notch: the whole run in about five seconds of the page's clock.
      await tab.fill('#speed', '39');
      await tab.click('#play');
      const played = await tab.evaluate(() => {
        const before = window.sortlabTrace.spoken().length;
        const frames = window.sortlabTrace.frames();
        const start = self.sortlabFrames(0);
        self.sortlabFrames(63);  // a second
        const second = window.sortlabTrace.step();
        const now = self.sortlabFrames(63 * 2);
        return {second, elapsed: now - start, after: window.sortlabTrace.step(), playing: window.sortlabTrace.playing(),
          frames: window.sortlabTrace.frames() - frames, play: document.getElementById('play').textContent,
          said: window.sortlabTrace.spoken().slice(before)};
      });
      assert.ok(played.second >= 5000, `${played.second} steps in a second`);
      assert.ok(played.frames <= 63 * 3, `${played.frames} frames`);
      assert.ok(played.playing, 'it stopped before its end');
      assert.equal(played.play, 'Pause');
      // One sentence every two seconds of playing at most.
      assert.ok(played.said.length >= 1 && played.said.length <= 1 + played.elapsed / 2000,
        played.said.map((one) => one.text).join(' | '));
      for (let k = 1; k < played.said.length; k++) {
        assert.ok(played.said[k].at - played.said[k - 1].at >= 2000);
      }
      await tab.click('#play');
      const paused = await tab.evaluate(() => {
        self.sortlabFrames(1);
        return {step: window.sortlabTrace.step(), playing: window.sortlabTrace.playing(),
          said: window.sortlabTrace.spoken().pop().text, status: window.sortlabTrace.status()};
      });
      assert.equal(paused.playing, false);
      assert.equal(paused.step, played.after);  // no frame came between
      assert.equal(paused.said, paused.status);
      assert.deepEqual(tab.failures, []);
      await tab.close();
    });

    test('the race says each method as it finishes, with its counter line', async () => {
      const methods = simpleMethods().slice(0, 3);
      const tab = await run.open(run.at(
        `race.html?methods=${methods.join(',')}&values=${EIGHT.join(',')}`), {init: handTime});
      await tab.until(() => {
        self.sortlabFrames(1);
        return window.sortlabRace.last() !== null && window.sortlabRace.tick() === 0;
      });
      assert.deepEqual(await tab.evaluate(() => window.sortlabRace.methods()), methods);
      await tab.click('#play');
      const said = await tab.evaluate(() => {
        self.sortlabFrames(1000, 100);
        return window.sortlabRace.spoken().map((one) => one.text).join(' ');
      });
      for (const method of methods) {
        const rows = nativeOut(`trace ${method}_--values_eight.txt_--csv`).trim().split('\n')
          .map((row) => row.split(','));
        const counter = counterOf(rows[rows.length - 1]);
        assert.match(said, new RegExp(`${method}[^.]* has finished, (first|second|third): ` +
          counter.replace(/[+]/g, '\\+')), said);
      }
      assert.equal(await tab.evaluate(() => window.sortlabRace.tick()),
        await tab.evaluate(() => window.sortlabRace.last()));
      await tab.close();
    });

    test('on a phone the race keeps its three lanes side by side, and a swipe ticks', async () => {
      const tab = await run.open(run.at(`race.html?values=${EIGHT.join(',')}&tick=2`),
        {width: 360, height: 740, touch: true});
      await tab.until(() => window.sortlabRace.tick() === 2);
      const laid = await tab.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        lanes: Array.from(document.querySelectorAll('#race .lane'), (lane) => {
          const box = lane.getBoundingClientRect();
          return {top: Math.round(box.top), left: box.left, right: box.right};
        }),
        buttons: Array.from(document.querySelectorAll('.playbar button'),
          (button) => button.getBoundingClientRect().height),
      }));
      assert.ok(laid.page <= 360, `the page is ${laid.page} pixels wide`);
      assert.equal(laid.lanes.length, 3);
      assert.equal(new Set(laid.lanes.map((lane) => lane.top)).size, 1, 'the lanes are stacked');
      for (let k = 1; k < 3; k++) assert.ok(laid.lanes[k].left >= laid.lanes[k - 1].right);
      assert.ok(laid.lanes[2].right <= 360, `the last lane ends at ${laid.lanes[2].right}`);
      for (const height of laid.buttons) assert.ok(height >= 44, `a button ${height} pixels high`);
      await tab.evaluate(() => {
        const race = document.getElementById('race');
        const touch = (x) => [new Touch({identifier: 1, target: race, clientX: x, clientY: 300})];
        race.dispatchEvent(new TouchEvent('touchstart', {changedTouches: touch(250), touches: touch(250)}));
        race.dispatchEvent(new TouchEvent('touchend', {changedTouches: touch(120)}));
      });
      await tab.until(() => window.sortlabRace.tick() === 3);
      await tab.click('#back');
      await tab.until(() => window.sortlabRace.tick() === 2);
      await tab.close();
    });

    // Each address with a value the page cannot take, and the start of its one sentence.
    const bad = [
      ['trace.html?method=x&input=descending', new RegExp(`^Method: 'x' is none of ${choiceOf(methodNames())}, so `)],
      ['trace.html?method=heap&input=zzz', /^Input: 'zzz' is none of .*, so random is used\.$/],
      ['trace.html?method=heap&values=5,x,3', /^Values: '5,x,3' is not a list of whole numbers/],
      ['trace.html?method=heap&input=random&seed=abc', /^Seed: 'abc' is not a whole number from /],
      ['trace.html?method=heap&values=5', /^Values '5': /],
      ['trace.html?method=heap&size=20000', /^Size: '20000' is not a whole number from 2 to 10000, so /],
      ['race.html?methods=shell,shell,heap', /^Methods: 'shell,shell,heap' is not 3 different methods/],
    ];
    for (const [address, sentence] of bad) {
      test(`${address} is answered by one sentence on the page`, async () => {
        const tab = await run.open(run.at(address));
        await tab.present('#problems:not([hidden])');
        const told = await tab.text('#problems');
        assert.match(told, sentence);
        assert.equal(await tab.count('#problems p'), 1, told);
        assert.doesNotMatch(told, /Usage|--help|sortlab-trace:/);
        await tab.close();
      });
    }

    test('the terminal\'s player and the page say the same step', async () => {
      const tab = await run.open(run.at(`trace.html?method=bubble&values=${EIGHT.join(',')}&step=3`));
      await tab.until(() => window.sortlabTrace.step() === 3 &&
        /^Step 3 of/m.test(window.sortlab.screen()));
      const status = await tab.evaluate(() => window.sortlabTrace.status());
      assert.ok((await screenOf(tab)).split('\n').some((line) => line.trimEnd() === status), status);
      await tab.close();
    });
  });
}
