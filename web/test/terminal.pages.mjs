// The terminal page: a session typed as a person types it, every transcript script fed in and its
// output compared byte for byte with the native program's, the site working on without its
// server, the raw keys of the player through a probe, and the sentence about missing headers.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync}
  from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, join} from 'node:path';
import {SUITE_MILLISECONDS} from './driver.mjs';
import {serve} from '../server.mjs';
import {base, ended, nativeOut, nativeStatus, notBlank, repo, screenOf, scripts, site}
  from './support.mjs';

export function terminalTests(run) {
  describe('the terminal page', {timeout: SUITE_MILLISECONDS}, () => {
    test('a typed session shows what the program shows, and the page offers a new start', async () => {
      const tab = await run.open(run.at('index.html'));
      await tab.until(() => window.sortlab.waiting() === 'line');
      assert.match(await screenOf(tab), /^4\. Exit$/m);
      await tab.click('#screen');
      await tab.type('1');
      await tab.press('Enter');
      await tab.until(() => window.sortlab.screen().includes('3. Ot n down to 1'));
      await tab.type('3');
      await tab.press('Backspace');
      await tab.type('2');
      await tab.press('Enter');
      await tab.until(() => window.sortlab.screen().includes('Kontrolnaya summa'));
      const screen = await screenOf(tab);
      assert.match(screen, /^Massiv a:$/m);
      assert.match(screen, /^   1   2   3   4   5   6   7   8   9  10$/m);
      assert.match(screen, /^ 191 192 193 194 195 196 197 198 199 200$/m);
      assert.match(screen, /^Serii = {8}199 Kontrolnaya summa = {6}20100$/m);
      await notBlank(tab, '#screen', 'terminal');
      await tab.press('Enter');
      await tab.until(() => window.sortlab.screen().includes('4. Exit'));
      await tab.type('4');
      assert.equal(await tab.evaluate(() => window.sortlab.status()), null);
      await tab.press('Enter');
      await ended(tab);
      assert.equal(await tab.evaluate(() => window.sortlab.status()), 0);
      assert.match(await tab.text('#state'), /ended with status 0/);
      await tab.click('#again');
      await tab.until(() => window.sortlab.waiting() === 'line');
      assert.equal(await tab.evaluate(() => window.sortlab.status()), null);
      assert.deepEqual(tab.failures, []);
      await tab.close();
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
        const tab = await run.open(run.at('index.html'));
        await tab.until(() => window.sortlab.waiting() === 'line');
        await tab.click('#screen');
        for (const key of keys) await tab.press(key);
        await ended(tab);
        assert.equal(await tab.evaluate(() => window.sortlab.output()), nativeOut(name));
        assert.equal(await tab.evaluate(() => window.sortlab.status()), nativeStatus(name));
        await tab.close();
      });
    }

    test('once loaded, the views start again with the server gone', async () => {
      const own = await serve({dir: site, port: 0});
      const address = base(own);
      const tab = await run.open(address + 'index.html');
      await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      own.close();
      own.closeAllConnections();
      await tab.reload();
      await tab.until(() => window.sortlab.waiting() === 'line');
      await tab.evaluate(() => { window.sortlab.feed('4\n'); });
      await ended(tab);
      assert.equal(await tab.evaluate(() => window.sortlab.status()), 0);
      await tab.goto(address + 'compare.html?random=40&seed=1&csv');
      await ended(tab);
      assert.equal(await tab.evaluate(() => window.sortlab.output()),
        nativeOut('compare --csv_--random_40_--seed_1'));
      await tab.close();
    });

    // The service worker answers the navigation while the program's worker waits for a line.
    test('a link to another view is followed while the program waits for input', async () => {
      const tab = await run.open(run.at('index.html'));
      await tab.until(() => window.sortlab.waiting() === 'line' &&
        navigator.serviceWorker.controller !== null);
      await tab.click('nav a[href="compare.html"]');
      await tab.until(() => location.pathname.endsWith('/compare.html') &&
        document.getElementById('field-random') !== null);
      assert.deepEqual(tab.failures, []);
      await tab.close();
    });

    test('on a phone the terminal keeps its 80 columns and scrolls sideways', async () => {
      const tab = await run.open(run.at('index.html'), {width: 390, height: 800});
      await tab.until(() => window.sortlab.waiting() === 'line');
      const [page, screen, shown] = await tab.evaluate(() => [
        document.documentElement.scrollWidth, document.getElementById('screen').scrollWidth,
        document.getElementById('screen').clientWidth]);
      assert.ok(page <= 390, `the page is ${page} pixels wide`);
      assert.ok(screen > shown, 'the terminal does not scroll');
      assert.equal(await tab.evaluate(() => window.sortlab.screen().split('\n')[0]),
        '-----------------------');
      await tab.close();
    });

    for (const script of readdirSync(scripts).filter((name) => name.endsWith('.txt'))) {
      const name = basename(script, '.txt');
      test(`the script ${name} gives the native program's bytes and status`, async () => {
        const tab = await run.open(run.at('index.html'));
        await tab.until(() => window.sortlab.waiting() === 'line');
        const input = readFileSync(join(scripts, script)).toString('latin1');
        await tab.evaluate((text) => { window.sortlab.feed(text); window.sortlab.end(); }, input);
        await ended(tab);
        assert.equal(await tab.evaluate(() => window.sortlab.output()), nativeOut(name));
        assert.equal(await tab.evaluate(() => window.sortlab.status()), nativeStatus(name));
        await tab.close();
      });
    }
  });

  // The raw keys, through the player's page with a probe in the player's place: a program that
  // writes back the bytes of each read (web/test/keys_probe.cpp, built beside the site).
  describe('raw keys', {timeout: SUITE_MILLISECONDS}, () => {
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
      const tab = await run.open(base(probed) + 'keys.html');
      await tab.until(() => window.sortlab.waiting() === 'raw');
      await tab.click('#screen');
      for (const key of ['a', 'ArrowUp', 'Enter', 'Backspace', 'q']) await tab.press(key);
      await tab.until(() => window.sortlab.waiting() === 'line');
      assert.equal(await tab.evaluate(() => window.sortlab.output()),
        '[97][27 91 65][13][127][113]');
      // Then the line discipline again, with its echo.
      await tab.type('xy');
      await tab.press('Backspace');
      await tab.type('z');
      await tab.press('Enter');
      await ended(tab);
      assert.equal(await tab.evaluate(() => window.sortlab.output()),
        '[97][27 91 65][13][127][113]<120 122 10>');
      assert.equal(await tab.evaluate(() => window.sortlab.status()), 0);
      assert.match(await screenOf(tab), /^\[97\]\[27 91 65\]\[13\]\[127\]\[113\]xz$/m);
      await tab.close();
    });
  });

  describe('a server without the two headers', {timeout: SUITE_MILLISECONDS}, () => {
    for (const view of ['index.html', 'compare.html']) {
      test(`${view} says which headers to add`, async () => {
        const tab = await run.open(run.bare(view));
        await tab.present('.headers');
        const text = await tab.evaluate(() => document.querySelector('main').innerText);
        assert.match(text, /needs its server to send two headers/);
        assert.match(text, /^Cross-Origin-Opener-Policy: same-origin$/m);
        assert.match(text, /^Cross-Origin-Embedder-Policy: require-corp$/m);
        await tab.close();
      });
    }
  });
}
