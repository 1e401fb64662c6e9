// One sort as the trace and race pages know it, all of it from sortlab-trace run in WebAssembly:
// the events of its --csv, each matched with its row of the method's description (--describe),
// the values that the notes of its --text trace name, the counter line that the text ends with,
// and the starting array from its player's first screen. The outputs are read as they stream,
// so that a long trace is never held twice; a trace longer than the page follows is refused.
import {Terminal} from './xterm.mjs';
import {Run} from './run.js';
import {TRACER, capitalised, inputOf, optionOf} from './description.js';

const VALUESFILE = '/values.txt';  // where the page puts values of one's own for --values
// The most steps a page follows: each step takes some sixty bytes of the page's memory.
export const MOSTSTEPS = 1000000;
// The largest array the page asks for, and so the height of the player's first screen that
// lists it whole at ten values a line, with its title, counter, status, keys and prompt.
const MOSTVALUES = 10000;

// The arguments for ASKED = {method, input, size, seed, array, values, full} of the program
// described by ABOUT: values (text) go as a file; the seed and the array number go only with a
// kind that is drawn, and the size only where the program takes one; full asks for the full
// counts K and W with every comparison an event.
export function traceArgs(asked, about) {
  const args = [asked.method];
  if (asked.full) args.push('--full-counts');
  if (asked.values !== undefined && asked.values !== null) {
    args.push('--values', VALUESFILE);
    return args;
  }
  if (asked.input) args.push('--input', asked.input);
  if (asked.size !== undefined && asked.size !== '' && optionOf(about, 'size')) {
    args.push('--size', String(asked.size));
  }
  if (inputOf(about, asked.input || 'random')?.drawn) {
    if (asked.seed !== undefined && asked.seed !== '') args.push('--seed', String(asked.seed));
    if (asked.array !== undefined && asked.array !== '') args.push('--array', String(asked.array));
  }
  return args;
}

export function traceSetup(asked) {
  if (asked.values === undefined || asked.values === null) return {};
  return {inputs: {[VALUESFILE]: new TextEncoder().encode(asked.values)}};
}

// The program's refusal in one sentence of the page: the first line of what it said, without the
// program's name, the page's own file name or the usage that follows.
export function refusal(err) {
  const line = (err.split('\n').find((text) => text.trim() !== '') ?? '').trim()
    .replace(new RegExp(`^${TRACER}: `), '')
    .replace(new RegExp(`--values '${VALUESFILE}': `), 'the values, ');
  if (line === '') return `${TRACER} failed.`;
  return capitalised(line) + (/[.!?]$/.test(line) ? '' : '.');
}

// A column of whole numbers that grows as the rows come.
class Column {
  constructor(kind = Int32Array) {
    this.kind = kind;
    this.data = new kind(4096);
    this.length = 0;
  }

  push(value) {
    if (this.length === this.data.length) {
      const grown = new this.kind(this.data.length * 2);
      grown.set(this.data);
      this.data = grown;
    }
    this.data[this.length++] = value;
  }

  set(at, value) {
    while (this.length <= at) this.push(0);
    this.data[at] = value;
  }

  done() {
    return this.data.subarray(0, this.length);
  }
}

// Lines of the bytes given, one call of LINE each, the last one at the end.
function lineReader(line) {
  const decoder = new TextDecoder('latin1');
  let rest = '';
  return {
    push(bytes) {
      const parts = (rest + decoder.decode(bytes, {stream: true})).split('\n');
      rest = parts.pop();
      for (const part of parts) line(part);
    },
    end() {
      if (rest !== '') line(rest);
      rest = '';
    },
  };
}

// One run of sortlab-trace whose standard output goes to LINE a line at a time, stopped once
// STOP() says so: {status, err, stopped}.
function streamed(args, setup, line, stop) {
  return new Promise((done) => {
    const err = [];
    const reader = lineReader(line);
    const run = new Run(TRACER, args, {
      write: (fd, bytes) => {
        if (fd === 2) {
          err.push(new TextDecoder().decode(bytes));
          return;
        }
        reader.push(bytes);
        if (stop()) {
          run.stop();
          done({status: null, err: '', stopped: true});
        }
      },
      exit: (status) => {
        reader.end();
        done({status, err: err.join(''), stopped: false});
      },
      abort: (what) => done({status: null, err: String(what), stopped: false}),
    }, [], {...setup, keep: false});
    run.end();
  });
}

