// Every page for everyone: the random fill's seed from the address or from the clock, copying and
// pasting, the screen in the accessibility tree and the way out of the terminal by keyboard, the
// contrast of the bars' marks, and axe-core on every page in both colour schemes.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {SUITE_MILLISECONDS} from './driver.mjs';
import {randomFill, ratio, screenOf, simpleMethods, violations} from './support.mjs';

// The values that the lab's listing shows on SCREEN, the first fill after the menus' answers.
function listed(screen) {
  const shown = screen.slice(screen.indexOf('Massiv a:') + 9, screen.indexOf('Serii'));
  return shown.match(/\d+/g).map(Number);
}

export function everyoneTests(run) {
  describe('every page for everyone', {timeout: SUITE_MILLISECONDS}, () => {
    test('index.html?seed=S fills the array that the random fill draws from S', async () => {
      const tab = await run.open(run.at('index.html?seed=2026'));
      await tab.until(() => window.sortlab.waiting() === 'line');
      assert.match(await tab.text('#seed'), /seed is 2026\./);
      assert.equal(await tab.attribute('#repeat', 'href'), '?seed=2026');
      await tab.evaluate(() => window.sortlab.feed('1\n1\n'));
      await tab.until(() => window.sortlab.screen().includes('Kontrolnaya summa'));
      assert.deepEqual(listed(await screenOf(tab)), randomFill(2026));
      await tab.close();
    });

    test('Ctrl-V pastes as typing, and Ctrl-C with a selection copies', async () => {
      const tab = await run.open(run.at('index.html'), {clipboard: true});
      await tab.until(() => window.sortlab.waiting() === 'line');
      await tab.click('#screen');
      await tab.evaluate(() => navigator.clipboard.writeText('1'));
      await tab.press('Control+V');
      await tab.until(() => window.sortlab.screen().trimEnd().endsWith('1'));
      await tab.press('Enter');
      await tab.until(() => window.sortlab.screen().includes('3. Ot n down to 1'));
      await tab.evaluate(() => window.sortlab.selectAll());
      await tab.press('Control+C');
      await tab.until(async () =>
        (await navigator.clipboard.readText()).includes('3. Ot n down to 1'));
      assert.equal(await tab.evaluate(() => window.sortlab.status()), null);
      assert.match(await tab.text('#state'), /is running/);
      await tab.close();
    });

    // Two visits on a clock that stands still at a moment of each: the seed is that moment's
    // milliseconds taken to 32 bits, the first random fill is the array drawn from it, and the
    // two visits have two seeds.
    test('without a seed the clock gives one, different from visit to visit', async () => {
      const day = 86400000;
      const seeds = [];
      for (const now of [Date.UTC(2026, 0, 1, 9, 30), Date.UTC(2026, 0, 1, 9, 30) + day]) {
        const seed = now % 4294967296;
        const tab = await run.open(run.at('index.html'), {clock: now});
        await tab.until(() => window.sortlab.waiting() === 'line');
        assert.equal(await tab.text('#seed'), `The random fill's seed is ${seed}.`);
        assert.equal(await tab.attribute('#repeat', 'href'), `?seed=${seed}`);
        await tab.evaluate(() => window.sortlab.feed('1\n1\n'));
        await tab.until(() => window.sortlab.screen().includes('Kontrolnaya summa'));
        assert.deepEqual(listed(await screenOf(tab)), randomFill(seed));
        seeds.push(seed);
        await tab.close();
      }
      assert.notEqual(seeds[0], seeds[1]);
    });

    // The step's page, with the mirror of the player's screen showing step 2.
    const atStepTwo = async () => {
      const tab = await run.open(run.at('trace.html?method=heap&input=ascending&step=2'));
      await tab.until(() => window.sortlabTrace.step() === 2 &&
        /Step 2 of/.test(document.getElementById('mirror').textContent));
      return tab;
    };

    test('the screen is in the accessibility tree', {skip: run.engine === 'firefox' &&
      'WebDriver BiDi has no command that reads the accessibility tree'}, async () => {
      const tab = await atStepTwo();
      const tree = await tab.accessibilityTree('#mirror');
      assert.match(tree, /M = +0 C = +\d+/);
      assert.match(tree, /Step 2 of \d+/);
      await tab.close();
    });

    test('the page speaks in one live region, and Esc then Tab leaves the terminal', async () => {
      const tab = await atStepTwo();
      // The page's own sentences are spoken; the terminal's mirror is read when asked for, not
      // announced at every step.
      assert.equal(await tab.attribute('#spoken', 'role'), 'status');
      assert.equal(await tab.attribute('#mirror', 'aria-live'), null);
      assert.equal(await tab.count('[aria-live], [role=status], [role=log]'), 1);
      // The lab's page has no sentences of its own: its screen is the polite log.
      const lab = await run.open(run.at('index.html'));
      await lab.until(() => window.sortlab.waiting() === 'line');
      assert.equal(await lab.attribute('#mirror', 'aria-live'), 'polite');
      assert.equal(await lab.attribute('#mirror', 'role'), 'log');
      await lab.close();
      await tab.click('#screen');
      const inside = () => tab.evaluate(() =>
        document.getElementById('screen').contains(document.activeElement));
      assert.ok(await inside());
      await tab.press('Tab');
      assert.ok(await inside(), 'a Tab alone is the program\'s');
      await tab.press('Escape');
      await tab.press('Tab');
      assert.equal(await inside(), false);
      await tab.click('#screen');
      await tab.press('Escape');
      await tab.press('Shift+Tab');
      // Back to the last control before the terminal.
      assert.ok(await tab.evaluate(() => {
        const screen = document.getElementById('screen');
        const before = Array.from(document.querySelectorAll(
          'a[href], button:not([hidden]), input, select, textarea, summary')).filter((element) =>
          element.compareDocumentPosition(screen) & Node.DOCUMENT_POSITION_FOLLOWING &&
          element.offsetParent !== null);
        return document.activeElement === before[before.length - 1];
      }));
      await tab.close();
    });

    // The colours of the bars' parts on the trace page at a step of a partition, in SCHEME.
    const barColours = async (scheme) => {
      const tab = await run.open(run.at('trace.html?method=hoare&input=random&step=40'), {scheme});
      await tab.until(() => window.sortlabTrace.step() === 40);
      const colours = await tab.evaluate(() => {
        const svg = document.getElementById('bars');
        const style = (selector, property) => {
          const found = svg.querySelector(selector);
          return found === null ? null : getComputedStyle(found)[property];
        };
        return {ground: getComputedStyle(svg).backgroundColor, stretch: style('.stretch', 'fill'),
          bar: style('rect.bar:not(.at):not(.written)', 'fill'), at: style('rect.bar.at', 'fill'),
          outline: style('rect.bar.at', 'stroke'), width: style('rect.bar.at', 'stroke-width'),
          pivot: style('.pivot', 'stroke')};
      });
      await tab.close();
      return colours;
    };

    for (const scheme of ['light', 'dark']) {
      test(`the marks and lines of the bars stand out 3:1 in the ${scheme} scheme`, async () => {
        const colours = await barColours(scheme);
        for (const part of ['bar', 'at', 'pivot']) {
          assert.ok(colours[part] !== null, `no ${part} drawn`);
          for (const ground of ['ground', 'stretch']) {
            const r = ratio(colours[part], colours[ground]);
            assert.ok(r >= 3, `${part} on ${ground}: ${r.toFixed(2)}`);
          }
        }
      });

      // A marked bar is told from a plain one beside it by more than its hue: its colour 3:1
      // against the plain bar's, or an outline that is.
      test(`a mark tells itself from a plain bar 3:1 in the ${scheme} scheme`, async () => {
        const colours = await barColours(scheme);
        const filled = ratio(colours.at, colours.bar);
        const outlined = colours.outline !== 'none' && parseFloat(colours.width) > 0
          ? ratio(colours.outline, colours.bar) : 0;
        assert.ok(filled >= 3 || outlined >= 3,
          `a mark beside a plain bar: ${filled.toFixed(2)}, its outline ${outlined.toFixed(2)}`);
      });

      // Every mark that the pictures draw, by its class as the page's style paints it: 3:1 or
      // more against the panel, the stretch's tint and a plain bar that it may sit on or beside.
      test(`every mark of the pictures stands out 3:1 in the ${scheme} scheme`, async () => {
        const tab = await run.open(run.at(`trace.html?method=${simpleMethods()[0]}&values=5,3,8,1`), {scheme});
        await tab.until(() => window.sortlabTrace.step() === 0);
        const paints = await tab.evaluate(() => {
          const svg = document.getElementById('bars');
          const paint = (tag, kind, property) => {
            const made = document.createElementNS('http://www.w3.org/2000/svg', tag);
            made.setAttribute('class', kind);
            svg.append(made);
            const colour = getComputedStyle(made)[property];
            made.remove();
            return colour;
          };
          const marks = [['rect', 'bar at', 'fill'], ['rect', 'bar written', 'fill'],
            ['rect', 'bar at', 'stroke'], ['path', 'pointer', 'fill'], ['rect', 'frame', 'stroke'],
            ['line', 'edge', 'stroke'], ['line', 'pivot', 'stroke'], ['line', 'held', 'stroke'],
            ['circle', 'chain', 'fill'], ['line', 'chain-line', 'stroke'], ['rect', 'path', 'fill'],
            ['polyline', 'path-line', 'stroke'], ['path', 'sorted', 'stroke'],
            ['path', 'least', 'fill'], ['circle', 'node at', 'fill'], ['circle', 'node onpath', 'fill']];
          return {panel: getComputedStyle(svg).backgroundColor,
            stretch: paint('rect', 'stretch', 'fill'), bar: paint('rect', 'bar', 'fill'),
            marks: marks.map(([tag, kind, property]) => [`${kind} ${property}`,
              paint(tag, kind, property)])};
        });
        for (const [name, colour] of paints.marks) {
          for (const ground of ['panel', 'stretch', 'bar']) {
            const r = ratio(colour, paints[ground]);
            assert.ok(r >= 3, `${name} against the ${ground}: ${r.toFixed(2)}`);
          }
        }
        for (const ground of ['panel', 'stretch']) {
          assert.ok(ratio(paints.bar, paints[ground]) >= 3, `a plain bar on the ${ground}`);
        }
        await tab.close();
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
          const tab = await run.open(run.at(address), {scheme});
          await tab.until(ready);
          assert.deepEqual(await violations(tab), [], address);
          await tab.close();
        }
      });
    }
  });
}
