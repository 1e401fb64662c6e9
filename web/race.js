// The race: the three methods of sortlab-trace side by side on the same array, each with its bars.
// One tick is one counted step (M + 1 or C + 1) of each method: a method shows the last event
// whose M + C is at most the tick, and has finished at the tick that equals its whole M + C, where
// it shows the counter line that sortlab-trace's text trace ends with. The player's keys work on
// all three at once; the address holds the array and the tick
// (?input=random&seed=S&array=K&tick=N).
import {drawBars} from './bars.js';
import {METHODTEXT, sentenceOf} from './methods.js';
import {refuseWithoutHeaders} from './run.js';
import {navigation} from './site.js';
import {sound, soundControls} from './sound.js';
import {arrayAt, structureAt, traceChoices, traceOf} from './tracing.js';

const byId = (id) => document.getElementById(id);
const raceAddress = new URLSearchParams(location.search);
const DELAYS = [1000, 500, 250, 100, 50, 20, 10, 5, 2, 1];  // autoplay's milliseconds a tick
const PLACES = ['first', 'second', 'third'];
let lanes = [];     // each method: {method, trace, counted, finish, parts}
let tick = 0;
let last = 0;       // the tick where every method has finished
let auto = false;
let speed = 3;
let since = 0;      // the time of the last autoplay tick
let typing = null;  // the digits after g, or null
let ownValues = null;
let raced = {};     // the settings of the race shown, which the address holds
const heard = sound();
// Each method's voice: a wave of its own and a place between the speakers, left to right.
const VOICES = [{wave: 'sine', pan: -0.8}, {wave: 'triangle', pan: 0}, {wave: 'square', pan: 0.8},
  {wave: 'sawtooth', pan: -0.4}, {wave: 'sine', pan: 0.4}, {wave: 'triangle', pan: -0.2}];
const voices = [];
navigation();

function chosen() {
  if (ownValues !== null) return {values: ownValues};
  const asked = {input: byId('input').value};
  if (byId('seed').value.trim() !== '') asked.seed = byId('seed').value.trim();
  if (byId('array').value.trim() !== '') asked.array = byId('array').value.trim();
  return asked;
}

// The last event of LANE whose M + C is at most T.
function eventAt(lane, t) {
  let low = 0;
  let high = lane.counted.length - 1;
  while (low < high) {
    const middle = Math.ceil((low + high) / 2);
    if (lane.counted[middle] <= t) low = middle; else high = middle - 1;
  }
  return low;
}

function laneOf(method, trace) {
  const section = document.createElement('section');
  section.className = 'lane';
  const title = document.createElement('h2');
  title.textContent = METHODTEXT[method]?.title ?? method;
  const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.setAttribute('class', 'bars');
  svg.setAttribute('role', 'img');
  const words = document.createElement('p');
  words.className = 'mirror';
  words.id = `words-${method}`;
  svg.setAttribute('aria-label', `The bars of ${title.textContent}`);
  svg.setAttribute('aria-describedby', words.id);
  const say = document.createElement('p');
  say.className = 'say';
  const counter = document.createElement('p');
  counter.className = 'counter';
  counter.id = `counter-${method}`;
  const done = document.createElement('p');
  section.append(title, svg, words, say, counter, done);
  byId('race').append(section);
  const counted = trace.events.map((e) => (e === null ? 0 : e.M + e.C));
  const k = byId('race').children.length - 1;
  voices[k] ??= heard.voice(VOICES[k % VOICES.length]);
  voices[k].range(Math.min(...trace.start), Math.max(...trace.start));
  return {method, trace, counted, finish: counted[counted.length - 1], shown: -1, voice: voices[k],
    parts: {svg, words, say, counter, done}};
}

function show() {
  tick = Math.max(0, Math.min(tick, last));
  const order = [...lanes].sort((a, b) => a.finish - b.finish);
  for (const lane of lanes) {
    const step = eventAt(lane, tick);
    const values = arrayAt(lane.trace, step);
    const marks = structureAt(lane.trace, step);
    heardAt(lane, step, values);
    drawBars(lane.parts.svg, lane.parts.words, values, marks,
      `${METHODTEXT[lane.method]?.title ?? lane.method}, step ${step} of ${lane.trace.total}`);
    lane.parts.say.textContent = sentenceOf(lane.trace, step, values, marks);
    const over = tick >= lane.finish;
    const now = lane.trace.events[step];
    lane.parts.counter.textContent = over ? lane.trace.counter
      : `M ${now?.M ?? 0}, C ${now?.C ?? 0}`;
    lane.parts.done.textContent = over
      ? `Finished at tick ${lane.finish}, ${PLACES[order.indexOf(lane)] ?? ''}.`
      : '';
  }
  byId('tick').textContent = `Tick ${tick} of ${last}`;
  byId('playing').textContent = typing !== null ? `Go to tick: ${typing}`
    : auto ? `Playing, a tick every ${DELAYS[speed]} ms (+ faster, − slower, a stops)` : '';
  const fields = new URLSearchParams();
  const asked = raced;
  for (const name of ['input', 'seed', 'array']) {
    if (asked[name] !== undefined) fields.set(name, asked[name]);
  }
  fields.set('tick', String(tick));
  history.replaceState(null, '', '?' + fields.toString());
}