// The player's first screen, for the starting array: its bytes through a terminal of the height
// that the page gave the player.
function firstScreen(args, setup) {
  const rows = Math.ceil(MOSTVALUES / 10) + 8;
  return new Promise((done) => {
    const err = [];
    const run = new Run(TRACER, args.concat('--play'), {
      write: (fd, bytes) => { if (fd === 2) err.push(new TextDecoder().decode(bytes)); },
      exit: (status) => {
        if (status !== 0) {
          done({problem: refusal(err.join(''))});
          return;
        }
        const term = new Terminal({cols: 80, rows, convertEol: true, scrollback: 0});
        const bytes = run.output();
        term.write(Uint8Array.from(bytes, (c) => c.charCodeAt(0)), () => {
          const lines = [];
          for (let y = 0; y < term.rows; y++) {
            lines.push(term.buffer.active.getLine(y)?.translateToString(true) ?? '');
          }
          term.dispose();
          // The values listed between the title and the counter line.
          const end = lines.findIndex((line) => /^M = /.test(line));
          const listed = lines.slice(1, end < 0 ? lines.length : end).join(' ')
            .match(/-?\d+/g) ?? [];
          done({start: listed.map(Number)});
        });
      },
      abort: (what) => done({problem: String(what)}),
    }, [], {...setup, rows});
    run.give(new Uint8Array([113]));  // q
    run.end();
  });
}

// A regular expression that finds a note made from TEMPLATE at the end of a line of the text
// trace, with the field VALUE's digits as its first group, or null where the note names none.
function noteFinder(template) {
  if (!template.includes('{value}')) return null;
  let pattern = '';
  let valueGroup = 0;
  let groups = 0;
  for (const piece of template.split(/(\{[^}]*\})/)) {
    if (/^\{[^}]*\}$/.test(piece)) {
      groups += 1;
      if (piece === '{value}' && valueGroup === 0) valueGroup = groups;
      pattern += '(-?\\d+|\\?|yes|no)';
    } else {
      pattern += piece.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    }
  }
  return {pattern: new RegExp(`  ${pattern}$`), group: valueGroup};
}

// The row of the method's description that each event of the trace tells. A word names one row,
// but for comparisons, which are told apart by the value held aside (no position for it) and
// then by the event that follows at once, which the comparison decides.
function rowsOf(method, words, wordOf, iAt, jAt, total) {
  const rows = method.events;
  const byWord = new Map();
  rows.forEach((row, k) => {
    if (!byWord.has(row.word)) byWord.set(row.word, []);
    byWord.get(row.word).push(k);
  });
  const kinds = new Uint8Array(total + 1);
  for (let k = 1; k <= total; k++) {
    let found = byWord.get(words[wordOf[k]]) ?? [];
    if (found.length > 1) {
      const held = found.filter((r) => (rows[r].held === 1 ? iAt[k] === 0
        : rows[r].held === 2 ? jAt[k] === 0 : iAt[k] > 0 && jAt[k] > 0));
      if (held.length > 0) found = held;
    }
    if (found.length > 1) {
      const next = k < total ? words[wordOf[k + 1]] : '';
      found = [found.find((r) => rows[r].decides.includes(next)) ??
        found.find((r) => rows[r].decides.length === 0) ?? found[0]];
    }
    kinds[k] = found.length > 0 ? found[0] : 255;
  }
  return kinds;
}

