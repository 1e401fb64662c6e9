// The trace and race pages: the player in the terminal and the page following it, the bars
// against the native trace's array at a step, the step's sentence and code line, the fields, the
// race's counter lines, and the trace page on a phone.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {SUITE_MILLISECONDS} from './driver.mjs';
import {arrayOfCsv, hasTrace, methodNames, nativeOut, notBlank, randomFill, screenOf} from './support.mjs';

const skip = !hasTrace && 'this build has no sortlab-trace';

export function traceTests(run) {
  describe('the trace page', {timeout: SUITE_MILLISECONDS, skip}, () => {
    test('the player takes raw keys and steps', async () => {
      const tab = await run.open(run.at('trace.html?method=shell'));
      await tab.until(() => window.sortlab.waiting() === 'raw' &&
        /^Step 0 of \d+/m.test(window.sortlab.screen()));
      const total = await tab.evaluate(() => window.sortlabTrace.total());
      assert.ok(total > 1, `${total} steps`);
      await tab.click('#screen');
      await tab.press(' ');
      // The player's screen and the page both reach step 1, and nothing went wrong on the way.
      await tab.until((n) => new RegExp(`^Step 1 of ${n}\\b`, 'm').test(window.sortlab.screen()) &&
        window.sortlabTrace.step() === 1, total);
      assert.equal(await tab.text('#where'), `Step 1 of ${total}`);
      assert.equal(await tab.evaluate(() => window.sortlab.status()), null);
      assert.deepEqual(tab.failures, []);
      await notBlank(tab, '#screen', 'trace');
      await tab.close();
    });
  });

  describe('the trace and race pages', {timeout: SUITE_MILLISECONDS, skip}, () => {
    test('autoplay moves the player on by itself, and the page follows it', async () => {
      const tab = await run.open(run.at('trace.html?method=shell&input=descending'));
      await tab.until(() => window.sortlab.waiting() === 'raw');
      await tab.click('#screen');
      for (const key of ['a', '+', '+', '+']) await tab.press(key);
      await tab.until(() => window.sortlabTrace.step() >= 5);
      assert.match(await screenOf(tab), /^Playing, a step every 10 ms/m);
      await tab.until(() => /[?&]step=([5-9]|\d\d)/.test(location.search));
      await tab.press('a');  // stops it
      await tab.until(() => !/^Playing/m.test(window.sortlab.screen()));
      assert.deepEqual(tab.failures, []);
      await tab.close();
    });

    test('an address opens its step, and the bars are the array of the native trace there', async () => {
      const tab = await run.open(run.at('trace.html?method=heap&input=random&seed=2026&array=3&step=50'));
      await tab.until(() => window.sortlabTrace.step() === 50 &&
        /^Step 50 of \d+/m.test(window.sortlab.screen()));
      const csv = nativeOut('trace heap_--input_random_--seed_2026_--array_3_--csv');
      const start = randomFill(2026, 3);
      // Each bar carries the value it stands for.
      const heights = () => tab.evaluate(() => window.sortlabTrace.bars());
      assert.deepEqual(await heights(), arrayOfCsv(csv, start, 50));
      assert.notDeepEqual(arrayOfCsv(csv, start, 50), start);
      const total = csv.trim().split('\n').length - 1;
      assert.equal(await tab.text('#where'), `Step 50 of ${total}`);
      assert.equal(await tab.count('#code li.now'), 1);
      // The player moves on, and the address and the bars with it.
      await tab.click('#screen');
      await tab.press('e');
      await tab.until((t) => window.sortlabTrace.step() === t, total);
      assert.match(await tab.evaluate(() => location.search), new RegExp(`step=${total}$`));
      assert.deepEqual(await heights(), arrayOfCsv(csv, start, total));
      assert.deepEqual(await heights(), [...start].sort((a, b) => a - b));
      // The slider asks the player for its step.
      await tab.fill('#step', '7');
      await tab.until(() => /^Step 7 of/m.test(window.sortlab.screen()));
      assert.deepEqual(await heights(), arrayOfCsv(csv, start, 7));
      assert.deepEqual(tab.failures, []);
      await tab.close();
    });

    test('a fixed kind in an address runs though the seed fields are filled', async () => {
      // A fixed kind takes no seed: the page must not hand the program one it refuses.
      const tab = await run.open(run.at('trace.html?method=shell&input=descending&seed=7&array=2&step=3'));
      await tab.until(() => window.sortlabTrace.step() === 3 &&
        /^Step 3 of \d+/m.test(window.sortlab.screen()));
      const csv = nativeOut('trace shell_--input_descending_--csv');
      const total = csv.trim().split('\n').length - 1;
      assert.equal(await tab.text('#where'), `Step 3 of ${total}`);
      assert.deepEqual(tab.failures, []);
      await tab.close();
    });

    test('the sentence and the code line of a step say what the native trace says', async () => {
      const text = nativeOut('trace hoare_--input_descending_--text').split('\n');
      const pivot = /pivot (\d+)$/.exec(text[1])[1];
      const tab = await run.open(run.at('trace.html?method=hoare&input=descending&step=1'));
      await tab.until(() => window.sortlabTrace.step() === 1 &&
        /^Step 1 of/m.test(window.sortlab.screen()));
      // The player's own sentence, the same in the terminal.
      const say = `partition A[1]..A[200] around the pivot ${pivot}; not counted`;
      assert.equal(await tab.text('#say'), say);
      assert.ok((await screenOf(tab)).includes(`: ${say}`), await screenOf(tab));
      assert.match(await tab.text('#code li.now'), /^partition A\[L\]\.\.A\[R\]/);
      const labels = await tab.evaluate(() => Array.from(
        document.querySelectorAll('#bars text.tag'), (label) => label.textContent));
      assert.ok(labels.includes(`pivot ${pivot}`), labels.join(', '));
      await tab.close();
    });

    test('the fields offer the program\'s methods and kinds, and values of one\'s own', async () => {
      const tab = await run.open(run.at('trace.html'));
      await tab.until(() => window.sortlab.waiting() === 'raw');
      const options = (id) => tab.evaluate((s) => Array.from(document.querySelectorAll(s),
        (option) => option.value), `#${id} option`);
      assert.deepEqual(await options('method'), methodNames());
      assert.ok((await options('input')).includes('descending'));
      // The last kind, which the help lists on the item's second line.
      assert.ok((await options('input')).includes('few'));
      await tab.click('#own summary');
      await tab.fill('#values', Array.from({length: 200}, (_, k) => (k * 37) % 101).join(' '));
      await tab.select('#method', 'hoare');
      await tab.until(() => window.sortlab.screen().includes('the values of'));
      const bars = await tab.evaluate(() => Array.from(document.querySelectorAll('#bars rect.bar'),
        (bar) => Number(bar.dataset.value)));
      assert.deepEqual(bars, Array.from({length: 200}, (_, k) => (k * 37) % 101));
      // One value, where two at least are needed: the program's reason in one sentence of the
      // page, never its usage.
      await tab.fill('#values', '7');
      await tab.click('#go');
      await tab.present('#problems:not([hidden])');
      assert.match(await tab.text('#problems'), /^The values, .*2 to 10000/);
      assert.doesNotMatch(await tab.text('#problems'), /Usage|--help/);
      assert.equal(await tab.count('#problems p'), 1);
      await tab.close();
    });

    test('the race ends with the native counter line of each method, keys working at once', async () => {
      const tab = await run.open(run.at('race.html?input=random&seed=2026&array=3'));
      await tab.until(() => window.sortlabRace.last() !== null);
      await tab.press('ArrowRight');
      await tab.until(() => window.sortlabRace.tick() === 1);
      for (const key of ['a', '+', '+', '+']) await tab.press(key);
      await tab.until(() => window.sortlabRace.tick() >= 10);
      await tab.press('a');
      await tab.until(() => !window.sortlabRace.playing());
      await tab.press('e');
      await tab.until(() => window.sortlabRace.tick() === window.sortlabRace.last());
      const counters = ['shell', 'heap', 'hoare'].map((method) => nativeOut(
        `trace ${method}_--input_random_--seed_2026_--array_3_--text`).trim().split('\n').pop());
      assert.deepEqual(await tab.evaluate(() => window.sortlabRace.counters()), counters);
      assert.match(await tab.evaluate(() => location.search),
        /^\?methods=shell,heap,hoare&input=random&seed=2026&array=3&tick=\d+$/);
      assert.deepEqual(tab.failures, []);
      await tab.close();
    });

    test('on a phone the trace page stacks and cuts nothing off', async () => {
      const tab = await run.open(run.at('trace.html?method=hoare&input=descending&step=3'),
        {width: 360, height: 740, touch: true});
      await tab.until(() => window.sortlabTrace.step() === 3);
      const sizes = await tab.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const screen = document.getElementById('screen');
        return {page: document.documentElement.scrollWidth, bars: box('bars').right,
          code: box('code').right, screen: box('screen').right,
          scrolls: screen.scrollWidth > screen.clientWidth, go: box('go').height};
      });
      assert.ok(sizes.page <= 360, `the page is ${sizes.page} pixels wide`);
      for (const part of ['bars', 'code', 'screen']) {
        assert.ok(sizes[part] <= 360, `${part} ends at ${sizes[part]}`);
      }
      assert.ok(sizes.scrolls, 'the terminal does not scroll');
      assert.ok(sizes.go >= 44, `the button is ${sizes.go} pixels high`);
      // A swipe to the left across the bars is one step on.
      await tab.evaluate(() => {
        const bars = document.getElementById('bars');
        const touch = (x) => [new Touch({identifier: 1, target: bars, clientX: x, clientY: 300})];
        bars.dispatchEvent(new TouchEvent('touchstart', {changedTouches: touch(250), touches: touch(250)}));
        bars.dispatchEvent(new TouchEvent('touchend', {changedTouches: touch(120)}));
      });
      await tab.until(() => window.sortlabTrace.step() === 4 &&
        /^Step 4 of/m.test(window.sortlab.screen()));
      await tab.close();
    });
  });
}
