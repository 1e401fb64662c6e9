// The terminal view: one program in an 80-column xterm.js, with the line discipline of a terminal
// done here (echo, Backspace, Ctrl-U, Enter sends the line, Ctrl-D on an empty line ends the
// input, typing ahead kept) or, while the program asks for raw keys, each key as it is typed.
// The page's <body> names the program (data-program) and its arguments (data-args, where
// {name} stands for the address's field name, or the default after a colon: {method:shell}).
/* global Terminal, Run, refuseWithoutHeaders, bytesOf, navigation */
'use strict';

const view = document.body.dataset;
const address = new URLSearchParams(location.search);
const args = (view.args || '').split(' ').filter((word) => word !== '').map((word) =>
  word.replace(/\{(\w+)(?::([^}]*))?\}/g, (_, name, otherwise) => address.get(name) ?? otherwise ?? ''));

const screen = document.getElementById('screen');
const state = document.getElementById('state');
const again = document.getElementById('again');
navigation();

let term = null;
let run = null;
let line = [];      // the line being typed: each character with its echo
let waiting = null; // 'line' or 'raw' while the program waits for input that is not there

// The echo of a character as a terminal shows it: a control character as ^X.
function echoOf(ch) {
  const code = ch.charCodeAt(0);
  if (code < 32) return '^' + String.fromCharCode(code + 64);
  if (code === 127) return '^?';
  return ch;
}

function erase(count) {
  for (let k = 0; k < count; k++) {
    const gone = line.pop();
    if (gone === undefined) return;
    term.write('\b \b'.repeat(gone.echo.length));
  }
}

// A key or a piece of pasted text from the terminal.
function typed(data) {
  if (run === null || run.over) return;
  if (run.raw) {
    for (const key of keysOf(data)) run.give(bytesOf(key));
    return;
  }
  for (const ch of data) {
    if (ch === '\r' || ch === '\n') {
      term.write('\r\n');
      run.give(bytesOf(line.map((c) => c.ch).join('') + '\n'));
      line = [];
    } else if (ch === '\x7f' || ch === '\b') {
      erase(1);
    } else if (ch === '\x15') {
      erase(line.length);
    } else if (ch === '\x04') {
      // On an empty line the end of the input; else the line so far, without its end.
      if (line.length === 0) {
        run.end();
      } else {
        run.give(bytesOf(line.map((c) => c.ch).join('')));
        line = [];
      }
    } else if (ch === '\x03') {
      term.write('^C\r\n');
      run.stop();
      ended('stopped');
    } else {
      const echo = echoOf(ch);
      line.push({ch, echo});
      term.write(echo);
    }
  }
}

// The keys in DATA: an escape sequence (an arrow, a function key) is one key.
function keysOf(data) {
  return data.match(/\x1b\[[0-9;]*[~A-Za-z]|\x1bO[A-Za-z]|\x1b.?|[\s\S]/g) || [];
}

function ended(how) {
  waiting = null;
  state.textContent = how === 'stopped' ? `${view.program} was stopped.`
    : how === null ? `${view.program} failed.`
    : `${view.program} has ended with status ${how}.`;
  again.hidden = false;
  again.focus();
}

function start() {
  line = [];
  waiting = null;
  term.reset();
  state.textContent = `${view.program} is running.`;
  again.hidden = true;
  run = new Run(view.program, args, {
    write: (fd, bytes) => term.write(bytes),
    reading: (raw) => { waiting = raw ? 'raw' : 'line'; },
    exit: (status) => ended(status),
    abort: (what) => { term.write(`\r\n${what}\r\n`); ended(null); },
  });
  const give = run.give.bind(run);
  run.give = (bytes) => { waiting = null; give(bytes); };
  term.focus();
}

if (!refuseWithoutHeaders(screen)) {
  term = new Terminal({cols: 80, rows: 30, convertEol: true, scrollback: 2000,
    fontFamily: 'monospace', fontSize: 15, cursorBlink: true});
  term.open(screen);
  term.onData(typed);
  again.addEventListener('click', start);
  start();
}

// For the tests: the exact bytes of standard output, the status, the screen's lines, and input
// handed in as a pipe would (bytes as they are, then the end).
self.sortlab = {
  output: () => run?.output() ?? '',
  status: () => run?.exitStatus ?? null,
  waiting: () => waiting,
  screen: () => {
    if (term === null) return '';
    const buffer = term.buffer.active;
    const rows = [];
    for (let y = 0; y < buffer.length; y++) rows.push(buffer.getLine(y).translateToString(true));
    return rows.join('\n');
  },
  feed: (text) => run.give(bytesOf(text)),
  end: () => run.end(),
};
