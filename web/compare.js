// The comparison view: sortlab-compare run with the form's fields as its options, its table (or
// its CSV, shown as a table and saved as it is), the progress of a long run, and the plot that
// the program draws itself as SVG. The form shows the fields of the options that the program's
// description (--describe, JSON) lists, so that an option the program gains needs only its line
// in FIELDS.
import {Run, refuseWithoutHeaders} from './run.js';
import {navigation} from './site.js';

// Each option that the form may pass: its name, its label, and a number, a text or a flag.
// A field marked threads is shown only where the build runs threads (none does).
const FIELDS = [
  {option: 'sizes', label: 'Sizes', kind: 'text', hint: 'array sizes'},
  {option: 'inputs', label: 'Inputs', kind: 'text', hint: 'kinds of input'},
  {option: 'methods', label: 'Methods', kind: 'text', hint: null},  // its hint: the choices
  {option: 'random', label: 'R, random arrays', kind: 'number', hint: '1000'},
  {option: 'seed', label: 'Seed', kind: 'number', hint: '5489'},
  {option: 'jobs', label: 'Jobs', kind: 'number', hint: '1', threads: true},
  {option: 'csv', label: 'CSV', kind: 'flag'},
  {option: 'full-counts', label: 'Count every comparison and store (K, W)', kind: 'flag'},
];
const THREADS = false;
// Where the program writes its plot (--svg) and its report (--report), read back when it ends:
// names in the program's own folder, so that the command line that the report shows runs as it
// stands in any folder.
const PLOT = 'plot.svg';
const REPORT = 'report.html';

const $ = (id) => document.getElementById(id);
const address = new URLSearchParams(location.search);
let offered = [];   // the FIELDS that the program has
let drawsPlot = false;
let writesReport = false;
let run = null;
navigation();

// Runs sortlab-compare with ARGS and no input, as from a pipe that is empty.
function compare(args, callbacks, files = []) {
  const r = new Run('sortlab-compare', args, callbacks, files);
  r.end();
  return r;
}

function build() {
  for (const field of offered) {
    const label = document.createElement('label');
    const input = document.createElement('input');
    input.name = field.option;
    input.id = 'field-' + field.option;
    if (field.kind === 'flag') {
      input.type = 'checkbox';
      input.checked = address.has(field.option);
      label.append(input, ' ', field.label);
    } else {
      // A number is typed as text, so that a value the program cannot take reaches it and is
      // answered, never silently emptied by the browser.
      input.type = 'text';
      if (field.kind === 'number') input.inputMode = 'numeric';
      input.autocomplete = 'off';
      input.placeholder = field.hint;
      input.value = address.get(field.option) ?? '';
      label.append(field.label, ' ', input);
    }
    $('inputs').append(label);
  }
}

function argsOfForm() {
  const args = [];
  for (const field of offered) {
    const input = $('field-' + field.option);
    if (field.kind === 'flag') {
      if (input.checked) args.push('--' + field.option);
    } else if (input.value.trim() !== '') {
      args.push('--' + field.option, input.value.trim());
    }
  }
  if (drawsPlot) args.push('--svg', PLOT);
  if (writesReport) args.push('--report', REPORT);
  return args;
}

// The address of the form's settings, for a link that runs them at once.
function shareSettings() {
  const fields = new URLSearchParams();
  for (const field of offered) {
    const input = $('field-' + field.option);
    if (field.kind === 'flag') {
      if (input.checked) fields.set(field.option, '');
    } else if (input.value.trim() !== '') {
      fields.set(field.option, input.value.trim());
    }
  }
  const query = fields.toString().replace(/=(&|$)/g, '$1');
  $('share').href = 'compare.html' + (query === '' ? '' : '?' + query);
}

// The program's messages without the usage that follows a refusal: the page's form is its usage.
const withoutUsage = (text) => text.replace(/^usage: [^]*$/m, '').trimEnd();

const latin1 = (bytes) => Array.from(bytes, (b) => String.fromCharCode(b)).join('');

// What the figures count, for the table's caption and the plot's text: K and W only when the
// run counts them, so that a run without them reads as it always has.
function countsOf(full) {
  return full ? 'the moves M, the comparisons C, every comparison of two values K and every ' +
    'store into the array W' : 'the moves M and the comparisons C';
}

function showTable(text, csv, full) {
  const result = $('result');
  result.replaceChildren();
  result.hidden = text === '';
  if (!csv) {
    const pre = document.createElement('pre');
    pre.textContent = text;
    result.append(pre);
    return;
  }
  const table = document.createElement('table');
  const counts = countsOf(full);
  table.createCaption().textContent = counts[0].toUpperCase() + counts.slice(1) +
    ' of each method, as sortlab-compare gives them';
  text.split('\n').filter((row) => row !== '').forEach((row, k) => {
    const tr = table.insertRow();
    for (const cell of row.split(',')) {
      const td = document.createElement(k === 0 ? 'th' : 'td');
      td.textContent = cell;
      tr.append(td);
    }
  });
  result.append(table);
}

