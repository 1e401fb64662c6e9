// The trace page: one sort step by step, drawn from sortlab-trace run in the page. The program's
// description gives the methods, kinds and sentences (description.js); its trace gives the steps
// (tracing.js); the page's player (player.js) moves through them by its buttons, its sliders, its
// keys (keys.js) and touch, and each frame shows the array (bars.js), the method's code with the
// step's line (panel.js) and the step's sentence, the player's own. One live region says the
// sentences at a pace (announcer.js). The terminal runs the program's own player, which follows
// the page and which the page follows when it is driven from the terminal. The address
// (?method=heap&input=descending&seed=S&array=K&size=N&values=5,3,8,1&full-counts&step=50) keeps
// the trace and its step, for a link.
import {asker} from './asker.js';
import {fromAddress, fromFields, showProblems, stepAsked} from './asking.js';
import {Announcer} from './announcer.js';
import {Picture} from './bars.js';
import {description, methodOf, optionOf} from './description.js';
import {PageKeys} from './keys.js';
import {markLine, showMethod} from './panel.js';
import {NOTCHES, Player, paceOf, pageTime} from './player.js';
import {fill, ownValuesChanged, wireOwnValues, wirePlaybar} from './playbar.js';
import {isolated} from './run.js';
import {Scene} from './scene.js';
import {heardMove, rangeOf, sound, soundControls, valueOfStep} from './sound.js';
import {terminal} from './terminal.js';
import {traceOf} from './tracing.js';

const field = (id) => document.getElementById(id);
const address = new URLSearchParams(location.search);
// The keys are heard from the first moment; those typed before a trace is ready wait for it.
const keys = new PageKeys();
const time = pageTime();
const player = new Player({time});
const announcer = new Announcer(field('spoken'), time);
const panel = {title: field('code-title'), code: field('code'), about: field('about')};
let about = null;     // the program's description
let traced = null;    // the trace shown (tracing.js), or null
let scene = null;     // the trace at the player's step
let picture = null;
let current = {};     // what the trace shown was asked for, which the address keeps
let wantedRate = 5;   // steps a second, kept from trace to trace
let remembered = -Infinity;  // when the address was last written
// The sound, made when it is turned on; and the practice, which stops the player before the
// steps it asks of and goes on to them once answered.
const heard = sound({clock: () => time.now()});
const voice = heard.voice();
const ask = asker({goOn: (step) => player.to(step), valueAt: (at) => scene?.values[at],
  say: (words) => announcer.say(words)});

// The speed's notch nearest to RATE steps a second for the run of the trace.
function notchFor(rate) {
  const fastest = Math.max(2, player.total / 5);
  return Math.round(Math.log(Math.max(1, rate)) / Math.log(fastest) * (NOTCHES - 1));
}

function showPace() {
  const pace = paceOf(player.rate());
  field('speed').value = String(player.notch);
  field('speed').setAttribute('aria-valuetext', pace);
  field('pace').textContent = pace;
}

// The address of the trace shown at STEP; while the steps play on, once a second at most.
function remember(step, still) {
  const now = time.now();
  if (!still && now - remembered < 1000) return;
  remembered = now;
  const fields = new URLSearchParams();
  fields.set('method', current.method);
  if (current.values !== undefined) {
    fields.set('values', Array.from(traced.start.subarray(1)).join(','));
  } else {
    for (const name of ['input', 'size', 'seed', 'array']) {
      if (current[name] !== undefined) fields.set(name, current[name]);
    }
  }
  if (current.full) fields.set('full-counts', '');
  ask.address(fields, current.seed);
  fields.set('step', String(step));
  // A flag stands in the address by its name alone, as on the comparison page.
  const query = fields.toString().replace(/=(&|$)/g, '$1').replace(/%2C/g, ',');
  history.replaceState(null, '', '?' + query);
}

// The terminal's player follows the page: it is asked for the page's step with g N Enter, one
// request at a time. Until its screen shows the step asked, SENT holds it; a step that the page
// reaches meanwhile waits in WANTED.
let sent = null;
let wanted = null;
let terminalPlaying = false;  // the terminal's screen says that its player plays on

function terminalStep() {
  for (const line of terminal.lines()) {
    const found = /^Step (\d+) of (\d+)/.exec(line);
    if (found) return Number(found[1]);
  }
  return null;
}

function toTerminal(step) {
  if (!terminal.running()) return;
  if (sent !== null || !terminal.rawKeys()) {
    wanted = step;
    return;
  }
  if (terminalStep() === step) return;
  sent = step;
  terminal.keys(`g${step}\r`);
}

