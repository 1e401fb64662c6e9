// What the trace and race pages know of a sort, all of it from sortlab-trace run in WebAssembly:
// the methods and input kinds from its --help, the events from its --csv (with the notes of its
// --text trace and the counter line that the text ends with), the starting array from its
// player's first screen. From these the array at any step, and the marks of the step.
import {Terminal} from './xterm.mjs';
import {Run} from './run.js';

const TRACER = 'sortlab-trace';
const VALUESFILE = '/values.txt';  // where the page puts values of one's own for --values
// The note at the end of a line of the text trace: a pass's gap, the build, a sift, a fit, a pivot.
const NOTE = / (gap -?\d+|heap of \d+|value -?\d+(, heap of \d+)?|pivot -?\d+)$/;

// One run of sortlab-trace with ARGS and INPUT (a string, then the end): {status, out, err}.
export function traceRun(args, input = '', setup = {}) {
  return new Promise((done) => {
    const err = [];
    const run = new Run(TRACER, args, {
      write: (fd, bytes) => { if (fd === 2) err.push(new TextDecoder().decode(bytes)); },
      exit: (status) => done({status, out: run.output(), err: err.join('')}),
      abort: (what) => done({status: null, out: run.output(), err: String(what)}),
    }, [], setup);
    if (input !== '') run.give(Uint8Array.from(input, (c) => c.charCodeAt(0)));
    run.end();
  });
}

// The choices of the help's item for NAME: "  --input KIND   ascending, descending, zero, organ,
// random, permutation,\n                 nearly or few (default random)" gives its names, in order;
// the item runs on over the more deeply indented lines below it.
function choicesOf(help, name) {
  const lines = help.split('\n');
  const at = lines.findIndex((row) => new RegExp(`^\\s+${name}\\s`).test(row));
  if (at < 0) return [];
  const indent = lines[at].search(/\S/);
  let item = lines[at];
  for (let k = at + 1; k < lines.length && /^\s+[^\s-]/.test(lines[k]) &&
    lines[k].search(/\S/) > indent; k++) item += ' ' + lines[k].trim();
  const listed = item.replace(new RegExp(`^\\s+${name}\\s+(\\S+\\s\\s+)?`), '')
    .replace(/\(.*$/, '');
  return listed.split(/,\s*|\s+or\s+/).map((word) => word.trim())
    .filter((word) => /^[a-z]+$/.test(word));
}

// The kinds whose arrays are drawn from the seed, which alone take --seed and --array, as the
// help's closing remark names them: null until the help has been read.
let drawnKinds = null;

// The program's methods and input kinds, as its --help lists them.
export async function traceChoices() {
  const help = (await traceRun(['--help'])).out;
  const drawn = help.replace(/\s+/g, ' ').match(/drawn inputs only \(([^)]*)\)/);
  if (drawn) {
    drawnKinds = drawn[1].split(/,\s*|\s+or\s+/).map((word) => word.trim());
  }
  return {methods: choicesOf(help, 'METHOD'), inputs: choicesOf(help, '--input'), help};
}

// Whether the seed and the array number are the input's to take.
function seeded(input) {
  return drawnKinds === null || drawnKinds.includes(input || 'random');
}

// The arguments for ASKED = {method, input, seed, array, values, full}: values (text) go as a
// file, and full asks for the full counts K and W with every comparison an event.
export function traceArgs(asked) {
  const args = [asked.method];
  if (asked.full) args.push('--full-counts');
  if (asked.values !== undefined && asked.values !== null) {
    args.push('--values', VALUESFILE);
  } else {
    if (asked.input) args.push('--input', asked.input);
    const takes = seeded(asked.input);
    if (takes && asked.seed !== '' && asked.seed !== undefined) {
      args.push('--seed', String(asked.seed));
    }
    if (takes && asked.array !== '' && asked.array !== undefined) {
      args.push('--array', String(asked.array));
    }
  }
  return args;
}

export function traceSetup(asked) {
  if (asked.values === undefined || asked.values === null) return {};
  return {inputs: {[VALUESFILE]: new TextEncoder().encode(asked.values)}};
}

// The lines of a screen that the player drew: its bytes through a terminal of the page's size.
function screenOf(bytes) {
  return new Promise((done) => {
    const term = new Terminal({cols: 80, rows: 30, convertEol: true});
    term.write(Uint8Array.from(bytes, (c) => c.charCodeAt(0)), () => {
      const rows = [];
      for (let y = 0; y < term.rows; y++) {
        rows.push(term.buffer.active.getLine(y).translateToString(true));
      }
      term.dispose();
      done(rows);
    });
  });
}

