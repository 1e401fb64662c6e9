// The page's practice without a browser: the questions read from the native sortlab-trace --quiz
// --csv of each method (kept by .ci/transcripts.sh in $SORTLAB_NATIVE_TRANSCRIPTS) against the
// same program's text listing, every expected answer judged right in each of its forms and a
// changed one wrong, the questions put once each on the way, and the address's choices.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {existsSync, readdirSync, readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chosenBar, csvRows, judge, practice, practiceArgs, questionsOf, readPractice,
  verdictLine} from '../practice.js';

const repo = resolve(fileURLToPath(new URL('../..', import.meta.url)));
const native = resolve(process.env.SORTLAB_NATIVE_TRANSCRIPTS ??
  join(repo, 'build', 'transcripts', 'native'));
const out = (name) => readFileSync(join(native, `${name}.out`), 'latin1');
const listed = existsSync(native) ? readdirSync(native).filter((name) =>
  /^trace \w+_--input_random_--seed_7_--quiz_--csv\.out$/.test(name)) : [];
const skip = listed.length === 0 && `no native transcripts of the practice in ${native}`;
const methods = listed.map((name) => /^trace (\w+)_/.exec(name)[1]);

// The questions of the text listing: "       3     11  moves   the next step (place) writes: ..."
// and the answer on the next line, with " (settled at step N)" where it is settled later.
function textQuestions(text) {
  const lines = text.split('\n').slice(2);
  const found = [];
  for (let k = 0; k + 1 < lines.length; k++) {
    const head = /^ {0,7}(\d+) +(\d+) {2}(\w+) +(.*)$/.exec(lines[k]);
    if (!head) continue;
    const answer = /^ {25}(.*?)(?: \(settled at step (\d+)\))?$/.exec(lines[k + 1]);
    found.push({number: Number(head[1]), step: Number(head[2]), kind: head[3], prompt: head[4],
      answer: answer[1], until: answer[2] === undefined ? Number(head[2]) : Number(answer[2])});
    k++;
  }
  return found;
}

describe('the practice', {skip}, () => {
  test('the CSV\'s questions are the text listing\'s, for every method', () => {
    for (const method of methods) {
      const base = `trace ${method}_--input_random_--seed_7_--quiz`;
      const questions = questionsOf(out(`${base}_--csv`));
      const text = textQuestions(out(`${base}_--text`));
      assert.ok(questions.length > 3, `${method}: ${questions.length} questions`);
      assert.deepEqual(questions.map(({number, step, until, kind, prompt, answer}) =>
        ({number, step, until, kind, prompt, answer})), text, method);
      assert.ok(questions.every((q) => q.says !== ''), method);
    }
  });

  test('an expected answer is right in each of its forms, a changed one wrong', () => {
    let judged = 0;
    for (const method of methods) {
      for (const question of questionsOf(out(`trace ${method}_--input_random_--seed_7_--quiz_--csv`))) {
        const numbers = question.answer.match(/-?\d+/g);
        assert.equal(judge(question, question.answer), 'right', question.prompt);
        assert.equal(judge(question, numbers.join(', ')), 'right');
        const changed = numbers.map((n, k) => (k === numbers.length - 1 ? Number(n) + 1 : n));
        if (question.kind === 'moves') {
          const pairs = question.answer.split(' ');
          assert.equal(judge(question, [...pairs].reverse().join(' ')), 'right');
          assert.equal(judge(question, pairs.map((pair) => `A[${pair.replace('=', ']=')}`)
            .join(' ')), 'right');
          assert.equal(judge(question, pairs.map((pair, k) => (k === pairs.length - 1
            ? pair.replace(/\d+$/, (v) => String(Number(v) + 1)) : pair)).join(' ')), 'wrong');
          assert.equal(judge(question, `${numbers[0]}=`), 'unread');
          assert.equal(judge(question, `=${numbers[0]}`), 'unread');
        } else {
          assert.equal(judge(question, changed.join(' ')), 'wrong');
          assert.equal(judge(question, numbers.concat(['1']).join(' ')), 'unread');
          assert.equal(judge(question, `${numbers[0]}=1`), 'unread');
        }
        assert.equal(judge(question, 'seven'), 'unread');
        assert.equal(judge(question, ''), 'unread');
        judged++;
      }
    }
    assert.ok(judged > 20);
  });

  test('stepping on puts each question once, in order; back and on again passes it by', () => {
    const questions = questionsOf(out('trace heap_--input_random_--seed_7_--quiz_--csv'));
    const kinds = [...new Set(questions.map((q) => q.kind))];
    const run = practice(questions, kinds);
    const total = Math.max(...questions.map((q) => q.step)) + 5;
    const put = [];
    let step = 0;
    while (step < total) {
      const question = run.on(step, step + 1);
      if (question === null) {
        step++;
        continue;
      }
      assert.equal(question.step, step + 1, 'put at the step before its own');
      put.push(question.number);
      // Of each three questions, one answered right, one wrong and one left.
      const k = put.length;
      if (k % 3 === 0) run.leave();
      else assert.equal(run.answer(k % 3 === 1 ? question.answer
        : question.expected.map((n) => n + 1).join(' ')),
        k % 3 === 1 ? 'right' : 'wrong');
    }
    assert.deepEqual(put, questions.map((q) => q.number));
    // A jump from the start to the end stops at nothing: every question has been put.
    assert.equal(run.on(0, total), null);
    const expected = kinds.map((kind) => {
      const numbers = questions.filter((q) => q.kind === kind).map((q) => put.indexOf(q.number) + 1);
      return {kind, asked: numbers.length, right: numbers.filter((k) => k % 3 === 1).length};
    });
    assert.deepEqual(run.score(), expected);
    assert.equal(run.scoreLine(), 'Right answers: ' +
      expected.map(({kind, asked, right}) => `${kind} ${right} of ${asked}`).join(', '));
  });

  test('a jump stops at the first question on its way, and an unread answer keeps it open', () => {
    const questions = questionsOf(
      out('trace heap_--input_random_--seed_7_--quiz_--questions_moves_--every_step_--csv'));
    const run = practice(questions, ['moves']);
    const first = run.on(0, 1000000);
    assert.equal(first.number, 1);
    assert.equal(run.on(0, 1000000), first, 'open until it is answered');
    assert.equal(run.answer('1 2 3'), 'unread');
    assert.equal(run.open(), first);
    assert.equal(run.answer(first.answer), 'right');
    assert.equal(run.on(first.step - 1, 1000000).number, 2);
  });
});