function start(event) {
  event?.preventDefault();
  run?.stop();
  const args = argsOfForm();
  const csv = args.includes('--csv');
  const full = args.includes('--full-counts');
  let problems = '';
  $('problems').hidden = true;
  $('result').replaceChildren();
  $('plot').replaceChildren();
  $('save').hidden = true;
  $('savesvg').hidden = true;
  $('savereport').hidden = true;
  shareSettings();
  $('done').textContent = '';
  $('state').textContent = 'sortlab-compare ' + args.join(' ') + ' is running.';
  $('stop').disabled = false;
  const progress = $('progress');
  progress.hidden = true;
  run = compare(args, {
    write: (fd, bytes) => {
      if (fd !== 2) return;
      // The progress line is drawn again after each \r; anything else is a message.
      for (const piece of latin1(bytes).split('\r')) {
        const shown = piece.replace(/\x1b\[K/g, '');
        const step = /(\d+) of (\d+) arrays/.exec(shown);
        if (step) {
          progress.max = Number(step[2]);
          progress.value = Number(step[1]);
          progress.hidden = false;
          $('done').textContent = shown.replace(/^sortlab-compare: /, '');
        } else if (shown !== '') {
          problems += shown;
          $('problems').textContent = withoutUsage(problems);
          $('problems').hidden = false;
        }
      }
    },
    exit: (status, files) => {
      progress.hidden = true;
      $('done').textContent = '';
      $('stop').disabled = true;
      $('state').textContent = `sortlab-compare has ended with status ${status}.`;
      const text = run.output();
      showTable(text, csv, full);
      if (csv && status === 0) {
        const save = $('save');
        URL.revokeObjectURL(save.href);
        save.href = URL.createObjectURL(new Blob([Uint8Array.from(text, (c) => c.charCodeAt(0))],
          {type: 'text/csv'}));
        save.hidden = false;
      }
      if (files[PLOT]) {
        const img = document.createElement('img');
        // The K panels, of the growth and of the bars, carry the two bounds, named when drawn.
        const bounds = full && new TextDecoder().decode(files[PLOT]).includes('log&#8322; n!');
        img.alt = `The plot drawn by sortlab-compare: ${countsOf(full)} of each method against ` +
          'the size of the array, for each kind of input' + (bounds ? ', K beside its bounds ' +
          'ceil(log2 n!) and n log2 n' : '') + '; its figures are the table above.';
        const svg = URL.createObjectURL(new Blob([files[PLOT]], {type: 'image/svg+xml'}));
        img.src = svg;
        $('plot').append(img);
        $('plot').tabIndex = 0;
        const saveSvg = $('savesvg');
        URL.revokeObjectURL(saveSvg.href);
        saveSvg.href = svg;
        saveSvg.hidden = false;
      }
      // The report as the program wrote it, to hand in or print.
      if (files[REPORT]) {
        const saveReport = $('savereport');
        URL.revokeObjectURL(saveReport.href);
        saveReport.href = URL.createObjectURL(new Blob([files[REPORT]], {type: 'text/html'}));
        saveReport.hidden = false;
      }
    },
    abort: (what) => {
      $('stop').disabled = true;
      $('state').textContent = `sortlab-compare failed: ${what}`;
    },
  }, [...(drawsPlot ? [PLOT] : []), ...(writesReport ? [REPORT] : [])]);
}

function stop() {
  run?.stop();
  $('stop').disabled = true;
  $('progress').hidden = true;
  $('state').textContent = 'sortlab-compare was stopped.';
}

// The options come from the program's own description; then the form, and a run at once when
// the address names a field.
if (!refuseWithoutHeaders($('view'))) {
  $('state').textContent = 'Loading sortlab-compare.';
  const described = compare(['--describe'], {
    exit: () => {
      const options = new Map(JSON.parse(described.output()).options.map((option) =>
        [option.name, option]));
      const listed = new Set(options.keys());
      offered = FIELDS
        .filter((field) => listed.has(field.option) && (!field.threads || THREADS))
        .map((field) => ({...field, hint: field.hint ?? options.get(field.option).choices
          ?.join(',') ?? ''}));
      drawsPlot = listed.has('svg');
      writesReport = listed.has('report');
      build();
      $('loading').remove();
      shareSettings();
      $('fields').addEventListener('input', shareSettings);
      $('fields').addEventListener('submit', start);
      $('stop').addEventListener('click', stop);
      $('state').textContent = '';
      if (offered.some((field) => address.has(field.option))) start();
    },
    abort: (what) => {
      $('loading').remove();
      $('state').textContent = `sortlab-compare failed: ${what}`;
    },
  });
}

// For the tests: the exact bytes of standard output of the last run, and its status.
self.sortlab = {
  output: () => run?.output() ?? '',
  status: () => run?.exitStatus ?? null,
};
