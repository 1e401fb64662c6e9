// sortlab-compare's report (--report): the one that .ci/transcripts.sh kept from the native
// build, served as a plain file from a server of its own on 127.0.0.1. axe-core's WCAG 2.1 A and
// AA rules in the light and the dark scheme, and no request but for the report itself; in
// Chromium, printed to PDF (playwright-core's page.pdf) on A4 and on Letter, light in either
// scheme, with no table cut by a page's end: each table's text stands whole on one page of the
// PDF, read back in the order it was drawn by poppler's pdftotext, and no table or plot is wider
// or taller than the page. The comparison page saves the report that the native program writes
// for the same command line, byte for byte.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve} from '../server.mjs';
import {SUITE_MILLISECONDS} from './driver.mjs';
import {base, ended, native} from './support.mjs';

const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The pages' sizes less the report's margins of 15 mm, in CSS pixels (96 to the inch).
const millimetres = 96 / 25.4;
const papers = [
  {format: 'A4', width: (210 - 30) * millimetres, height: (297 - 30) * millimetres},
  {format: 'Letter', width: (215.9 - 30) * millimetres, height: (279.4 - 30) * millimetres},
];

// The report's content policy forbids every script, eval too: axe-core is run by the driver's
// own evaluation, which no page's policy governs, as the source of a script and not by eval.
async function findings(tab) {
  await tab.evaluate(axe);
  return tab.evaluate(async () => {
    const found = await window.axe.run(document, {runOnly: ['wcag2a', 'wcag2aa', 'wcag21a',
      'wcag21aa']});
    return {
      violations: found.violations.map((v) =>
        `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
      passed: found.passes.map((p) => p.id),
    };
  });
}

// Text with no blanks at all, so that a table's text and a page's compare however their words
// were cut into runs.
const solid = (text) => text.replace(/\s+/g, '');

export function reportTests(run) {
  describe('the report', {timeout: SUITE_MILLISECONDS}, () => {
    let server;
    let folder;
    const asked = [];   // the paths that the report's server was asked for
    const report = () => base(server) + 'compare_report.html';
    before(async () => {
      server = await serve({dir: join(native, 'report'), port: 0, isolated: false});
      server.on('request', (request) => asked.push(request.url));
      folder = mkdtempSync(join(tmpdir(), 'sortlab-report-'));
    });
    after(() => {
      server?.close();
      if (folder) rmSync(folder, {recursive: true, force: true});
    });

    for (const scheme of ['light', 'dark']) {
      test(`axe-core finds nothing in the ${scheme} scheme, and the report asks for nothing`,
        async () => {
          asked.length = 0;
          const tab = await run.open(report(), {scheme});
          const ground = await tab.evaluate(() => getComputedStyle(document.body).backgroundColor);
          assert.equal(ground === 'rgb(255, 255, 255)', scheme === 'light', ground);
          const found = await findings(tab);
          assert.deepEqual(found.violations, []);
          // The rules that the schemes and the tables bear on were run, and passed.
          for (const rule of ['color-contrast', 'html-has-lang', 'document-title',
            'th-has-data-cells', 'td-headers-attr']) {
            assert.ok(found.passed.includes(rule), `${rule} not run: ${found.passed}`);
          }
          assert.deepEqual(await tab.evaluate(() => performance.getEntriesByType('resource')
            .map((entry) => entry.name)), []);
          assert.deepEqual(asked, ['/compare_report.html']);
          // Firefox looks for a site's icon by itself, which the report's policy refuses and
          // tells; the report asks for nothing else.
          assert.deepEqual(tab.failures.filter((failure) =>
            !/Content-Security-Policy: .*\/favicon\.ico /.test(failure)), []);
          await tab.close();
        });
    }

    for (const paper of papers) {
      test(`printed on ${paper.format}, light in the dark scheme too, no table is cut`,
        {skip: run.engine !== 'chromium' && 'page.pdf is playwright-core\'s, for Chromium'},
        async () => {
          // The print layout at the page's width: nothing wider than the page, no plot taller.
          const tab = await run.open(report(), {width: Math.floor(paper.width), scheme: 'dark'});
          await tab.page.emulateMedia({media: 'print', colorScheme: 'dark'});
          const laid = await tab.evaluate(() => ({
            ground: getComputedStyle(document.body).backgroundColor,
            ink: getComputedStyle(document.body).color,
            width: document.documentElement.clientWidth,
            scrolls: document.documentElement.scrollWidth,
            tables: Array.from(document.querySelectorAll('table'), (table) => ({
              text: table.textContent,
              width: table.getBoundingClientRect().width,
              height: table.getBoundingClientRect().height,
            })),
            plots: Array.from(document.querySelectorAll('svg'), (svg) => {
              const box = svg.getBoundingClientRect();
              return {width: box.width, height: box.height};
            }),
          }));
          assert.equal(laid.ground, 'rgb(255, 255, 255)');
          assert.equal(laid.ink, 'rgb(0, 0, 0)');
          assert.ok(laid.scrolls <= laid.width, `${laid.scrolls} wide on ${laid.width}`);
          assert.ok(laid.tables.length >= 12, `${laid.tables.length} tables`);
          assert.equal(laid.plots.length, 2);
          for (const one of [...laid.tables, ...laid.plots]) {
            assert.ok(one.width <= paper.width && one.height <= paper.height,
              `${one.width} by ${one.height} on ${paper.width} by ${paper.height}`);
          }
          // The PDF read back a page at a time, in the order its text was drawn: each table's
          // text, its caption, header and rows, stands whole on one page.
          const pdf = join(folder, `report-${paper.format}.pdf`);
          writeFileSync(pdf, await tab.page.pdf({format: paper.format}));
          const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [pdf]).toString())[1]);
          const printed = execFileSync('pdftotext', ['-raw', '-enc', 'UTF-8', pdf, '-']).toString()
            .split('\f').slice(0, -1).map(solid);
          assert.equal(printed.length, pages);
          assert.ok(pages >= 4, `${pages} pages: too few to tell a cut table`);
          for (const [at, table] of laid.tables.entries()) {
            const text = solid(table.text);
            assert.ok(printed.some((page) => page.includes(text)),
              `table ${at + 1} is cut: ${table.text.slice(0, 60)}`);
          }
          await tab.close();
        });
    }

    test('the comparison page saves the report of its run', async () => {
      const tab = await run.open(run.at('compare.html?random=40&seed=1&csv'));
      await ended(tab);
      await tab.present('#savereport:not([hidden])');
      assert.equal(await tab.attribute('#savereport', 'download'), 'sortlab-compare-report.html');
      const saved = await tab.download('#savereport');
      assert.ok(saved.equals(readFileSync(join(native, 'page', 'report.html'))),
        'not the native report of the same command line');
      await tab.close();
    });
  });
}