// The tone of LANE's step shown, or of the latest of the steps passed on the way to it.
function heardAt(lane, step, values) {
  const from = lane.shown;
  lane.shown = step;
  const valueOf = (k) => {
    const event = lane.trace.events[k];
    if (event === null || event === undefined) return null;
    if (event.writes.length > 0) return event.writes[0][1];
    return k === step && event.i > 0 ? values[event.i] : null;
  };
  if (from < 0 || step === from) return;
  if (step > from) lane.voice.passed(from, step, valueOf);
  else lane.voice.step(valueOf(step));
}

function frame(now) {
  if (!auto) return;
  const ticks = Math.floor((now - since) / DELAYS[speed]);
  if (ticks > 0) {
    since += ticks * DELAYS[speed];
    tick = Math.min(tick + ticks, last);
    if (tick >= last) auto = false;
    show();
  }
  if (auto) requestAnimationFrame(frame);
}

// The player's keys, on all three methods at once; not while a field of the form is in use.
function onKey(event) {
  if (lanes.length === 0 || event.ctrlKey || event.altKey || event.metaKey) return;
  // A field being typed in keeps its keys; a button or a link keeps only those that press it.
  if (event.target.closest?.('input, select, textarea')) return;
  const pressing = event.key === 'Enter' || event.key === ' ';
  if (pressing && event.target.closest?.('button, summary, a')) return;
  const key = event.key;
  if (typing !== null) {
    if (/^[0-9]$/.test(key)) typing += key;
    else if (key === 'Backspace') typing = typing.slice(0, -1);
    else {
      if (key === 'Enter' && typing !== '') tick = Number(typing);
      typing = null;
    }
    event.preventDefault();
    show();
    return;
  }
  const wasAuto = auto;
  auto = false;
  switch (key) {
    case 'Enter': case ' ': case 'ArrowRight': tick += 1; break;
    case 'ArrowLeft': case 'b': tick -= 1; break;
    case 'e': tick = last; break;
    case 'g': typing = ''; break;
    case 'a':
      auto = !wasAuto && tick < last;
      since = performance.now();
      if (auto) requestAnimationFrame(frame);
      break;
    case '+': case '=': auto = wasAuto; speed = Math.min(speed + 1, DELAYS.length - 1); break;
    case '-': auto = wasAuto; speed = Math.max(speed - 1, 0); break;
    case 'q': break;
    default: auto = wasAuto; return;
  }
  event.preventDefault();
  show();
}

let racing = 0;  // the latest race asked for: an earlier one that ends later is dropped

async function race(startTick) {
  const asking = ++racing;
  auto = false;
  byId('problems').hidden = true;
  byId('tick').textContent = 'Tracing the three methods…';
  const asked = chosen();
  const traces = await Promise.all(methods.map((method) => traceOf({...asked, method})));
  if (asking !== racing) return;
  const refused = traces.find((trace) => trace.problem);
  byId('race').replaceChildren();
  lanes = [];
  if (refused) {
    byId('problems').textContent = refused.problem;
    byId('problems').hidden = false;
    byId('tick').textContent = 'No race';
    return;
  }
  raced = asked;
  lanes = methods.map((method, k) => laneOf(method, traces[k]));
  last = Math.max(...lanes.map((lane) => lane.finish));
  tick = startTick;
  show();
}

function ownValuesChanged() {
  const text = byId('values').value;
  ownValues = text.trim() === '' ? null : text;
  for (const id of ['input', 'seed', 'array']) byId(id).disabled = ownValues !== null;
}

let methods = [];
if (!refuseWithoutHeaders(byId('view'))) {
  document.addEventListener('keydown', onKey);
  // A swipe across the lanes ticks: to the left one on, to the right one back.
  let touched = null;
  byId('race').addEventListener('touchstart', (event) => {
    touched = event.changedTouches[0].clientX;
  }, {passive: true});
  byId('race').addEventListener('touchend', (event) => {
    if (touched === null || lanes.length === 0) return;
    const moved = event.changedTouches[0].clientX - touched;
    touched = null;
    if (Math.abs(moved) < 30) return;
    auto = false;
    tick += moved < 0 ? 1 : -1;
    show();
  });
  soundControls(heard, byId('sound'), byId('volume'));
  byId('controls').addEventListener('submit', (event) => { event.preventDefault(); race(0); });
  byId('input').addEventListener('change', () => race(0));
  byId('values').addEventListener('input', ownValuesChanged);
  byId('file').addEventListener('change', async () => {
    const file = byId('file').files[0];
    if (file === undefined) return;
    byId('values').value = await file.text();
    ownValuesChanged();
    race(0);
  });
  traceChoices().then((choices) => {
    methods = choices.methods;
    const input = raceAddress.get('input') ?? 'random';
    for (const name of choices.inputs) {
      const option = document.createElement('option');
      option.value = option.textContent = name;
      byId('input').append(option);
    }
    byId('input').value = choices.inputs.includes(input) ? input : 'random';
    byId('seed').value = raceAddress.get('seed') ?? '';
    byId('array').value = raceAddress.get('array') ?? '';
    race(Number(raceAddress.get('tick') ?? 0) || 0);
  });
}

// For the tests: the tick, the last tick, and each method's counter line.
self.sortlabRace = {
  tick: () => tick,
  last: () => (lanes.length > 0 ? last : null),
  counters: () => lanes.map((lane) => lane.parts.counter.textContent),
  tones: () => lanes.map((lane) => lane.voice.tones()),
};
