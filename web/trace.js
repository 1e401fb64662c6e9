// The trace page: sortlab-trace's player in the terminal, with the array as bars beside it, the
// method's code with the current line, and one sentence for the step, all following the player.
// The fields choose the method and the array (an input kind, a seed and an array number, or
// values of one's own), and whether to count K and W too; the slider and the address
// (?method=heap&input=descending&seed=S&array=K&full-counts&step=50) choose the step, and the
// address follows the player as it moves.
import {asker} from './asker.js';
import {drawBars, drawTree} from './bars.js';
import {GROWTH, METHODTEXT, highlightCode, lineOf, sentenceOf, showCode} from './methods.js';
import {isolated} from './run.js';
import {sound, soundControls} from './sound.js';
import {terminal} from './terminal.js';
import {arrayAt, structureAt, traceArgs, traceChoices, traceOf, traceRun, traceSetup}
  from './tracing.js';

const field = (id) => document.getElementById(id);
const asked = new URLSearchParams(location.search);
let traced = null;    // the trace of the sort shown: traceOf's answer
let method = '';
let shownStep = -1;
let wantedStep = 0;   // the step to go to once the player waits for keys
let expected = null;  // the step asked of the player, until it shows it
let ownValues = null; // the values of one's own, or null
let shownValues = []; // the array at the step shown
const heard = sound();
const voice = heard.voice();
const ask = asker({run: (args, setup) => traceRun(args, '', setup), goOn: (step) => stepTo(step),
  valueAt: (at) => shownValues[at]});

function setOptions(select, names, chosen) {
  select.replaceChildren();
  for (const name of names) {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = name;
    select.append(option);
  }
  // A name as the program takes it: whole, or the start of one.
  const match = names.find((name) => name === chosen) ??
    names.find((name) => chosen && name.startsWith(chosen));
  if (match) select.value = match;
}

// The fields' settings, as the address and sortlab-trace take them.
function settings() {
  const chosen = {method: field('method').value};
  if (field('full').checked) chosen.full = true;
  if (ownValues !== null) {
    chosen.values = ownValues;
    return chosen;
  }
  chosen.input = field('input').value;
  if (field('seed').value.trim() !== '') chosen.seed = field('seed').value.trim();
  if (field('array').value.trim() !== '') chosen.array = field('array').value.trim();
  return chosen;
}

let current = {};     // the settings of the trace shown, which the address holds

function remember(step) {
  const chosen = current;
  const fields = new URLSearchParams();
  for (const name of ['method', 'input', 'seed', 'array']) {
    if (chosen[name] !== undefined) fields.set(name, chosen[name]);
  }
  if (chosen.full) fields.set('full-counts', '');
  ask.address(fields);
  fields.set('step', String(step));
  // A flag stands in the address by its name alone, as on the comparison page.
  history.replaceState(null, '', '?' + fields.toString().replace(/=(&|$)/g, '$1'));
}

function show(step) {
  if (traced === null || traced.problem) return;
  step = Math.max(0, Math.min(step, traced.total));
  const from = shownStep;
  shownStep = step;
  const values = arrayAt(traced, step);
  shownValues = values;
  // The tone of the step shown, or of the latest of the steps passed on the way to it.
  const valueOf = (k) => {
    const event = traced.events[k];
    if (event === null || event === undefined) return null;
    if (event.writes.length > 0) return event.writes[0][1];
    return k === step && event.i > 0 ? values[event.i] : null;
  };
  if (step > from && from >= 0) voice.passed(from, step, valueOf);
  else if (step !== from && from >= 0) voice.step(valueOf(step));
  const marks = structureAt(traced, step);
  const where = `Step ${step} of ${traced.total}`;
  const asTree = method === 'heap' && field('tree').getAttribute('aria-pressed') === 'true';
  (asTree ? drawTree : drawBars)(field('bars'), field('bars-text'), values, marks, where);
  field('step').value = String(step);
  field('where').textContent = where;
  field('say').textContent = sentenceOf(traced, step, values, marks);
  highlightCode(field('code'), lineOf(method, traced, step));
  remember(step);
  if (step === traced.total && step !== from) ask.ended();
}

// The player's step, as its status line says it.
function playerStep() {
  for (const row of terminal.lines()) {
    const found = /^Step (\d+) of (\d+)/.exec(row);
    if (found) return Number(found[1]);
  }
  return null;
}

// Asks the player for STEP, as g STEP Enter typed would.
function playerTo(step) {
  expected = step;
  terminal.keys(`g${step}\r`);
}

function followPlayer() {
  if (wantedStep !== null && terminal.waiting() === 'raw') {
    const step = wantedStep;
    wantedStep = null;
    if (step > 0) playerTo(step);
    return;
  }
  const step = playerStep();
  if (step === null || wantedStep !== null) return;
  if (expected !== null) {
    if (step !== expected) return;  // the player has not got there yet
    expected = null;
  }
  // In practice the page stops before a question's step, and takes the player back there.
  const stop = ask.gate(shownStep, step);
  if (stop !== null && stop !== step) {
    playerTo(stop);
    show(stop);
    return;
  }
  if (step !== shownStep) show(step);
}

function describe() {
  const text = METHODTEXT[method];
  const about = field('about');
  about.replaceChildren();
  if (text === undefined) return;
  const growth = document.createElement('a');
  growth.href = GROWTH.link;
  growth.textContent = GROWTH.label;
  for (const [name, ...words] of [['The idea', text.idea], ['Invariant', text.invariant],
    ['What M and C count', text.counts], ['Growth', GROWTH.text, growth, '.']]) {
    const p = document.createElement('p');
    const b = document.createElement('strong');
    b.textContent = name + ': ';
    p.append(b, ...words);
    about.append(p);
  }
}

