// The option that counts K and W too, on both pages: the figures the native program's for the
// same arguments, the address keeping it, the words naming K and W, the boxes reached by keyboard.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {SUITE_MILLISECONDS} from './driver.mjs';
import {arrayOfCsv, ended, native, nativeOut, randomFill, screenOf} from './support.mjs';

const label = 'Count every comparison and store (K, W)';

// The height of the <label> that holds the control of ID: the box that a finger hits.
const labelHeight = (tab, id) => tab.evaluate((at) =>
  document.getElementById(at).closest('label').getBoundingClientRect().height, id);

export function countsTests(run) {
  describe('the full counts', {timeout: SUITE_MILLISECONDS}, () => {
    test('the comparison page\'s checkbox passes --full-counts, and the address keeps it', async () => {
      const tab = await run.open(run.at('compare.html'));
      await tab.present('#field-full-counts');
      const box = '#' + await tab.labelled(label);
      assert.equal(box, '#field-full-counts');
      assert.equal(await tab.attribute(box, 'type'), 'checkbox');
      assert.equal(await tab.checked(box), false);
      await tab.fill('#field-random', '40');
      await tab.fill('#field-seed', '1');
      await tab.check('#field-csv');
      // The keyboard reaches it from the field before, and Space sets it.
      await tab.focus('#field-csv');
      await tab.press('Tab');
      assert.equal(await tab.evaluate(() => document.activeElement.id), 'field-full-counts');
      await tab.press('Space');
      assert.equal(await tab.checked(box), true);
      const height = await labelHeight(tab, 'field-full-counts');
      assert.ok(height >= 44, `the label is ${height} pixels high`);
      assert.equal(await tab.attribute('#share', 'href'),
        'compare.html?random=40&seed=1&csv&full-counts');
      await tab.click('#go');
      await ended(tab);
      assert.equal(await tab.evaluate(() => window.sortlab.output()),
        nativeOut('compare --csv_--random_40_--seed_1_--full-counts'));
      // K and W after C, in the CSV's header row and the table's.
      const head = await tab.evaluate(() => Array.from(
        document.querySelectorAll('#result tr:first-child th'), (cell) => cell.textContent));
      assert.deepEqual(head.slice(head.indexOf('C_max') + 1),
        ['K_mean', 'K_min', 'K_max', 'W_mean', 'W_min', 'W_max']);
      assert.match(await tab.text('#result caption'),
        /^The moves M, the comparisons C, every comparison of two values K and every store into the array W of each method/);
      await tab.close();
    });

    test('an address with the full counts gives the native table, and the plot names K and W', async () => {
      const name = 'compare --sizes_10,50_--random_40_--seed_1_--full-counts_--svg_compare_growth_full.svg';
      const tab = await run.open(run.at('compare.html?sizes=10,50&random=40&seed=1&full-counts'));
      await ended(tab);
      assert.equal(await tab.evaluate(() => window.sortlab.output()), nativeOut(name));
      assert.match(await tab.text('#result pre'), /^K beside ceil\(log2 n!\) = \d+/m);
      assert.equal(await tab.checked('#field-full-counts'), true);
      assert.equal(await tab.attribute('#share', 'href'),
        'compare.html?sizes=10%2C50&random=40&seed=1&full-counts');
      const alt = await tab.attribute('#plot img', 'alt');
      assert.match(alt, /the comparisons C, every comparison of two values K and every store into the array W/);
      assert.match(alt, /K beside its bounds ceil\(log2 n!\) and n log2 n/);
      assert.equal((await tab.download('#savesvg')).toString('latin1'),
        readFileSync(join(native, 'compare_growth_full.svg'), 'latin1'));
      await tab.close();
    });

    // The native full trace of METHOD on the third random array of 2026, as CSV.
    const fullCsv = (method) =>
      nativeOut(`trace ${method}_--input_random_--seed_2026_--array_3_--full-counts_--csv`);
    const counterOf = (row) => `M = ${row[5].padStart(6)} C = ${row[6].padStart(6)} ` +
      `K = ${row[7].padStart(6)} W = ${row[8].padStart(6)}`;

    // Each method, whether it compares with a value held aside, and the line of its code that
    // asks the comparison.
    const cases = [
      ['hoare', true, /^ {2}while X < A\[J\]/],
      ['heap', true, /^ {2}if v >= the child/],
      ['shell', false, /^ {2}if A\[I\+D\] < A\[I\]/],
    ];
    for (const [method, held, line] of cases) {
      test(`the trace page shows the comparisons of ${method} as steps, with K and W`, async () => {
        const csv = fullCsv(method);
        const rows = csv.trim().split('\n').map((row) => row.split(','));
        assert.deepEqual(rows[0], ['step', 'event', 'i', 'j', 'writes', 'M', 'C', 'K', 'W', 'first',
          'second', 'less']);
        // The first comparison with a value held aside, or the first of all for the Shell method.
        const step = rows.findIndex((row) => row[1] === 'compare' && (!held || row[2] === ''));
        const row = rows[step];
        const total = rows.length - 1;
        const tab = await run.open(run.at(
          `trace.html?method=${method}&input=random&seed=2026&array=3&full-counts&step=${step}`));
        await tab.until((n) => window.sortlabTrace.step() === n &&
          new RegExp(`^Step ${n} of`, 'm').test(window.sortlab.screen()), step);
        assert.equal(await tab.checked('#full'), true);
        assert.equal(await tab.text('#where'), `Step ${step} of ${total}`);
        // The values compared are those of the array there, and the answer is theirs.
        const values = [0, ...arrayOfCsv(csv, randomFill(2026, 3), step)];
        const [i, j, first, second] = [2, 3, 9, 10].map((k) => Number(row[k]));
        if (i > 0) assert.equal(values[i], first);
        assert.equal(values[j], second);
        assert.equal(row[11], first < second ? '1' : '0');
        // The page's sentence is the player's, word for word, and names the two values compared.
        const say = await tab.text('#say');
        assert.ok((await screenOf(tab)).includes(`Step ${step} of ${total}: ${say}`), say);
        assert.match(say, new RegExp(`\\b${first}\\b.*\\b${second}\\b.*; K \\+ 1$`));
        assert.equal(await tab.count('#bars rect.bar.at'), [i, j].filter((at) => at > 0).length);
        assert.equal(await tab.count('#code li.now'), 1);
        assert.match(await tab.text('#code li.now'), line);
        // The terminal and its mirror show K and W beside M and C.
        const mirror = () => tab.text('#mirror');
        assert.ok((await mirror()).includes(counterOf(row)), await mirror());
        assert.match(await tab.evaluate(() => location.search), new RegExp(`&full-counts&step=${step}$`));
        await tab.click('#screen');
        await tab.press('e');
        await tab.until((t) => window.sortlabTrace.step() === t, total);
        const last = nativeOut(`trace ${method}_--input_random_--seed_2026_--array_3_--full-counts_--text`)
          .trim().split('\n').pop();
        assert.equal(counterOf(rows[total]), last);
        await tab.until((words) => document.getElementById('mirror').textContent.includes(words), last);
        assert.deepEqual(tab.failures, []);
        await tab.close();
      });
    }

    test('the trace page\'s checkbox traces again with the full counts, and without them', async () => {
      const tab = await run.open(run.at('trace.html?method=shell&input=descending'));
      await tab.until(() => window.sortlab.waiting() === 'raw');
      const plain = nativeOut('trace shell_--input_descending_--csv').trim().split('\n').length - 1;
      assert.equal(await tab.evaluate(() => window.sortlabTrace.total()), plain);
      assert.doesNotMatch(await screenOf(tab), /K = /);
      const box = '#' + await tab.labelled(label);
      assert.equal(box, '#full');
      const height = await labelHeight(tab, 'full');
      assert.ok(height >= 44, `the label is ${height} pixels high`);
      await tab.focus(box);
      await tab.press('Space');
      await tab.until(() => /^M = +0 C = +0 K = +0 W = +0/m.test(window.sortlab.screen()));
      // Every comparison is one step more: as many as K of the descending array of 200 that
      // sortlab-compare counts for the Shell method.
      const shell = nativeOut('compare --csv_--random_40_--seed_1_--full-counts').split('\n')
        .map((row) => row.split(',')).find((cells) => cells[0] === 'descending' && cells[2] === 'shell');
      await tab.until((n) => window.sortlabTrace.total() === n, plain + Number(shell[11]));
      await tab.until(() => /&full-counts&step=0$/.test(location.search));
      await tab.check(box, false);
      await tab.until((n) => window.sortlabTrace.total() === n &&
        !/K = /.test(window.sortlab.screen()), plain);
      assert.match(await tab.evaluate(() => location.search), /^\?method=shell&input=descending&step=0$/);
      await tab.close();
    });
  });
}
