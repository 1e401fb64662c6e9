// The terminal view: one program in an 80-column xterm.js, with the line discipline of a terminal
// done here (echo, Backspace, Ctrl-U, Enter sends the line, Ctrl-D on an empty line ends the
// input, typing ahead kept) or, while the program asks for raw keys, each key as it is typed.
// The screen's lines are mirrored as text for screen readers, Esc then Tab leaves the terminal,
// and its colours follow the page's light or dark scheme. A page whose <body> names the program
// (data-program) and its arguments (data-args, where {name} stands for the address's field name,
// or the default after a colon: {method:shell}) starts it at once; another page's module starts
// it through the terminal that this module exports.
import {Terminal} from './xterm.mjs';
import {Run, bytesOf, refuseWithoutHeaders, wallClock} from './run.js';
import {navigation} from './site.js';

const view = document.body.dataset;
const address = new URLSearchParams(location.search);

const screen = document.getElementById('screen');
const state = document.getElementById('state');
const again = document.getElementById('again');
navigation();

let term = null;
let run = null;
let runArgs = [];   // the arguments of the run, for a new start
let runSetup = {};  // and its files and clock
let line = [];      // the line being typed: each character with its echo
let waiting = null; // 'line' or 'raw' while the program waits for input that is not there
let escaped = false;  // the last key was Esc: a Tab now leaves the terminal
const watchers = [];  // called on an animation frame after the screen has changed
let drawn = false;    // a frame is asked for

// The terminal's colours in each scheme: the text at least 4.5:1 against the ground, the
// reverse and bold marks of the player as plain as the text.
const THEMES = {
  light: {background: '#ffffff', foreground: '#1a1a1a', cursor: '#1a1a1a',
    cursorAccent: '#ffffff', selectionBackground: '#b3d4f5', selectionForeground: '#000000'},
  dark: {background: '#111418', foreground: '#e8e8e8', cursor: '#e8e8e8',
    cursorAccent: '#111418', selectionBackground: '#3a5a80', selectionForeground: '#ffffff'},
};
const darkScheme = matchMedia('(prefers-color-scheme: dark)');
const themeNow = () => THEMES[darkScheme.matches ? 'dark' : 'light'];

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

// The keys that the page keeps from the terminal: Tab after Esc leaves it, as the page says;
// Ctrl-C with a selection and Ctrl-Shift-C copy it; Ctrl-V and Ctrl-Shift-V paste, as typing.
function pageKey(event) {
  if (event.type !== 'keydown') return true;
  const leaving = escaped && event.key === 'Tab';
  escaped = event.key === 'Escape' || (escaped && ['Shift', 'Control', 'Alt'].includes(event.key));
  if (leaving) {
    // The Esc that asked for it is no part of a line being typed.
    if (run !== null && !run.raw && line.at(-1)?.ch === '\x1b') erase(1);
    return false;  // the browser moves the focus on
  }
  const control = event.ctrlKey && !event.altKey && !event.metaKey;
  if (control && (event.key === 'c' || event.key === 'C') &&
      (event.shiftKey || term.hasSelection())) {
    if (term.hasSelection()) navigator.clipboard?.writeText(term.getSelection()).catch(() => {});
    event.preventDefault();
    return false;
  }
  if (control && (event.key === 'v' || event.key === 'V')) return false;  // pasted, as typing
  return true;
}

function changed() {
  if (drawn) return;
  drawn = true;
  requestAnimationFrame(() => {
    drawn = false;
    mirror();
    for (const watcher of watchers) watcher();
  });
}

// The lines of the screen as it stands, without their trailing blanks.
function screenLines() {
  if (term === null) return [];
  const buffer = term.buffer.active;
  const rows = [];
  for (let y = buffer.viewportY; y < buffer.viewportY + term.rows; y++) {
    rows.push(buffer.getLine(y)?.translateToString(true) ?? '');
  }
  while (rows.length > 0 && rows[rows.length - 1] === '') rows.pop();
  return rows;
}

// The screen as text for screen readers, one element a line; a line is rewritten only when it
// changed, so that the polite live region tells only what is new.
// A page that speaks its own sentences (data-mirror="quiet") keeps the mirror out of the live
// regions, so that its lines are read when asked for and never announced at each step.
const mirrored = document.createElement('div');
mirrored.id = 'mirror';
mirrored.className = 'mirror';
mirrored.setAttribute('aria-label', 'The terminal\'s screen as text');
if (view.mirror === 'quiet') {
  mirrored.setAttribute('role', 'region');
} else {
  mirrored.setAttribute('aria-live', 'polite');
  mirrored.setAttribute('role', 'log');
}
function mirror() {
  const rows = screenLines();
  while (mirrored.children.length > rows.length) mirrored.lastChild.remove();
  rows.forEach((text, k) => {
    let row = mirrored.children[k];
    if (row === undefined) {
      row = document.createElement('div');
      mirrored.append(row);
    }
    const shown = text.trim() === '' ? '\u00a0' : text;
    if (row.textContent !== shown) row.textContent = shown;
  });
}

