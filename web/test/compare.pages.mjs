// The comparison page: its address and its form give the native CSV and table, the files it
// saves, its boxes on a phone, and a long run's progress and stop.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {SUITE_MILLISECONDS} from './driver.mjs';
import {ended, nativeOut, nativeStatus, notBlank} from './support.mjs';

export function compareTests(run) {
  describe('the comparison page', {timeout: SUITE_MILLISECONDS}, () => {
    const csv = 'compare --csv_--random_40_--seed_1';

    test('an address with fields runs at once and gives the native CSV', async () => {
      const tab = await run.open(run.at('compare.html?random=40&seed=1&csv'));
      await ended(tab);
      assert.equal(await tab.evaluate(() => window.sortlab.output()), nativeOut(csv));
      assert.equal(await tab.evaluate(() => window.sortlab.status()), 0);
      assert.equal(await tab.count('#result tr'), 13);
      await notBlank(tab, '#result', 'compare');
      await tab.close();
    });

    test('the form gives the native CSV, and the saved file holds it', async () => {
      const tab = await run.open(run.at('compare.html'));
      await tab.fill('#field-random', '40');
      await tab.fill('#field-seed', '1');
      await tab.check('#field-csv');
      assert.equal(await tab.evaluate(() => window.sortlab.status()), null);
      await tab.click('#go');
      await ended(tab);
      assert.equal(await tab.evaluate(() => window.sortlab.output()), nativeOut(csv));
      assert.equal((await tab.download('#save')).toString('latin1'), nativeOut(csv));
      await tab.close();
    });

    test('the table, and a refused option with its status', async () => {
      for (const [address, name] of [['random=3&seed=4294967295', 'compare --random_3_--seed_4294967295'],
        ['random=0', 'compare --random_0']]) {
        const tab = await run.open(run.at('compare.html?' + address));
        await ended(tab);
        assert.equal(await tab.evaluate(() => window.sortlab.output()), nativeOut(name));
        assert.equal(await tab.evaluate(() => window.sortlab.status()), nativeStatus(name));
        if (nativeStatus(name) !== 0) {
          assert.match(await tab.text('#problems'), /--random takes a whole number/);
        }
        await tab.close();
      }
      // A value that is no number reaches the program as it stands, and its refusal is its one
      // line, without the usage that follows it on the command line.
      const tab = await run.open(run.at('compare.html?random=abc'));
      await ended(tab);
      assert.equal(await tab.evaluate(() => window.sortlab.status()), 2);
      assert.equal(await tab.text('#problems'),
        'sortlab-compare: --random takes a whole number from 1 to 10000000, not \'abc\'');
      await tab.close();
    });

    test('the results: a caption, a scroll region the keyboard reaches, a link, the plot saved', async () => {
      const tab = await run.open(run.at('compare.html?random=40&seed=1&csv'));
      await ended(tab);
      assert.equal(await tab.attribute('#share', 'href'), 'compare.html?random=40&seed=1&csv');
      assert.match(await tab.text('#result caption'), /moves M and the comparisons C/);
      assert.equal(await tab.attribute('#result', 'tabindex'), '0');
      assert.equal(await tab.count('#loading'), 0);
      assert.match((await tab.download('#savesvg')).toString('utf8'), /<svg[\s>]/);
      assert.match(await tab.attribute('#plot img', 'alt'), /against the size of the array/);
      await tab.close();
    });

    test('on a phone the table and the plot scroll in boxes that Tab reaches', async () => {
      const tab = await run.open(run.at('compare.html?random=40&seed=1&csv'),
        {width: 360, height: 740});
      await tab.until(() => document.querySelector('#plot img')?.complete === true);
      const boxes = await tab.evaluate(() => ['result', 'plot'].map((id) => {
        const box = document.getElementById(id);
        return {id, scrolls: box.scrollWidth > box.clientWidth, tab: box.tabIndex,
          right: box.getBoundingClientRect().right};
      }).concat({id: 'page', right: document.documentElement.scrollWidth}));
      for (const box of boxes) assert.ok(box.right <= 360, `${box.id} ends at ${box.right}`);
      for (const box of boxes.slice(0, 2)) {
        assert.ok(box.scrolls && box.tab === 0, `${box.id}: ${JSON.stringify(box)}`);
      }
      await tab.close();
    });

    test('a long run shows its progress and can be stopped', async () => {
      const tab = await run.open(run.at('compare.html?random=10000000'));
      await tab.present('#progress:not([hidden])');
      assert.match(await tab.text('#done'), /^\d+ of 10000003 arrays$/);
      await tab.click('#stop');
      assert.match(await tab.text('#state'), /stopped/);
      assert.equal(await tab.evaluate(() => window.sortlab.status()), null);
      await tab.close();
    });
  });
}
