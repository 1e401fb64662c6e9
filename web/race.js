// The race: any three methods of sortlab-trace side by side on the same array, each with its bars.
// One tick is one counted step (M + 1 or C + 1) of each method: a method shows the last event
// whose M + C is at most the tick, and has finished at the tick that equals its whole M + C, where
// it shows the counter line that sortlab-trace's text trace ends with, and the live region says
// so. The page's player (player.js) moves through the ticks by its buttons, sliders and keys;
// the address holds the methods, the array and the tick
// (?methods=shell,heap,hoare&input=random&seed=S&array=K&size=N&values=5,3,8&tick=N).
import {fromAddress, fromFields, showProblems, stepAsked} from './asking.js';
import {Announcer} from './announcer.js';
import {Picture} from './bars.js';
import {capitalised, description, lowered, methodOf, optionOf} from './description.js';
import {PageKeys} from './keys.js';
import {NOTCHES, Player, paceOf, pageTime} from './player.js';
import {fill, ownValuesChanged, wireOwnValues, wirePlaybar} from './playbar.js';
import {refuseWithoutHeaders} from './run.js';
import {Scene} from './scene.js';
import {navigation} from './site.js';
import {heardMove, rangeOf, sound, soundControls, valueOfStep} from './sound.js';
import {traceOf} from './tracing.js';

const byId = (id) => document.getElementById(id);
const address = new URLSearchParams(location.search);
const COUNT = 3;  // the methods of a race
const PLACES = ['first', 'second', 'third'];
const keys = new PageKeys();
const time = pageTime();
const player = new Player({time});
const announcer = new Announcer(byId('spoken'), time);
const choosers = Array.from({length: COUNT}, (_, k) => byId(`method-${k + 1}`));
let about = null;
let lanes = [];     // each method: {method, trace, scene, picture, counted, finish, parts}
let raced = {};     // what the race shown was asked for, which the address keeps
let wantedRate = 20;
let before = 0;     // the tick of the last frame, to tell who has just finished
let shown = -1;     // the tick drawn
let remembered = -Infinity;
const heard = sound({clock: () => time.now()});
// Each method's voice: a wave of its own and its place between the speakers, left to right.
const voices = [{wave: 'sine', pan: -0.8}, {wave: 'triangle', pan: 0}, {wave: 'square', pan: 0.8}]
  .map((voice) => heard.voice(voice));
navigation();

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

function laneOf(trace) {
  const section = document.createElement('section');
  section.className = 'lane';
  const title = document.createElement('h2');
  title.textContent = capitalised(trace.method.title);
  const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.setAttribute('class', 'bars');
  svg.setAttribute('role', 'img');
  const words = document.createElement('p');
  words.className = 'mirror';
  words.id = `words-${trace.method.name}`;
  svg.setAttribute('aria-label', `The bars of ${lowered(trace.method.title)}`);
  svg.setAttribute('aria-describedby', words.id);
  const say = document.createElement('p');
  say.className = 'say';
  const counter = document.createElement('p');
  counter.className = 'counter';
  counter.id = `counter-${trace.method.name}`;
  const done = document.createElement('p');
  section.append(title, svg, words, say, counter, done);
  byId('race').append(section);
  const counted = new Float64Array(trace.total + 1);
  for (let k = 0; k <= trace.total; k++) counted[k] = trace.M[k] + trace.C[k];
  const picture = new Picture(svg, trace.method, {lane: true});
  picture.reset(trace.start);
  const voice = voices[byId('race').children.length - 1];
  voice.range(...rangeOf(trace));
  return {method: trace.method, trace, scene: new Scene(trace, about), picture, counted, voice,
    heardAt: -1, finish: counted[trace.total], parts: {words, say, counter, done}};
}

// The place of LANE among those that finish: ties share one.
function placeOf(lane) {
  return PLACES[lanes.filter((other) => other.finish < lane.finish).length];
}

const finishedWords = (lane) => `${capitalised(lane.method.title)} has finished, ` +
  `${placeOf(lane)}: ${lane.trace.counter}`;

function showPace() {
  const pace = paceOf(player.rate(), 'tick');
  byId('speed').value = String(player.notch);
  byId('speed').setAttribute('aria-valuetext', pace);
  byId('pace').textContent = pace;
}