// Everything about the sort ASKED of the program described by ABOUT: the trace (below), or
// {problem} with the page's sentence where the program refuses or the trace is longer than MOST.
export async function traceOf(asked, about, most = MOSTSTEPS) {
  const method = about.methods.find((row) => row.name === asked.method);
  if (method === undefined) return {problem: `No method ${asked.method}.`};
  const args = traceArgs(asked, about);
  const setup = traceSetup(asked);
  const words = [];
  const wordIndex = new Map();
  const wordOf = new Column(Uint8Array);
  const iAt = new Column();
  const jAt = new Column();
  const moves = new Column();
  const comparisons = new Column();
  const compared = new Column();
  const stores = new Column();
  const first = new Column();
  const second = new Column();
  const less = new Column(Uint8Array);
  const writeFrom = new Column();
  const writeAt = new Column();
  const writeTo = new Column();
  const value = new Column();
  const noted = new Column(Uint8Array);
  for (const column of [wordOf, iAt, jAt, moves, comparisons, compared, stores, first, second,
    less, writeFrom, value, noted]) column.push(0);  // step 0, the start
  let full = false;
  let header = true;
  const csvLine = (line) => {
    if (header) {
      header = false;
      full = line.split(',').includes('K');
      return;
    }
    if (line === '') return;
    const cells = line.split(',');
    const word = cells[1];
    if (!wordIndex.has(word)) {
      wordIndex.set(word, words.length);
      words.push(word);
    }
    wordOf.push(wordIndex.get(word));
    iAt.push(Number(cells[2] || 0));
    jAt.push(Number(cells[3] || 0));
    writeFrom.push(writeAt.length);
    if (cells[4] !== '') {
      for (const write of cells[4].split(' ')) {
        const equals = write.indexOf('=');
        writeAt.push(Number(write.slice(0, equals)));
        writeTo.push(Number(write.slice(equals + 1)));
      }
    }
    moves.push(Number(cells[5]));
    comparisons.push(Number(cells[6]));
    if (full) {
      compared.push(Number(cells[7]));
      stores.push(Number(cells[8]));
      first.push(Number(cells[9] || 0));
      second.push(Number(cells[10] || 0));
      less.push(cells[11] === '1' ? 1 : 0);
    }
  };
  // The notes that name a value, by the event's word.
  const finders = new Map();
  for (const row of method.events) {
    const finder = noteFinder(row.note);
    if (finder === null) continue;
    if (!finders.has(row.word)) finders.set(row.word, []);
    finders.get(row.word).push(finder);
  }
  let counter = '';
  const textLine = (line) => {
    if (line.startsWith('M = ')) {
      counter = line;
      return;
    }
    const [step, word] = line.trimStart().split(/\s+/, 2);
    const found = finders.get(word);
    if (found === undefined) return;
    for (const {pattern, group} of found) {
      const match = pattern.exec(line);
      if (match) {
        value.set(Number(step), Number(match[group]));
        noted.set(Number(step), 1);
        return;
      }
    }
  };
  const tooLong = () => iAt.length > most + 1;
  const [csv, text, screen] = await Promise.all([streamed(args.concat('--csv'), setup, csvLine,
    tooLong), streamed(args.concat('--text'), setup, textLine, () => value.length > most + 1),
  firstScreen(args, setup)]);
  if (csv.stopped || text.stopped) {
    return {problem: `${capitalised(method.title)} takes more than ${most} steps on this array, ` +
      'more than the page follows: a shorter array will do.'};
  }
  if (csv.status !== 0) return {problem: refusal(csv.err)};
  if (screen.problem) return {problem: screen.problem};
  const total = iAt.length - 1;
  writeFrom.push(writeAt.length);
  const trace = {
    method, args, setup, full, counter, total,
    n: screen.start.length,
    start: Int32Array.from([0, ...screen.start]),
    i: iAt.done(), j: jAt.done(), M: moves.done(), C: comparisons.done(),
    K: full ? compared.done() : null, W: full ? stores.done() : null,
    first: full ? first.done() : null, second: full ? second.done() : null,
    less: full ? less.done() : null,
    writeFrom: writeFrom.done(), writeAt: writeAt.done(), writeTo: writeTo.done(),
  };
  trace.kind = rowsOf(method, words, wordOf.done(), trace.i, trace.j, total);
  // A value that no note names: the one an event writes alone, where it tells no second position.
  while (value.length <= total) value.push(0);
  trace.value = value.done();
  const isNoted = noted.done();
  // The value each write replaces, for stepping back, and the latest event that starts the
  // pictures afresh at or before each step.
  const now = Int32Array.from(trace.start);
  trace.writeWas = new Int32Array(trace.writeAt.length);
  trace.fresh = new Int32Array(total + 1);
  for (let k = 1; k <= total; k++) {
    const row = method.events[trace.kind[k]];
    trace.fresh[k] = row?.fresh ? k : trace.fresh[k - 1];
    for (let w = trace.writeFrom[k]; w < trace.writeFrom[k + 1]; w++) {
      trace.writeWas[w] = now[trace.writeAt[w]];
      now[trace.writeAt[w]] = trace.writeTo[w];
    }
    if ((k >= isNoted.length || !isNoted[k]) && row?.writes === 1 && trace.j[k] === 0 &&
        trace.writeFrom[k + 1] > trace.writeFrom[k]) {
      trace.value[k] = trace.writeTo[trace.writeFrom[k]];
    }
  }
  return trace;
}
