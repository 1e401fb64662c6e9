// The practice and the sound on the trace and race pages: the questions put, their verdicts and
// the score held against the native sortlab-trace --quiz --csv of the same array and seed; a bad
// choice in the address told; and the sound through a fake audio context that the test puts in
// place before the page loads, which counts the contexts and the oscillators and keeps each
// tone's pitch, with the page's clock and frames the test's own.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {SUITE_MILLISECONDS} from './driver.mjs';
import {hasTrace, nativeOut, simpleMethods, violations} from './support.mjs';
import {csvRows} from '../practice.js';

const skip = !hasTrace && 'this build has no sortlab-trace';

// The native questions of ARGS (as .ci/transcripts.sh names its outputs), each a row of the CSV.
function nativeQuestions(args) {
  const [head, ...rows] = csvRows(nativeOut(`trace ${args.replaceAll(' ', '_')}`));
  return rows.filter((row) => row.length === head.length).map((row) =>
    Object.fromEntries(head.map((name, k) => [name, name === 'question' || name === 'step' ||
      name === 'until' ? Number(row[k]) : row[k]])));
}

// A wrong answer of the form of QUESTION's kind: its expected numbers each one more.
const wrongOf = (question) => question.answer.replace(/-?\d+/g, (n) => String(Number(n) + 1));

// An audio context that plays nothing, put in place of the page's before it loads; it keeps what
// was made in self.fakeAudio. And the page's time, moved a sixtieth of a second each frame.
const FAKE_AUDIO = `
self.fakeAudio = {contexts: 0, oscillators: [], pans: [], gains: []};
const param = (value) => ({value, setValueAtTime(v) { this.value = v; },
  linearRampToValueAtTime() {}, exponentialRampToValueAtTime() {}});
const node = (fields) => ({...fields, connect() {}, disconnect() {}});
class FakeAudioContext {
  constructor() { self.fakeAudio.contexts += 1; this.state = 'running'; this.currentTime = 0;
    this.destination = node({}); }
  createGain() { const made = node({gain: param(1)}); self.fakeAudio.gains.push(made.gain);
    return made; }
  createStereoPanner() { const made = node({pan: param(0)}); self.fakeAudio.pans.push(made.pan);
    return made; }
  createOscillator() {
    const made = node({type: 'sine', frequency: param(440), start(t) { this.started = t; },
      stop() {}});
    self.fakeAudio.oscillators.push(made);
    return made;
  }
  resume() { this.state = 'running'; return Promise.resolve(); }
  suspend() { this.state = 'suspended'; return Promise.resolve(); }
}
self.AudioContext = FakeAudioContext;
self.webkitAudioContext = FakeAudioContext;
self.pageNow = 0;
self.sortlabTime = {now: () => self.pageNow,
  frame: (callback) => requestAnimationFrame(() => { self.pageNow += 1000 / 60;
    callback(self.pageNow); })};
`;

// The pitch of VALUE among values from LOW to HIGH, as the pages promise it: 220 Hz for the least,
// three octaves up for the largest, the same ratio for each step of value.
const pitch = (value, low, high) => 220 * 2 ** (3 * (value - low) / (high - low));