describe('the practice\'s words and choices', () => {
  test('CSV cells in quotes hold commas, quotes and line ends', () => {
    assert.deepEqual(csvRows('a,"b, c","say ""x""",\n"two\nlines",2\n'),
      [['a', 'b, c', 'say "x"', ''], ['two\nlines', '2']]);
    assert.equal(questionsOf('step,event\n1,swap\n'), null);
  });

  test('the address\'s choices, and a clear sentence for each bad one', () => {
    const kinds = ['moves', 'scans', 'counts'];
    const read = (address) => readPractice(new URLSearchParams(address), kinds, 'the heap sort');
    const cases = [
      ['method=heap', {on: false, kinds, every: 'pass', problems: []}],
      ['quiz', {on: true, kinds, every: 'pass', problems: []}],
      ['quiz=all&every=step', {on: true, kinds, every: 'step', problems: []}],
      ['quiz=counts,moves', {on: true, kinds: ['moves', 'counts'], every: 'pass', problems: []}],
      ['quiz=splits,moves', {on: false, kinds, every: 'pass', problems: ['Practice: ' +
        '\'splits,moves\' asks splits, which the heap sort has no question of; its kinds are ' +
        'moves, scans or counts, or all, so no practice is started.']}],
      ['quiz=moves,moves', {on: false, kinds, every: 'pass',
        problems: ['Practice: \'moves,moves\' names moves twice, so no practice is started.']}],
      ['quiz=moves&every=often', {on: false, kinds: ['moves'], every: 'pass',
        problems: ['Every: \'often\' is not step or pass, so no practice is started.']}],
      ['every=often', {on: false, kinds, every: 'pass',
        problems: ['Every: \'often\' is not step or pass, so it is not used.']}],
    ];
    for (const [address, expected] of cases) assert.deepEqual(read(address), expected, address);
  });

  test('the program is asked with the seed only where it chooses the questions', () => {
    const chosen = {kinds: ['moves', 'scans'], every: 'pass', seed: '7'};
    assert.deepEqual(practiceArgs(['heap', '--input', 'random', '--seed', '7'], chosen),
      ['heap', '--input', 'random', '--seed', '7', '--quiz', '--questions', 'moves,scans',
        '--every', 'pass']);
    assert.deepEqual(practiceArgs(['heap', '--values', '/v.txt'], chosen),
      ['heap', '--values', '/v.txt', '--quiz', '--questions', 'moves,scans', '--every', 'pass',
        '--seed', '7']);
    assert.deepEqual(practiceArgs(['heap', '--input', 'ascending'], {...chosen, every: 'step'}),
      ['heap', '--input', 'ascending', '--quiz', '--questions', 'moves,scans', '--every', 'step']);
  });

  test('bars chosen build an answer: a move\'s position, then the value it gets', () => {
    let typed = '';
    for (const [at, value] of [[4, 12], [9, 30], [9, 30], [4, 12]]) {
      typed = chosenBar('moves', typed, at, value);
    }
    assert.equal(typed, '4=30 9=12');
    assert.equal(chosenBar('scans', '3', 7, 1), '7');
    assert.equal(chosenBar('splits', chosenBar('splits', '', 3, 0), 5, 0), '3 5');
    assert.equal(chosenBar('counts', '12', 5, 0), '12');
    const question = {kind: 'scans', answer: '7', expected: [7]};
    assert.equal(verdictLine(question, 'wrong', '5 '), 'Wrong: it is 7, not 5');
    assert.equal(verdictLine(question, 'right', '7'), 'Right: 7');
    assert.equal(verdictLine(question, 'unread', 'x', 'a position, such as 7'),
      'Type a position, such as 7');
  });
});
