// The sound of the pages without a browser: a fake audio context that records every node made and
// every value set, and a clock the test moves, so that which steps are heard depends on the
// test's own times and on nothing of the machine.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {GAP, LENGTH, pitchOf, sound} from '../sound.js';

// A parameter of a node: its value, and every change scheduled on it.
function param(value = 0) {
  return {value, changes: [],
    setValueAtTime(v, t) { this.changes.push(['set', v, t]); },
    linearRampToValueAtTime(v, t) { this.changes.push(['linear', v, t]); },
    exponentialRampToValueAtTime(v, t) { this.changes.push(['exponential', v, t]); }};
}

// An audio context that plays nothing: its oscillators, gains and panners kept, each with what it
// is connected to, and its own time set by the test.
function fakeContext() {
  const made = {oscillators: [], gains: [], panners: [], currentTime: 0, state: 'running',
    destination: {name: 'destination'}, resumed: 0, suspended: 0};
  const node = (kind, fields) => ({kind, to: [], ...fields,
    connect(other) { this.to.push(other); }, disconnect() { this.to = []; }});
  Object.assign(made, {
    createOscillator() {
      const oscillator = node('oscillator', {type: 'sine', frequency: param(440),
        start(t) { this.started = t; }, stop(t) { this.stopped = t; }});
      made.oscillators.push(oscillator);
      return oscillator;
    },
    createGain() {
      const gain = node('gain', {gain: param(1)});
      made.gains.push(gain);
      return gain;
    },
    createStereoPanner() {
      const panner = node('panner', {pan: param(0)});
      made.panners.push(panner);
      return panner;
    },
    async resume() { made.state = 'running'; made.resumed += 1; },
    async suspend() { made.state = 'suspended'; made.suspended += 1; },
  });
  return made;
}

// A sound with the fake context and a clock at NOW.now milliseconds; CONTEXTS counts the contexts
// made.
function rig() {
  const contexts = [];
  const now = {now: 1000};
  const heard = sound({make: () => { const c = fakeContext(); contexts.push(c); return c; },
    clock: () => now.now});
  return {heard, contexts, now};
}

// The oscillator's pitch, as set at its start.
const pitch = (oscillator) => oscillator.frequency.changes.find(([how]) => how === 'set')[1];