export function learnTests(run) {
  describe('the practice on the trace page', {timeout: SUITE_MILLISECONDS, skip}, () => {
    test('the questions, verdicts and score are the native practice\'s for the same array', async () => {
      const questions = nativeQuestions('hoare --size 8 --input random --seed 7 --quiz --every step --csv');
      const tab = await run.open(run.at('trace.html?method=hoare&size=8&input=random&seed=7&quiz&every=step'));
      await tab.until(() => window.sortlabTrace.total() !== null);
      await tab.click('#last');  // which stops at the first question
      const expected = {};
      for (const [k, question] of questions.entries()) {
        await tab.until((n) => window.sortlabTrace.question()?.number === n, question.question);
        // The player stands at the step before the question's, and the question says its words.
        assert.equal(await tab.evaluate(() => window.sortlabTrace.step()), question.step - 1);
        const shown = await tab.text('#question');
        assert.ok(shown.toLowerCase().endsWith(question.prompt.toLowerCase()), shown);
        assert.ok(await tab.evaluate((words) => window.sortlabTrace.spoken().some((said) =>
          said.text.startsWith(words)), shown), `${shown} is said`);
        // One in three right by typing, one wrong, one left by Esc; a scan's stop chosen on a bar.
        const way = k % 3;
        await tab.fill('#answer', way === 0 ? question.answer : way === 1 ? wrongOf(question) : '');
        if (way === 0 && question.kind === 'scans') {
          await tab.fill('#answer', '');
          await tab.evaluate((at) => document.querySelectorAll('#bars rect.bar')[at - 1]
            .dispatchEvent(new MouseEvent('click', {bubbles: true})), Number(question.answer));
        }
        if (way === 2) {
          await tab.focus('#answer');
          await tab.press('Escape');
        } else {
          await tab.click('#check');
        }
        const verdict = way === 0 ? `Right: ${question.answer}`
          : way === 1 ? `Wrong: it is ${question.answer}, not ${wrongOf(question)}. ${question.says}.`
          : `Not answered: it is ${question.answer}. ${question.says}.`;
        await tab.until((words) => document.getElementById('verdict').textContent === words, verdict);
        assert.ok(await tab.evaluate((words) => window.sortlabTrace.spoken().some((said) =>
          said.text === words), verdict), `${verdict} is said`);
        expected[question.kind] ??= {asked: 0, right: 0};
        expected[question.kind].asked += 1;
        expected[question.kind].right += way === 0 ? 1 : 0;
        // On to the next question: the player's own button, which stops at it, or puts it at
        // once where it is put before the same step.
        await tab.click('#last');
      }
      await tab.until(() => window.sortlabTrace.step() === window.sortlabTrace.total());
      const kinds = ['moves', 'scans', 'counts', 'splits'];
      const line = 'Right answers: ' + kinds.map((kind) =>
        `${kind} ${expected[kind].right} of ${expected[kind].asked}`).join(', ');
      assert.equal(await tab.text('#score'), line);
      await tab.until((words) => window.sortlabTrace.spoken().some((said) =>
        said.text.includes(words)), line);
      assert.deepEqual(tab.failures, []);
      await tab.close();
    });

    test('a shared link puts the same exercise, one question a pass chosen by its seed', async () => {
      const [method] = simpleMethods();
      const questions = nativeQuestions(`${method} --size 8 --input random --seed 7 --quiz --csv`);
      const tab = await run.open(run.at(`trace.html?method=${method}&size=8&input=random&seed=7&quiz`));
      await tab.until(() => window.sortlabTrace.total() !== null);
      await tab.click('#play');
      // Playing, the player stops by itself at each question; the answer chosen on the bars.
      for (const question of questions) {
        await tab.until((n) => window.sortlabTrace.question()?.number === n, question.question);
        assert.equal(await tab.evaluate(() => window.sortlabTrace.playing()), false);
        if (question.kind === 'moves') {
          // A move's position chosen on its bar, then the bar whose value it gets, or the value
          // typed where no bar holds it (a value held aside).
          const [at, value] = question.answer.split('=').map(Number);
          const choose = (k) => tab.evaluate((bar) => document.querySelectorAll('#bars rect.bar')[
            bar - 1].dispatchEvent(new MouseEvent('click', {bubbles: true})), k);
          await choose(at);
          const from = await tab.evaluate((v) => Array.from(document.querySelectorAll(
            '#bars rect.bar'), (bar) => Number(bar.dataset.value)).indexOf(v) + 1, value);
          if (from > 0) {
            await choose(from);
          } else {
            await tab.focus('#answer');
            await tab.press('End');
            await tab.type(String(value));
          }
          assert.equal(await tab.evaluate(() => document.getElementById('answer').value),
            `${at}=${value}`);
        } else if (question.kind === 'scans') {
          await tab.evaluate((bar) => document.querySelectorAll('#bars rect.bar')[bar - 1]
            .dispatchEvent(new MouseEvent('click', {bubbles: true})), Number(question.answer));
        } else {
          await tab.fill('#answer', question.answer);
        }
        await tab.focus('#answer');
        await tab.press('Enter');
        await tab.until((words) => document.getElementById('verdict').textContent === words,
          `Right: ${question.answer}`);
        await tab.click('#play');
      }
      await tab.until(() => window.sortlabTrace.step() === window.sortlabTrace.total());
      const kinds = ['moves', 'scans', 'counts'];
      assert.equal(await tab.text('#score'), 'Right answers: ' + kinds.map((kind) => {
        const asked = questions.filter((question) => question.kind === kind).length;
        return `${kind} ${asked} of ${asked}`;
      }).join(', '));
      assert.match(await tab.evaluate(() => location.search), /[?&]quiz(&|$)/);
      assert.match(await tab.evaluate(() => location.search), /[?&]seed=7(&|$)/);
      assert.deepEqual(await violations(tab), []);
      assert.deepEqual(tab.failures, []);
      await tab.close();
    });

    test('the link of an exercise with values of one\'s own asks the native exercise to its end', async () => {
      const questions = nativeQuestions('heap --values eight.txt --quiz --questions moves --seed 7 --csv');
      const link = 'trace.html?method=heap&values=5,3,8,1,9,2,7,4&quiz=moves&seed=7';
      const tab = await run.open(run.at(link), {scheme: 'dark'});
      await tab.until(() => window.sortlabTrace.total() !== null);
      for (const question of questions) {
        await tab.press('End');  // the page's own key, which stops at the next question
        await tab.until((n) => window.sortlabTrace.question()?.number === n, question.question);
        assert.equal(await tab.evaluate(() => window.sortlabTrace.step()), question.step - 1);
        // The question, its field and buttons, in the dark scheme, for everyone; the field has
        // the focus, visibly.
        if (question.question === 1) {
          assert.deepEqual(await violations(tab), []);
          assert.deepEqual(await tab.evaluate(() => {
            const field = document.activeElement;
            return {id: field.id, outline: getComputedStyle(field).outlineStyle,
              width: getComputedStyle(field).outlineWidth};
          }), {id: 'answer', outline: 'solid', width: '3px'});
        }
        await tab.fill('#answer', question.answer);
        await tab.press('Enter');
        await tab.until((words) => document.getElementById('verdict').textContent === words,
          `Right: ${question.answer}`);
        await tab.focus('#play');
      }
      await tab.press('End');
      await tab.until(() => window.sortlabTrace.step() === window.sortlabTrace.total());
      assert.equal(await tab.text('#score'), `Right answers: moves ${questions.length} of ` +
        `${questions.length}`);
      assert.ok((await tab.evaluate(() => location.search)).startsWith(link.slice(10)));
      assert.deepEqual(tab.failures, []);
      await tab.close();
    });

    test('a bad choice in the address is told, and no practice starts', async () => {
      const tab = await run.open(run.at('trace.html?method=heap&size=8&quiz=splits&every=often'));
      await tab.until(() => window.sortlabTrace.total() !== null &&
        !document.getElementById('problems').hidden);
      const told = await tab.text('#problems');
      assert.match(told, /Every: 'often' is not step or pass, so no practice is started\./);
      assert.ok(told.includes('Practice: \'splits\' asks splits, which the heap sort has no ' +
        'question of; its kinds are moves, scans or counts, or all, so no practice is started.'), told);
      assert.equal(await tab.evaluate(() => window.sortlabTrace.practising()), false);
      // The switch and the boxes start it, the kinds chosen kept in the address.
      await tab.check('#quiz');
      await tab.until(() => window.sortlabTrace.practising());
      assert.deepEqual(await tab.evaluate(() => Array.from(
        document.querySelectorAll('#quiz-kinds input'), (box) => box.value)),
      ['moves', 'scans', 'counts']);
      await tab.check('#quiz-kinds input[value=scans]', false);
      await tab.check('#quiz-kinds input[value=counts]', false);
      await tab.until(() => window.sortlabTrace.practising() &&
        window.sortlabTrace.score()?.length === 1);
      await tab.click('#on');
      await tab.until(() => /[?&]quiz=moves(&|$)/.test(location.search));
      assert.deepEqual(await tab.evaluate(() => window.sortlabTrace.score()),
        [{kind: 'moves', asked: 0, right: 0}]);
      await tab.close();
    });
  });

  describe('the sound of the trace and race pages', {timeout: SUITE_MILLISECONDS, skip}, () => {
    test('no audio context before sound is turned on; then a tone a step, its pitch the value\'s', async () => {
      const tab = await run.open(run.at('trace.html?method=shell&size=8&input=random&seed=7'),
        {init: FAKE_AUDIO});
      await tab.until(() => window.sortlabTrace.total() !== null);
      for (let k = 0; k < 3; k++) await tab.click('#on');
      await tab.until(() => window.sortlabTrace.step() === 3);
      assert.equal(await tab.evaluate(() => self.fakeAudio.contexts), 0);
      assert.equal(await tab.attribute('#sound', 'aria-pressed'), 'false');
      await tab.focus('#sound');
      await tab.press('Enter');  // the keyboard turns it on as a click does
      await tab.until(() => document.getElementById('sound').getAttribute('aria-pressed') === 'true');
      assert.equal(await tab.evaluate(() => self.fakeAudio.contexts), 1);
      // Each step by hand is one oscillator, whose pitch follows the value that the native trace
      // writes there, or the value at its first position.
      const csv = nativeOut('trace shell_--size_8_--input_random_--seed_7_--csv').trim().split('\n');
      const values = await tab.evaluate(() => window.sortlabTrace.bars());
      const low = Math.min(...values);
      const high = Math.max(...values);
      for (let step = 4; step <= 8; step++) {
        await tab.evaluate(() => { self.pageNow += 1000; });  // a second between two steps
        await tab.click('#on');
        await tab.until((n) => self.fakeAudio.oscillators.length === n, step - 3);
        const [, , i, , writes] = csv[step].split(',');
        const now = await tab.evaluate(() => window.sortlabTrace.bars());
        const value = writes !== '' ? Number(writes.split(' ')[0].split('=')[1]) : now[Number(i) - 1];
        const heard = await tab.evaluate(() => self.fakeAudio.oscillators.at(-1).frequency.value);
        assert.ok(Math.abs(heard - pitch(value, low, high)) < 1e-6, `step ${step}: ${heard} Hz`);
      }
      // Off, a step is not heard.
      await tab.click('#sound');
      await tab.evaluate(() => { self.pageNow += 1000; });
      await tab.click('#on');
      await tab.until(() => window.sortlabTrace.step() === 9);
      assert.equal(await tab.evaluate(() => self.fakeAudio.oscillators.length), 5);
      assert.deepEqual(await violations(tab), []);
      await tab.close();
    });

    test('at the fastest pace the tones are thinned, none left to play after the picture', async () => {
      const tab = await run.open(run.at('trace.html?method=shell&input=random&seed=7'),
        {init: FAKE_AUDIO});
      await tab.until(() => window.sortlabTrace.total() !== null);
      await tab.click('#sound');
      await tab.fill('#speed', '39');
      await tab.evaluate(() => { self.playedFrom = self.pageNow; });
      await tab.click('#play');
      await tab.until(() => window.sortlabTrace.step() > 2000);
      await tab.click('#play');
      await tab.until(() => !window.sortlabTrace.playing());
      const {tones, seconds, steps, started} = await tab.evaluate(() => ({
        tones: self.fakeAudio.oscillators.length, seconds: (self.pageNow - self.playedFrom) / 1000,
        steps: window.sortlabTrace.step(),
        started: self.fakeAudio.oscillators.every((oscillator) => oscillator.started === 0)}));
      // At most one tone every 30 ms of the page's time, far fewer than the steps shown.
      assert.ok(tones >= 1 && tones <= Math.ceil(seconds * 1000 / 30) + 1,
        `${tones} tones in ${seconds} s`);
      assert.ok(tones * 10 < steps, `${tones} tones for ${steps} steps`);
      assert.ok(started, 'every tone starts at once, none scheduled later');
      await tab.close();
    });

    test('in the race each method has its own voice and place, and nothing before it is asked', async () => {
      const tab = await run.open(run.at(
        `race.html?methods=shell,${simpleMethods()[0]},hoare&input=random&size=8&seed=7`), {init: FAKE_AUDIO});
      await tab.until(() => window.sortlabRace.last() !== null);
      await tab.click('#on');
      await tab.until(() => window.sortlabRace.tick() === 1);
      assert.equal(await tab.evaluate(() => self.fakeAudio.contexts), 0);
      await tab.click('#sound');
      await tab.fill('#volume', '20');
      // The first gain made is the master's, which the volume sets.
      assert.equal(await tab.evaluate(() => self.fakeAudio.gains[0].value), 0.2);
      for (let k = 0; k < 4; k++) {
        await tab.evaluate(() => { self.pageNow += 1000; });
        await tab.click('#on');
      }
      await tab.until(() => window.sortlabRace.tick() === 5);
      const {types, pans, tones} = await tab.evaluate(() => ({
        types: [...new Set(self.fakeAudio.oscillators.map((oscillator) => oscillator.type))].sort(),
        pans: self.fakeAudio.pans.map((pan) => pan.value).sort(),
        tones: window.sortlabRace.tones()}));
      assert.deepEqual(pans, [-0.8, 0.8]);
      assert.ok(tones.every((count) => count > 0), `tones ${tones}`);
      assert.deepEqual(types, ['sine', 'square', 'triangle']);
      assert.deepEqual(await violations(tab), []);
      await tab.close();
    });
  });
}