function remember(tick, still) {
  const now = time.now();
  if (!still && now - remembered < 1000) return;
  remembered = now;
  const fields = new URLSearchParams();
  fields.set('methods', raced.methods.join(','));
  if (raced.values !== undefined) {
    fields.set('values', Array.from(lanes[0].trace.start.subarray(1)).join(','));
  } else {
    for (const name of ['input', 'size', 'seed', 'array']) {
      if (raced[name] !== undefined) fields.set(name, raced[name]);
    }
  }
  fields.set('tick', String(tick));
  history.replaceState(null, '', '?' + fields.toString().replace(/%2C/g, ','));
}

// Each frame after a change: every lane at the tick, what has finished said at once, the tick
// said by hand at once and while playing at the pace.
player.on((moved, why) => {
  if (lanes.length === 0) return;
  const tick = moved.step;
  const still = why !== 'play';
  const finished = [];
  for (const lane of lanes) {
    const step = eventAt(lane, tick);
    lane.scene.to(step);
    heardMove(lane.voice, lane.heardAt, step, valueOfStep(lane.trace, lane.scene.values, step));
    lane.heardAt = step;
    const title = capitalised(lane.method.title);
    lane.picture.draw(lane.scene, still ? lane.parts.words : null,
      `${title}, step ${step} of ${lane.trace.total}`);
    lane.parts.say.textContent = lane.scene.sentence();
    const over = tick >= lane.finish;
    const counts = lane.scene.counts();
    lane.parts.counter.textContent = over ? lane.trace.counter : `M ${counts.M}, C ${counts.C}`;
    lane.parts.done.textContent = over ? `Finished at tick ${lane.finish}, ${placeOf(lane)}.` : '';
    if (over && before < lane.finish) finished.push(lane);
  }
  const last = moved.total;
  byId('tick').textContent = `Tick ${tick} of ${last}`;
  byId('ticks').value = String(tick);
  byId('ticks').setAttribute('aria-valuetext', `Tick ${tick} of ${last}`);
  byId('play').textContent = moved.playing ? 'Pause' : 'Play';
  showPace();
  const news = finished.sort((a, b) => a.finish - b.finish).map(finishedWords).join('. ');
  if (why === 'hand' || why === 'pause' || why === 'end') {
    announcer.say(`Tick ${tick} of ${last}.` + (news === '' ? '' : ` ${news}.`));
  } else if (news !== '') {
    announcer.say(`${news}.`);
  } else if (why === 'play') {
    announcer.paced(`Tick ${tick} of ${last}.`);
  }
  before = tick;
  shown = tick;
  remember(tick, still);
});

function act(command) {
  if (Array.isArray(command)) {
    const [what, value] = command;
    if (what === 'typing') byId('typing').textContent = value === null ? '' : `Go to tick: ${value}`;
    if (what === 'go' && lanes.length > 0) player.to(value);
    return;
  }
  if (lanes.length === 0) return;
  const actions = {
    on: () => player.by(1),
    back: () => player.by(-1),
    start: () => player.to(0),
    end: () => player.to(player.total),
    play: () => player.toggle(),
    stop: () => player.pause(),
    faster: () => speed(player.notch + 1),
    slower: () => speed(player.notch - 1),
  };
  actions[command]?.();
}

function speed(notch) {
  player.speed(notch);
  wantedRate = player.rate();
}

function notchFor(rate) {
  const fastest = Math.max(2, player.total / 5);
  return Math.round(Math.log(Math.max(1, rate)) / Math.log(fastest) * (NOTCHES - 1));
}

let racing = 0;  // the latest race asked for: an earlier one that ends later is dropped