// A step chosen on the page (the slider, a swipe, the practice going on): shown at once, and asked
// of the player; set once the page's controls are in place.
let stepTo = () => {};

let tracing = 0;  // the latest trace asked for: an earlier one that ends later is dropped

async function trace(step) {
  const asking = ++tracing;
  const chosen = settings();
  method = chosen.method;
  field('tree').hidden = method !== 'heap';
  showCode(field('code'), method);
  describe();
  field('problems').hidden = true;
  field('where').textContent = 'Tracing…';
  const found = await traceOf(chosen);
  if (asking !== tracing) return;
  traced = found;
  current = chosen;
  if (traced.problem) {
    // The player says it too, as the program does on a terminal.
    field('problems').textContent = traced.problem;
    field('problems').hidden = false;
    field('where').textContent = 'No trace';
    field('bars').replaceChildren();
    field('bars-text').textContent = '';
    field('say').textContent = '';
    traced = null;
    wantedStep = null;
    terminal.start(traceArgs(chosen).concat('--play'), traceSetup(chosen));
    return;
  }
  field('step').max = String(traced.total);
  voice.range(Math.min(...traced.start), Math.max(...traced.start));
  const practising = await ask.start(traced.args, traced.setup, await ask.chosen(method),
    field('seed').value.trim());
  if (asking !== tracing) return;
  if (practising !== '') {
    field('problems').textContent = practising;
    field('problems').hidden = false;
  }
  wantedStep = Math.max(0, Math.min(step, traced.total));
  wantedStep = ask.gate(0, wantedStep) ?? wantedStep;
  shownStep = -1;
  expected = null;
  show(wantedStep);
  terminal.start(traceArgs(chosen).concat('--play'), traced.setup);
}

function ownValuesChanged() {
  const text = field('values').value;
  ownValues = text.trim() === '' ? null : text;
  for (const id of ['input', 'seed', 'array']) field(id).disabled = ownValues !== null;
}

if (isolated()) {
  terminal.watch(followPlayer);
  field('controls').addEventListener('submit', (event) => {
    event.preventDefault();
    trace(0);
  });
  for (const id of ['method', 'input', 'full', 'quiz', 'every']) {
    field(id).addEventListener('change', () => trace(0));
  }
  field('quiz-kinds').addEventListener('change', () => trace(0));
  soundControls(heard, field('sound'), field('volume'));
  field('values').addEventListener('input', ownValuesChanged);
  field('tree').addEventListener('click', () => {
    const tree = field('tree').getAttribute('aria-pressed') !== 'true';
    field('tree').setAttribute('aria-pressed', String(tree));
    field('tree').textContent = tree ? 'The heap as bars' : 'The heap as a tree';
    field('bars-kind').textContent = tree
      ? 'The heap as a tree: A[k] above its children A[2k] and A[2k+1]'
      : 'The array as bars: one bar a position, its height the value';
    show(shownStep);
  });
  field('file').addEventListener('change', async () => {
    const file = field('file').files[0];
    if (file === undefined) return;
    field('values').value = await file.text();
    ownValuesChanged();
    trace(0);
  });
  // The step from the slider or a swipe: shown at once, and asked of the player, or kept for it
  // until it waits for keys.
  stepTo = (step) => {
    step = ask.gate(shownStep, step) ?? step;
    show(step);
    if (wantedStep !== null) {
      wantedStep = shownStep;
    } else if (terminal.running()) {
      playerTo(shownStep);
    }
  };
  field('step').addEventListener('input', () => stepTo(Number(field('step').value)));
  // A swipe across the bars steps: to the left one on, to the right one back.
  let touched = null;
  field('bars').addEventListener('touchstart', (event) => {
    touched = event.changedTouches[0].clientX;
  }, {passive: true});
  field('bars').addEventListener('touchend', (event) => {
    if (touched === null || traced === null) return;
    const moved = event.changedTouches[0].clientX - touched;
    touched = null;
    if (Math.abs(moved) >= 30) stepTo(shownStep + (moved < 0 ? 1 : -1));
  });
  traceChoices().then(async ({methods, inputs}) => {
    setOptions(field('method'), methods, asked.get('method') ?? methods[0]);
    const refused = await ask.read(asked, field('method').value);
    if (refused !== '') {
      field('problems').textContent = refused;
      field('problems').hidden = false;
    }
    setOptions(field('input'), inputs, asked.get('input') ?? 'random');
    field('seed').value = asked.get('seed') ?? '';
    field('array').value = asked.get('array') ?? '';
    field('full').checked = asked.has('full-counts');
    await trace(Number(asked.get('step') ?? 0) || 0);
    if (refused !== '') {
      field('problems').textContent = refused;
      field('problems').hidden = false;
    }
  });
}

// For the tests: the step shown, the heights of the bars, the practice's question and score.
self.sortlabTrace = {
  question: () => ask.open(),
  score: () => ask.score(),
  practising: () => ask.on(),
  tones: () => voice.tones(),
  step: () => shownStep,
  total: () => traced?.total ?? null,
  bars: () => Array.from(field('bars').querySelectorAll('rect.bar'), (bar) =>
    Number(bar.getAttribute('data-value'))),
};
