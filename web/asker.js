// The practice's part of the trace page: the switch, the kinds of question and how often, the
// question put before its step with the answer typed or chosen on the bars, the verdict with the
// step's sentence, and the score at the end, each said by the page's live region. The page asks
// gate() before it shows a step, and is told by goOn(step) where to go once a question is settled.
import {description, runTracer} from './description.js';
import {chosenBar, practice, practiceArgs, questionsOf, readPractice, verdictLine}
  from './practice.js';
import {refusal} from './tracing.js';

const byId = (id) => document.getElementById(id);

// The panel over the page's elements: GOON(step) shows a step, VALUEAT(at) is the value of bar AT
// as shown, SAY(words) says them in the page's live region.
export function asker({goOn, valueAt, say}) {
  let about = null;     // the program's description
  let current = null;   // the practice under way: practice(), with its choices and method
  let open = null;      // the question put now
  let hush = false;     // a verdict has just been said, which the step it goes on to leaves be

  async function describe() {
    about ??= await description();
    return about;
  }

  const kindsOf = (method) => about?.methods.find((m) => m.name === method)?.questions ?? [];
  const formOf = (kind) => about?.quiz.kinds.find((k) => k.name === kind)?.answer ?? 'numbers';

  // The kinds' boxes of METHOD, checked where CHOSEN has them.
  function showKinds(method, chosen) {
    const box = byId('quiz-kinds');
    box.replaceChildren();
    for (const kind of kindsOf(method)) {
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'checkbox';
      input.name = 'quiz-kind';
      input.value = kind;
      input.checked = chosen.includes(kind);
      label.append(input, ` ${kind}`);
      label.title = about.quiz.kinds.find((k) => k.name === kind)?.asked ?? '';
      box.append(label);
    }
  }

  function close() {
    open = null;
    byId('asking').hidden = true;
  }

  function put(question) {
    open = question;
    byId('asking').hidden = false;
    byId('question').textContent = `Question ${question.number}, before step ${question.step}: ` +
      question.prompt[0].toUpperCase() + question.prompt.slice(1);
    byId('answer-form').textContent = formOf(question.kind);
    byId('answer').value = '';
    byId('verdict').textContent = '';
    byId('answer').disabled = false;
    byId('check').disabled = false;
    byId('leave').disabled = false;
    say(`${byId('question').textContent} Answer: ${formOf(question.kind)}.`);
    byId('answer').focus({preventScroll: true});
  }

  function settled(verdict, typed) {
    const question = open;
    const line = verdictLine(question, verdict, typed, formOf(question.kind));
    if (verdict === 'unread') {
      byId('verdict').textContent = line;
      say(line);
      return;
    }
    byId('verdict').textContent = verdict === 'right' ? line : `${line}. ${question.says}.`;
    // The focus leaves the field for the player's step on, where Enter goes on, rather than for
    // nowhere as the field is disabled.
    if (byId('asking').contains(document.activeElement)) byId('on')?.focus({preventScroll: true});
    byId('answer').disabled = true;
    byId('check').disabled = true;
    byId('leave').disabled = true;
    open = null;
    byId('score').textContent = current.run.scoreLine();
    say(byId('verdict').textContent);
    hush = true;
    // On to the step asked of, unless another question waits before it: the next step on puts it.
    if (!current.run.another(question.step)) goOn(question.step);
  }

  byId('answering').addEventListener('submit', (event) => {
    event.preventDefault();
    if (open === null || current === null) return;
    const typed = byId('answer').value;
    settled(current.run.answer(typed), typed);
  });
  byId('leave').addEventListener('click', () => {
    if (open === null) return;
    current.run.leave();
    settled('left', '');
  });
  byId('answer').addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && open !== null) {
      event.preventDefault();
      byId('leave').click();
    }
  });
  // A bar chosen, by a click or a tap, adds to the answer.
  byId('bars').addEventListener('click', (event) => {
    if (open === null) return;
    const bar = event.target.closest?.('rect.bar');
    if (!bar) return;
    const bars = Array.from(byId('bars').querySelectorAll('rect.bar'));
    const at = bars.indexOf(bar) + 1;
    byId('answer').value = chosenBar(open.kind, byId('answer').value, at, valueAt(at));
    byId('answer').focus({preventScroll: true});
  });

  return {
    // The choices of FIELDS (the address) for METHOD, shown in the panel; the sentences of the
    // bad ones, with which no practice starts.
    async read(fields, method) {
      await describe();
      const title = about.methods.find((m) => m.name === method)?.title.toLowerCase() ?? method;
      const chosen = readPractice(fields, kindsOf(method), title);
      byId('quiz').checked = chosen.on;
      byId('every').value = chosen.every;
      showKinds(method, chosen.kinds);
      return chosen.problems;
    },
    // The panel's choices now: {on, kinds, every}; the kinds offered follow METHOD.
    async chosen(method) {
      await describe();
      const offered = kindsOf(method);
      const boxes = Array.from(document.querySelectorAll('#quiz-kinds input'));
      if (boxes.map((box) => box.value).join() !== offered.join()) showKinds(method, offered);
      const ticked = Array.from(document.querySelectorAll('#quiz-kinds input:checked'),
        (box) => box.value);
      return {on: byId('quiz').checked, kinds: ticked.length > 0 ? ticked : offered,
        every: byId('every').value};
    },
    // A new trace of ARGS: its questions listed by the program, when CHOSEN asks for practice.
    async start(args, setup, chosen, seed) {
      close();
      current = null;
      byId('score').textContent = '';
      if (!chosen.on) return '';
      const listed = await runTracer(practiceArgs(args, {...chosen, seed}).concat('--csv'), setup);
      const questions = listed.status === 0 ? questionsOf(listed.out) : null;
      if (questions === null) {
        return listed.status === 0 ? 'The practice\'s questions could not be read.'
          : refusal(listed.err);
      }
      current = {run: practice(questions, chosen.kinds), chosen, method: args[0]};
      byId('score').textContent = current.run.scoreLine();
      say(`Practice: ${questions.length} questions of ${chosen.kinds.join(', ')}.`);
      return '';
    },
    // The step to show instead of TO on the way from FROM: the step before a question put then,
    // or the open question's; null to go on.
    gate(from, to) {
      if (current === null) return null;
      if (open !== null) return open.step - 1;
      if (to <= from) return null;
      const question = current.run.on(from, to);
      if (question === null) return null;
      put(question);
      return question.step - 1;
    },
    // The end of the sort shown: the score said.
    ended() {
      if (current === null || open !== null) return;
      const line = current.run.scoreLine();
      byId('score').textContent = line;
      say(`The end of the sort. ${line}.`);
    },
    // The practice's choices into the address FIELDS, with the SEED that chooses the questions.
    address(fields, seed) {
      if (current === null) return;
      const kinds = current.chosen.kinds;
      const all = kindsOf(current.method).join() === kinds.join();
      fields.set('quiz', all ? '' : kinds.join(','));
      if (current.chosen.every !== 'pass') fields.set('every', current.chosen.every);
      if (seed !== undefined && !fields.has('seed')) fields.set('seed', seed);
    },
    on: () => current !== null,
    // Whether the page should leave the live region to the verdict just said, once.
    hushed() {
      const was = hush;
      hush = false;
      return was;
    },
    open: () => open,
    score: () => current?.run.score() ?? null,
  };
}