async function race(asked, tick = null, problems = []) {
  const mine = ++racing;
  keys.busy();
  player.pause();
  showProblems(byId('problems'), problems);
  byId('tick').textContent = `Tracing ${asked.methods.join(', ')}…`;
  const traces = await Promise.all(asked.methods.map((method) =>
    traceOf({...asked, method}, about)));
  if (mine !== racing) return;
  const refused = traces.find((trace) => trace.problem);
  byId('race').replaceChildren();
  lanes = [];
  shown = -1;
  if (refused) {
    const told = problems.concat(asked.fromAddress ? refused.problem.replace(
      /^The values, line \d+, column \d+: /, `Values '${asked.values}': `) : refused.problem);
    showProblems(byId('problems'), told);
    announcer.say(told.join(' '));
    byId('tick').textContent = 'No race';
    keys.ready(act);
    return;
  }
  raced = asked;
  lanes = traces.map(laneOf);
  const last = Math.max(...lanes.map((lane) => lane.finish));
  const at = stepAsked(tick, last, 'Tick');
  if (at.problem) problems = problems.concat(at.problem);
  showProblems(byId('problems'), problems);
  if (problems.length > 0) announcer.say(problems.join(' '));
  byId('ticks').max = String(last);
  before = at.step;
  player.reset(last, at.step);
  player.speed(notchFor(wantedRate));
  keys.ready(act);
}

function raceFields(event) {
  event?.preventDefault();
  if (about === null) return;
  const {asked, problems, bad} = fromFields({input: byId('input'), size: byId('size'),
    seed: byId('seed'), array: byId('array'), values: byId('values')}, about);
  asked.methods = choosers.map((chooser) => chooser.value);
  const twice = asked.methods.find((name, k) => asked.methods.indexOf(name) !== k);
  if (twice !== undefined) {
    problems.push(`Methods: ${twice} is chosen twice; the race takes three different methods.`);
  }
  if (problems.length > 0) {
    showProblems(byId('problems'), problems);
    announcer.say(problems.join(' '));
    (bad ?? choosers[asked.methods.lastIndexOf(twice)])?.focus();
    return;
  }
  delete asked.full;
  race(asked);
}



if (!refuseWithoutHeaders(byId('view'))) {
  byId('controls').addEventListener('submit', raceFields);
  soundControls(heard, byId('sound'), byId('volume'));
  for (const select of [...choosers, byId('input')]) select.addEventListener('change', raceFields);
  wireOwnValues(byId, raceFields);
  wirePlaybar(player, byId, 'ticks', speed);
  new ResizeObserver(() => { if (lanes.length > 0) player.redraw(); }).observe(byId('race'));
  // A swipe across the lanes ticks: to the left one on, to the right one back.
  let touched = null;
  byId('race').addEventListener('touchstart', (event) => {
    touched = event.changedTouches[0].clientX;
  }, {passive: true});
  byId('race').addEventListener('touchend', (event) => {
    if (touched === null || lanes.length === 0) return;
    const moved = event.changedTouches[0].clientX - touched;
    touched = null;
    if (Math.abs(moved) >= 30) player.by(moved < 0 ? 1 : -1);
  });
  // A test may hold the first trace back (self.sortlabHeld, a promise), to type ahead of it.
  Promise.all([description(), self.sortlabHeld]).then(([found]) => {
    about = found;
    const {asked, problems} = fromAddress(address, about, COUNT);
    const names = about.methods.map((method) => method.name);
    choosers.forEach((chooser, k) => fill(chooser, names, asked.methods[k]));
    fill(byId('input'), about.inputs.map((kind) => kind.name), asked.input);
    const size = optionOf(about, 'size');
    byId('size-field').hidden = size === undefined;
    if (size) byId('size').placeholder = `${size.least} to ${size.most}`;
    for (const name of ['size', 'seed', 'array']) byId(name).value = asked[name] ?? '';
    if (asked.values !== undefined) {
      byId('values').value = asked.values;
      byId('own').open = true;
      ownValuesChanged(byId);
    }
    delete asked.full;
    if (methodOf(about, asked.methods[0]) === undefined) return;
    race(asked, address.get('tick'), problems);
  }).catch((failure) => {
    showProblems(byId('problems'), [String(failure.message ?? failure)]);
  });
}

// For the tests: the tick, the last tick, each method's counter line, what was said.
self.sortlabRace = {
  tick: () => shown,
  last: () => (lanes.length > 0 ? player.total : null),
  counters: () => lanes.map((lane) => lane.parts.counter.textContent),
  tones: () => voices.map((voice) => voice.tones()),
  methods: () => lanes.map((lane) => lane.method.name),
  spoken: () => announcer.told.slice(),
  playing: () => player.playing,
  player,
};