describe('the sound', () => {
  test('no audio context is made before sound is turned on, and nothing is played', async () => {
    const {heard, contexts} = rig();
    const voice = heard.voice();
    voice.range(0, 199);
    heard.volume(0.8);
    assert.equal(voice.passed(0, 5, () => 50), false);
    assert.equal(voice.step(50), false);
    assert.equal(contexts.length, 0);
    assert.equal(heard.made(), false);
    await heard.on();
    assert.equal(contexts.length, 1);
    await heard.off();
    await heard.on();
    assert.equal(contexts.length, 1, 'turned on again, the same context');
    assert.equal(contexts[0].suspended, 1);
  });

  test('a pitch rises with the value, an octave for each third of the range', () => {
    assert.equal(pitchOf(0, 0, 90), 220);
    assert.equal(pitchOf(30, 0, 90), 440);
    assert.equal(pitchOf(90, 0, 90), 1760);
    assert.equal(pitchOf(-5, 0, 90), 220, 'below the range, its lowest');
    for (let v = 0; v < 90; v++) assert.ok(pitchOf(v + 1, 0, 90) > pitchOf(v, 0, 90));
    assert.ok(Number.isFinite(pitchOf(7, 7, 7)), 'all values equal');
  });

  test('each step heard is one oscillator with a short envelope, at the master volume', async () => {
    const {heard, contexts, now} = rig();
    const voice = heard.voice();
    voice.range(10, 40);
    heard.volume(0.3);
    await heard.on();
    const context = contexts[0];
    context.currentTime = 2;
    for (const [k, value] of [10, 40, 25].entries()) {
      now.now += GAP;  // steps a person takes one by one
      assert.ok(voice.passed(k, k + 1, () => value));
    }
    assert.equal(context.oscillators.length, 3);
    assert.deepEqual(context.oscillators.map(pitch), [220, 1760, pitchOf(25, 10, 40)]);
    const [first] = context.oscillators;
    assert.equal(first.started, 2);
    assert.equal(first.stopped, 2 + LENGTH);
    // Its gain rises and falls within the tone, and leads to the master, which leads out.
    const envelope = first.to[0];
    assert.equal(envelope.kind, 'gain');
    const times = envelope.gain.changes.map(([, , t]) => t);
    assert.ok(Math.max(...times) <= 2 + LENGTH && Math.min(...times) >= 2);
    const master = envelope.to[0];
    assert.deepEqual(master.to, [context.destination]);
    assert.equal(master.gain.value, 0.3);
    heard.volume(0.9);
    assert.deepEqual(master.gain.changes.at(-1).slice(0, 2), ['set', 0.9]);
  });

  test('at the fastest pace only the latest step of a frame is heard, one in a gap', async () => {
    const {heard, contexts, now} = rig();
    const voice = heard.voice();
    voice.range(0, 1000);
    await heard.on();
    // Sixty frames of a sixtieth of a second, each showing 100 steps at once.
    let step = 0;
    for (let frame = 0; frame < 60; frame++) {
      now.now += 1000 / 60;
      voice.passed(step, step + 100, (k) => k % 1000);
      step += 100;
    }
    const tones = contexts[0].oscillators;
    // A tone at most every GAP ms: a second holds at most 1000 / GAP of them, and some there are.
    assert.ok(tones.length <= Math.ceil(1000 / GAP), `${tones.length} tones in a second`);
    assert.ok(tones.length >= 20, `${tones.length} tones in a second`);
    // Each the last step of its frame: none waits to be played later.
    for (const oscillator of tones) {
      assert.equal(oscillator.started, 0, 'started at the context\'s present');
    }
    const values = tones.map((oscillator) => Math.round(
      Math.log2(pitch(oscillator) / 220) / 3 * 1000));
    for (const value of values) assert.equal(value % 100, 0, `${value} is a frame's last step`);
  });

  test('a step without a value is passed over for the one before it, never a later one', async () => {
    const {heard, contexts} = rig();
    const voice = heard.voice();
    voice.range(0, 100);
    await heard.on();
    assert.ok(voice.passed(0, 3, (k) => (k === 3 ? null : k * 10)));
    assert.equal(pitch(contexts[0].oscillators[0]), pitchOf(20, 0, 100));
  });

  test('voices of a race: each its own wave and place, all through the one master', async () => {
    const {heard, contexts, now} = rig();
    const waves = [['sine', -0.8], ['triangle', 0], ['square', 0.8]];
    const voices = waves.map(([wave, pan]) => heard.voice({wave, pan}));
    await heard.on();
    now.now += GAP;
    for (const voice of voices) voice.passed(0, 1, () => 5);
    const context = contexts[0];
    assert.deepEqual(context.oscillators.map((o) => o.type), ['sine', 'triangle', 'square']);
    assert.deepEqual(context.panners.map((p) => p.pan.value), [-0.8, 0.8]);
    const master = context.gains[0];
    for (const panner of context.panners) assert.deepEqual(panner.to, [master]);
    // Each voice thins on its own clock: three tones at one moment.
    assert.equal(context.oscillators.length, 3);
  });

  test('off, nothing is heard; on again, the steps are heard again', async () => {
    const {heard, contexts, now} = rig();
    const voice = heard.voice();
    await heard.on();
    await heard.off();
    now.now += GAP;
    assert.equal(voice.passed(0, 1, () => 1), false);
    await heard.on();
    assert.equal(contexts[0].resumed, 1);
    assert.ok(voice.passed(0, 1, () => 1));
    assert.equal(contexts[0].oscillators.length, 1);
  });
});