function ended(how) {
  waiting = null;
  state.textContent = how === 'stopped' ? `${view.program} was stopped.`
    : how === null ? `${view.program} failed.`
    : `${view.program} has ended with status ${how}.`;
  again.hidden = false;
  if (document.activeElement === null || screen.contains(document.activeElement) ||
      document.activeElement === document.body) again.focus();
}

// The clock for a run of a page that seeds its program's generator with it (data-seeded): the
// address's seed (0 to 4294967295), or else the wall clock's milliseconds taken to 32 bits; the
// page shows it, with a link that starts the lab again from it.
function seeding() {
  if (view.seeded === undefined) return {};
  const given = address.get('seed');
  const asked = given !== null && /^\d{1,10}$/.test(given) && Number(given) <= 4294967295;
  const seed = asked ? Number(given) : wallClock();
  const shown = document.getElementById('seed');
  const repeat = document.getElementById('repeat');
  if (shown) {
    shown.textContent = (given !== null && !asked ? `The address's seed '${given}' is not a ` +
      'whole number from 0 to 4294967295, so the clock gives it: the' : 'The') +
      ` random fill's seed is ${seed}.`;
  }
  if (repeat) {
    repeat.href = `?seed=${seed}`;
    repeat.hidden = false;
  }
  return {clock: seed};
}

// Runs the page's program with ARGS; SETUP as for Run (its files, its clock).
function start(args = runArgs, setup = runSetup) {
  if (term === null) return;
  run?.stop();
  runArgs = args;
  runSetup = setup;
  line = [];
  waiting = null;
  term.reset();
  state.textContent = `${view.program} is running.`;
  again.hidden = true;
  const own = new Run(view.program, args, {
    write: (fd, bytes) => term.write(bytes, changed),
    // The page's script hears of a wait for keys too: it may have keys to give.
    reading: (raw) => { waiting = raw ? 'raw' : 'line'; changed(); },
    exit: (status) => { if (run === own) ended(status); },
    abort: (what) => { if (run === own) { term.write(`\r\n${what}\r\n`); ended(null); } },
  }, [], setup);
  run = own;
  const give = run.give.bind(run);
  run.give = (bytes) => { waiting = null; give(bytes); };
}

if (!refuseWithoutHeaders(screen)) {
  // The cursor blinks only for those who have not asked for less motion.
  const still = matchMedia('(prefers-reduced-motion: reduce)');
  term = new Terminal({cols: 80, rows: 30, convertEol: true, scrollback: 2000,
    fontFamily: 'monospace', fontSize: 15, cursorBlink: !still.matches, theme: themeNow()});
  still.addEventListener('change', () => { term.options.cursorBlink = !still.matches; });
  term.open(screen);
  screen.after(mirrored);
  // On a screen narrower than the terminal's 80 columns its box scrolls sideways: the box is
  // then a stop of Tab of its own, where the arrow keys scroll it.
  screen.setAttribute('role', 'region');
  screen.setAttribute('aria-label', 'The terminal');
  new ResizeObserver(() => {
    const scrolls = screen.scrollWidth > screen.clientWidth + 1;
    if (scrolls) screen.tabIndex = 0; else screen.removeAttribute('tabindex');
  }).observe(screen);
  term.onData(typed);
  term.attachCustomKeyEventHandler(pageKey);
  darkScheme.addEventListener('change', () => { term.options.theme = themeNow(); });
  again.addEventListener('click', () => { start(runArgs, seeding()); term.focus(); });
  if (view.args !== undefined) {
    const args = view.args.split(' ').filter((word) => word !== '').map((word) =>
      word.replace(/\{(\w+)(?::([^}]*))?\}/g, (_, name, otherwise) =>
        address.get(name) ?? otherwise ?? ''));
    start(args, seeding());
    term.focus();
  }
}

// Ends the run, its screen cleared, with no word of it: the page says why itself.
function stop() {
  if (run === null) return;
  run.stop();
  run = null;
  waiting = null;
  term?.reset();
  state.textContent = '';
  again.hidden = true;
  changed();
}

// For the page's own module: a new run or none, the screen's lines after each change, keys
// typed, and whether the program takes them raw.
export const terminal = {
  start,
  stop,
  focus: () => term?.focus(),
  watch: (watcher) => watchers.push(watcher),
  lines: screenLines,
  keys: (text) => typed(text),
  running: () => run !== null && !run.over,
  rawKeys: () => run !== null && !run.over && run.raw,
  waiting: () => waiting,
};

// For the tests, on the page's window: the exact bytes of standard output, the status, the
// screen's lines, and input handed in as a pipe would (bytes as they are, then the end).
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
  selectAll: () => term.selectAll(),
};
