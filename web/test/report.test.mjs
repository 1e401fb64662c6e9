// sortlab-compare's report (--report) in headless Chromium: axe-core's WCAG 2.1 A and AA rules in
// the light and the dark scheme, no request but for the report itself, and the report printed to
// PDF on A4 and on Letter, light in either scheme, with no table cut by a page's end (each table's
// text whole on one page of the PDF, read back by poppler's pdftotext) and no table or plot wider
// or taller than the page. The report is the one that .ci/transcripts.sh kept from the native
// build, in $SORTLAB_NATIVE_TRANSCRIPTS (default build/transcripts/native).
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const repo = resolve(fileURLToPath(new URL('../..', import.meta.url)));
const native = resolve(process.env.SORTLAB_NATIVE_TRANSCRIPTS ??
  join(repo, 'build', 'transcripts', 'native'));
const reportFile = join(native, 'compare_report.html');
const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
// The report is served at an address of its own; any other request is refused and noted.
const address = 'http://127.0.0.1/compare_report.html';

// The pages' sizes less the report's margins of 15 mm, in CSS pixels (96 to the inch).
const millimetres = 96 / 25.4;
const papers = [
  {format: 'A4', width: (210 - 30) * millimetres, height: (297 - 30) * millimetres},
  {format: 'Letter', width: (215.9 - 30) * millimetres, height: (279.4 - 30) * millimetres},
];

let browser;
let report;
let folder;

before(async () => {
  assert.ok(existsSync(reportFile), `no report in ${native}: run .ci/transcripts.sh`);
  report = readFileSync(reportFile);
  folder = mkdtempSync(join(tmpdir(), 'sortlab-report-'));
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--disable-gpu'],
  });
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, {recursive: true, force: true});
});

// The report in a fresh page of the scheme SCHEME, with every request it makes noted.
async function open(scheme, viewport = {width: 1000, height: 800}) {
  const context = await browser.newContext({viewport, colorScheme: scheme});
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  await context.route(() => true, (route) => route.request().url() === address
    ? route.fulfill({body: report, contentType: 'text/html; charset=utf-8'})
    : route.abort());
  const page = await context.newPage();
  const failures = [];
  page.on('pageerror', (error) => failures.push(error.message));
  await page.goto(address);
  page.requests = requests;
  page.failures = failures;
  return page;
}

// The report's content policy forbids every script: axe-core is evaluated by the browser's
// debugging protocol, which no page's policy governs.
async function violations(page) {
  await page.evaluate(axe);
  return page.evaluate(async () => {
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
// were split into runs.
const solid = (text) => text.replace(/\s+/g, '');

describe('the report', {timeout: 120000}, () => {
  for (const scheme of ['light', 'dark']) {
    test(`axe-core finds nothing in the ${scheme} scheme, and the report asks for nothing`,
      async () => {
        const page = await open(scheme);
        const ground = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        assert.equal(ground === 'rgb(255, 255, 255)', scheme === 'light', ground);
        const found = await violations(page);
        assert.deepEqual(found.violations, []);
        // The rules that the scheme and the tables bear on were run, and passed.
        for (const rule of ['color-contrast', 'html-has-lang', 'document-title', 'th-has-data-cells',
          'td-headers-attr']) {
          assert.ok(found.passed.includes(rule), `${rule} not run: ${found.passed}`);
        }
        assert.deepEqual(page.requests, [address]);
        assert.deepEqual(page.failures, []);
        await page.context().close();
      });
  }

  for (const paper of papers) {
    test(`printed on ${paper.format}, light in the dark scheme too, no table is cut`, async () => {
      // The print layout at the page's width: nothing wider than the page, no plot taller.
      const page = await open('dark', {width: Math.floor(paper.width), height: 800});
      await page.emulateMedia({media: 'print', colorScheme: 'dark'});
      const laid = await page.evaluate(() => ({
        ground: getComputedStyle(document.body).backgroundColor,
        ink: getComputedStyle(document.body).color,
        width: document.documentElement.clientWidth,
        scrolls: document.documentElement.scrollWidth,
        tables: [...document.querySelectorAll('table')].map((table) => ({
          text: table.textContent,
          width: table.getBoundingClientRect().width,
          height: table.getBoundingClientRect().height,
        })),
        plots: [...document.querySelectorAll('svg')].map((svg) => {
          const box = svg.getBoundingClientRect();
          return {width: box.width, height: box.height};
        }),
      }));
      assert.equal(laid.ground, 'rgb(255, 255, 255)');
      assert.equal(laid.ink, 'rgb(0, 0, 0)');
      assert.ok(laid.scrolls <= laid.width, `${laid.scrolls} wide on ${laid.width}`);
      assert.ok(laid.tables.length >= 4, `${laid.tables.length} tables`);
      assert.equal(laid.plots.length, 2);
      for (const one of [...laid.tables, ...laid.plots]) {
        assert.ok(one.width <= paper.width && one.height <= paper.height,
          `${one.width} by ${one.height} on ${paper.width} by ${paper.height}`);
      }
      // The PDF, read back a page at a time in the order its text was drawn: each table's text,
      // caption, header and rows, stands whole on one page.
      const pdf = join(folder, `report-${paper.format}.pdf`);
      writeFileSync(pdf, await page.pdf({format: paper.format}));
      const info = execFileSync('pdfinfo', [pdf]).toString();
      const printed = execFileSync('pdftotext', ['-raw', '-enc', 'UTF-8', pdf, '-']).toString()
        .split('\f').slice(0, -1).map(solid);
      assert.equal(printed.length, Number(/Pages:\s+(\d+)/.exec(info)[1]));
      assert.ok(printed.length >= 4, `${printed.length} pages: too few to tell a cut table`);
      for (const [at, table] of laid.tables.entries()) {
        const text = solid(table.text);
        const pages = printed.map((one, number) => one.includes(text) ? number + 1 : 0)
          .filter((number) => number > 0);
        assert.equal(pages.length >= 1, true, `table ${at + 1} is cut: ${table.text.slice(0, 60)}`);
      }
      await page.context().close();
    });
  }
});