// The values listed between the player's title and its counter line.
function listedValues(rows) {
  const end = rows.findIndex((row) => /^M = /.test(row));
  const numbers = rows.slice(1, end < 0 ? rows.length : end).join(' ').match(/-?\d+/g) || [];
  return numbers.map(Number);
}

// Everything about the sort ASKED: {start, events, counter, total, method}, or {problem} with the
// program's message when it refuses.
export async function traceOf(asked) {
  const args = traceArgs(asked);
  const setup = traceSetup(asked);
  const [csv, text, first] = await Promise.all([traceRun(args.concat('--csv'), '', setup),
    traceRun(args.concat('--text'), '', setup), traceRun(args.concat('--play'), 'q', setup)]);
  if (csv.status !== 0) return {problem: csv.err.trim() || `${TRACER} failed`};
  // The player shows 200 values: a file of another length is traced, but not played.
  if (first.status !== 0) return {problem: first.err.trim() || `${TRACER} failed`};
  const start = listedValues(await screenOf(first.out));
  const lines = text.out.split('\n');
  const events = [null];  // numbered from 1
  for (const row of csv.out.split('\n').slice(1)) {
    if (row === '') continue;
    const [step, event, i, j, writes, moves, comparisons, all, stores, first, second, less] =
      row.split(',');
    const found = {step: Number(step), event, i: Number(i || 0), j: Number(j || 0),
      writes: writes === '' ? [] : writes.split(' ').map((w) => w.split('=').map(Number)),
      M: Number(moves), C: Number(comparisons), note: ''};
    // The full counts' columns, there only when the trace counts them.
    if (all !== undefined) {
      Object.assign(found, {K: Number(all), W: Number(stores)});
      if (event === 'compare') {
        Object.assign(found, {first: Number(first), second: Number(second), less: less === '1'});
      }
    }
    events.push(found);
  }
  // The text trace's lines are the same events in the same order, after its header.
  for (let k = 1; k < events.length; k++) {
    const note = NOTE.exec(lines[k] ?? '');
    if (note) events[k].note = note[1];
  }
  const counter = lines.filter((row) => /^M = /.test(row)).pop() ?? '';
  return {start, events, counter, total: events.length - 1, args, setup, method: asked.method};
}

// The array after event STEP of TRACE (0: the start).
export function arrayAt(trace, step) {
  const values = [0].concat(trace.start);
  for (let k = 1; k <= step && k <= trace.total; k++) {
    for (const [at, value] of trace.events[k].writes) values[at] = value;
  }
  return values;  // values[1..n]
}

// What the picture marks at STEP: the event's positions and the positions written, and the
// method's structure as the events up to it tell it.
export function structureAt(trace, step) {
  const marks = {positions: [], written: [], event: trace.events[step] ?? null};
  if (step <= 0) return marks;
  const now = trace.events[step];
  marks.positions = [now.i, now.j].filter((at) => at > 0);
  marks.written = now.writes.map(([at]) => at);
  // Back to the start of the current pass, sift or partition.
  let k = step;
  while (k > 1 && !['pass', 'sift', 'partition', 'build', 'root'].includes(trace.events[k].event)) {
    k--;
  }
  const head = trace.events[k];
  if (head.event === 'pass') {
    marks.gap = head.j - head.i;
  } else if (head.event === 'sift') {
    marks.heap = head.j;                      // the heap is A[1..j]
    marks.path = [head.i];
    for (let e = k + 1; e <= step; e++) {
      const ev = trace.events[e];
      if (ev.event === 'move') marks.path.push(ev.j);
      if (ev.event === 'fits' || ev.event === 'child') marks.path.push(ev.j);
    }
    marks.path = [...new Set(marks.path)];
    const value = /^value (-?\d+)/.exec(head.note);
    if (value) marks.sifted = Number(value[1]);
  } else if (head.event === 'partition') {
    marks.stretch = [head.i, head.j];
    const pivot = /^pivot (-?\d+)/.exec(head.note);
    if (pivot) marks.pivot = Number(pivot[1]);
    // I and J as the scans and exchanges left them: a scan passes a position, an exchange
    // moves both on by one.
    let I = head.i;
    let J = head.j;
    for (let e = k + 1; e <= step; e++) {
      const ev = trace.events[e];
      if (ev.event === 'left') I = ev.i + 1;
      if (ev.event === 'right') J = ev.i - 1;
      if (ev.event === 'swap') { I = ev.i + 1; J = ev.j - 1; }
    }
    marks.I = I;
    marks.J = J;
  } else if (head.event === 'build') {
    marks.heap = trace.start.length;
  } else if (head.event === 'root') {
    marks.heap = head.i - 1;  // the root has gone to A[i], the first place of the sorted part
  }
  return marks;
}