// The terminal's screen has changed: the answer to the page's request, or a step that the
// terminal's own keys have made, which the page then shows.
function followTerminal() {
  if (scene === null || !terminal.rawKeys()) return;
  const shown = terminalStep();
  if (shown === null) return;
  if (sent !== null) {
    if (shown !== sent) return;
    sent = null;
    if (wanted !== null) {
      const next = wanted;
      wanted = null;
      toTerminal(next);
    }
    return;
  }
  // While the terminal's player plays on, the page follows it at the pace of playing; a step
  // taken by its keys, or the step where it stops, is one taken by hand.
  const playing = terminal.lines().some((line) => line.startsWith('Playing'));
  const stopped = terminalPlaying && !playing;
  terminalPlaying = playing;
  if (player.playing || (shown === player.step && !stopped)) return;
  if (playing) player.follow(shown); else player.to(shown);
}

// Each frame after a change: the picture, the sentence, the code's line, the controls, the
// address, what is said, and the terminal asked to follow.
player.on((moved, why) => {
  if (scene === null) return;
  // In practice the player stops at the step before a question's, whether it plays, is stepped
  // or follows the terminal.
  const from = scene.step;
  const stop = ask.gate(from, moved.step);
  if (stop !== null && stop !== moved.step) {
    moved.playing = false;
    moved.step = stop;
  }
  scene.to(moved.step);
  if (why !== 'start' && why !== 'redraw') {
    heardMove(voice, from, moved.step, valueOfStep(traced, scene.values, moved.step));
  }
  // While the steps play on, by the page or by the terminal's player, the text alternative
  // waits for a stop and the live region speaks at its pace.
  const still = why !== 'play' && why !== 'follow';
  const where = `Step ${moved.step} of ${traced.total}`;
  picture.draw(scene, still ? field('bars-text') : null, where);
  field('say').textContent = scene.sentence();
  field('where').textContent = where;
  field('step').value = String(moved.step);
  field('step').setAttribute('aria-valuetext', where);
  markLine(panel.code, scene.line());
  field('play').textContent = moved.playing ? 'Pause' : 'Play';
  showPace();
  // While a question is put, it is what was said last.
  if (ask.open() === null && !ask.hushed()) {
    if (why === 'hand' || why === 'pause' || why === 'end') announcer.say(scene.status());
    if (!still) announcer.paced(scene.status());
  }
  if (moved.step === traced.total && from !== moved.step) ask.ended();
  remember(moved.step, still);
  // A step that the terminal's player has reached is not asked of it again: by the time the
  // request came it would have played on, and the request would stop it.
  if (why !== 'follow' || stop !== null) toTerminal(moved.step);
});

// The step after the current one that TAKES, or the last.
function nextWhere(takes) {
  for (let k = player.step + 1; k <= traced.total; k++) if (takes(k)) return k;
  return traced.total;
}

// A command of the keys (keys.js), once a trace is ready.
function act(command) {
  if (Array.isArray(command)) {
    const [what, value] = command;
    if (what === 'typing') {
      field('typing').textContent = value === null ? '' : `Go to step: ${value}`;
    } else if (what === 'go' && traced !== null) {
      player.to(value);
    }
    return;
  }
  if (traced === null) return;
  const actions = {
    on: () => player.by(1),
    back: () => player.by(-1),
    start: () => player.to(0),
    end: () => player.to(traced.total),
    play: () => player.toggle(),
    stop: () => player.pause(),
    faster: () => speed(player.notch + 1),
    slower: () => speed(player.notch - 1),
    write: () => player.to(nextWhere((k) => traced.writeFrom[k + 1] > traced.writeFrom[k])),
    mark: () => player.to(nextWhere((k) => traced.method.events[traced.kind[k]]?.mark)),
  };
  actions[command]?.();
}

function speed(notch) {
  player.speed(notch);
  wantedRate = player.rate();
}

// The heap as a tree, offered where the method draws a heap and the tree fits.
function offerTree() {
  const offered = picture !== null && traced.method.pictures.includes('heap') &&
    picture.treeFits();
  field('tree').hidden = !offered;
  if (!offered && picture !== null) picture.tree = false;
  const tree = picture?.tree === true;
  field('tree').setAttribute('aria-pressed', String(tree));
  field('tree').textContent = tree ? 'The heap as bars' : 'The heap as a tree';
  field('bars-kind').textContent = tree
    ? 'The heap as a tree: A[k] above its children A[2k] and A[2k+1]'
    : 'The array as bars: one bar a position, its height the value';
}

let tracing = 0;  // the latest trace asked for: an earlier one that ends later is dropped

// Traces ASKED and shows it at the step STEP asks (the address's text, or null for 0); PROBLEMS
// are the sentences about the address, said with the trace.
async function trace(asked, step = null, problems = []) {
  const mine = ++tracing;
  keys.busy();
  player.pause();
  showProblems(field('problems'), problems);
  const method = methodOf(about, asked.method);
  showMethod(panel, method);
  field('where').textContent = 'Tracing…';
  const found = await traceOf(asked, about);
  if (mine !== tracing) return;
  if (found.problem) {
    const told = problems.concat(asked.fromAddress
      ? found.problem.replace(/^The values, line \d+, column \d+: /, `Values '${asked.values}': `)
      : found.problem);
    showProblems(field('problems'), told);
    announcer.say(told.join(' '));
    traced = null;
    scene = null;
    field('where').textContent = 'No trace';
    field('bars').replaceChildren();
    field('bars-text').textContent = '';
    field('say').textContent = '';
    terminal.stop();
    keys.ready(act);
    return;
  }
  // The practice's questions, listed by the program, before the trace is shown.
  const practising = await ask.start(found.args, found.setup, await ask.chosen(asked.method),
    asked.seed);
  if (mine !== tracing) return;
  if (practising !== '') problems = problems.concat(practising);
  voice.range(...rangeOf(found));
  traced = found;
  current = asked;
  scene = new Scene(found, about);
  picture = new Picture(field('bars'), found.method);
  picture.reset(found.start);
  const at = stepAsked(step, found.total);
  if (at.problem) problems = problems.concat(at.problem);
  showProblems(field('problems'), problems);
  if (problems.length > 0) announcer.say(problems.join(' '));
  field('step').max = String(found.total);
  player.reset(found.total, at.step);
  player.speed(notchFor(wantedRate));
  offerTree();
  sent = 0;  // the player's first screen, at step 0, answers
  wanted = at.step;
  terminal.start(found.args.concat('--play'), found.setup);
  keys.ready(act);
}

// The fields as they stand: traced, or their problems told.
function traceFields(event) {
  event?.preventDefault();
  if (about === null) return;
  const {asked, problems, bad} = fromFields({input: field('input'), size: field('size'),
    seed: field('seed'), array: field('array'), values: field('values'), full: field('full')},
  about);
  asked.method = field('method').value;
  if (problems.length > 0) {
    showProblems(field('problems'), problems);
    announcer.say(problems.join(' '));
    bad?.focus();
    return;
  }
  trace(asked);
}



if (isolated()) {
  terminal.watch(followTerminal);
  field('controls').addEventListener('submit', traceFields);
  for (const id of ['method', 'input', 'full', 'quiz', 'every', 'quiz-kinds']) {
    field(id).addEventListener('change', traceFields);
  }
  soundControls(heard, field('sound'), field('volume'));
  wireOwnValues(field, traceFields);
  wirePlaybar(player, field, 'step', speed);
  field('tree').addEventListener('click', () => {
    if (picture === null) return;
    picture.tree = !picture.tree;
    offerTree();
    player.redraw();
  });
  new ResizeObserver(() => {
    if (picture === null) return;
    offerTree();
    player.redraw();
  }).observe(field('bars'));
  // A swipe across the bars steps: to the left one on, to the right one back.
  let touched = null;
  field('bars').addEventListener('touchstart', (event) => {
    touched = event.changedTouches[0].clientX;
  }, {passive: true});
  field('bars').addEventListener('touchend', (event) => {
    if (touched === null || traced === null) return;
    const moved = event.changedTouches[0].clientX - touched;
    touched = null;
    if (Math.abs(moved) >= 30) player.by(moved < 0 ? 1 : -1);
  });
  // A test may hold the first trace back (self.sortlabHeld, a promise), to type ahead of it.
  Promise.all([description(), self.sortlabHeld]).then(async ([found]) => {
    about = found;
    const {asked, problems} = fromAddress(address, about);
    problems.push(...await ask.read(address, asked.method));
    fill(field('method'), about.methods.map((method) => method.name), asked.method);
    fill(field('input'), about.inputs.map((kind) => kind.name), asked.input);
    const size = optionOf(about, 'size');
    field('size-field').hidden = size === undefined;
    if (size) field('size').placeholder = `${size.least} to ${size.most}`;
    for (const name of ['size', 'seed', 'array']) field(name).value = asked[name] ?? '';
    if (asked.values !== undefined) {
      field('values').value = asked.values;
      field('own').open = true;
      ownValuesChanged(field);
    }
    field('full').checked = asked.full;
    trace(asked, address.get('step'), problems);
  }).catch((failure) => {
    showProblems(field('problems'), [String(failure.message ?? failure)]);
  });
}

// For the tests and the benchmark: the step shown, the last, the bars' values, the step's
// sentence as the player says it, what the live region said, and the player.
self.sortlabTrace = {
  step: () => (scene === null ? -1 : scene.step),
  total: () => traced?.total ?? null,
  bars: () => Array.from(field('bars').querySelectorAll('rect.bar'), (bar) =>
    Number(bar.getAttribute('data-value'))),
  status: () => scene?.status() ?? null,
  spoken: () => announcer.told.slice(),
  kept: () => keys.kept.length,
  playing: () => player.playing,
  frames: () => player.frames,
  question: () => ask.open(),
  score: () => ask.score(),
  practising: () => ask.on(),
  tones: () => voice.tones(),
  player,
};
