// The practice on the page: the questions that sortlab-trace --quiz --csv lists for the sort shown
// (the very questions its player puts, with their expected answers and the step's sentence), the
// choices of the address (quiz=moves,scans&every=pass&seed=7) read and checked, each answer typed
// or chosen on the bars judged against the program's own answer, and the score by kind.

// The columns of the questions' CSV, as the program's description names them.
const COLUMNS = ['question', 'step', 'until', 'kind', 'prompt', 'answer', 'says'];
export const EVERY = ['step', 'pass'];

// The rows of a CSV: cells separated by commas, a cell in quotes holding commas, quotes doubled
// and line ends.
export function csvRows(text) {
  const rows = [];
  let row = [];
  let cell = '';
  let quoted = false;
  for (let at = 0; at < text.length; at++) {
    const ch = text[at];
    if (quoted) {
      if (ch === '"' && text[at + 1] === '"') {
        cell += '"';
        at++;
      } else if (ch === '"') {
        quoted = false;
      } else {
        cell += ch;
      }
    } else if (ch === '"') {
      quoted = true;
    } else if (ch === ',') {
      row.push(cell);
      cell = '';
    } else if (ch === '\n') {
      row.push(cell);
      rows.push(row);
      row = [];
      cell = '';
    } else if (ch !== '\r') {
      cell += ch;
    }
  }
  if (cell !== '' || row.length > 0) rows.push([...row, cell]);
  return rows;
}

// The numbers of an answer as the program writes it: "4=12 9=30", "7" or "12 30".
const numbersOf = (text) => (text.match(/-?\d+/g) ?? []).map(Number);

// The questions of the program's CSV, in the order they are put: {number, step, until, kind,
// prompt, answer, says, expected}; null when the text is not that CSV.
export function questionsOf(csv) {
  const [head, ...rows] = csvRows(csv);
  if (head === undefined || head.join(',') !== COLUMNS.join(',')) return null;
  return rows.filter((row) => row.length === COLUMNS.length).map(
    ([number, step, until, kind, prompt, answer, says]) => ({number: Number(number),
      step: Number(step), until: Number(until), kind, prompt, answer, says,
      expected: numbersOf(answer)}));
}

// The arguments that list the questions of the trace of ARGS (the trace's own arguments, its
// seed among them for a drawn kind) for CHOSEN = {kinds, every, seed}: for another kind of array
// the seed is given only where it chooses the questions, as the program takes it.
export function practiceArgs(args, chosen) {
  const more = ['--quiz', '--questions', chosen.kinds.join(','), '--every', chosen.every];
  if (chosen.every === 'pass' && chosen.seed !== undefined && chosen.seed !== '' &&
      !args.includes('--seed')) {
    more.push('--seed', String(chosen.seed));
  }
  return args.concat(more);
}

// The practice that the address's fields ask for, of a method whose kinds of question are KINDS
// (in their order): {on, kinds, every, problems}, each problem a sentence naming the field, the
// value and what it may be. quiz (or quiz=all) asks every kind; a bad value starts no practice.
export function readPractice(fields, kinds, methodName = 'this method') {
  const chosen = {on: fields.has('quiz'), kinds: [...kinds], every: 'pass', problems: []};
  const listed = (names) => names.length <= 1 ? names.join('') :
    `${names.slice(0, -1).join(', ')} or ${names.at(-1)}`;
  const outcome = chosen.on ? 'so no practice is started' : 'so it is not used';
  if (fields.has('every')) {
    const every = fields.get('every');
    if (EVERY.includes(every)) chosen.every = every;
    else chosen.problems.push(`Every: '${every}' is not ${listed(EVERY)}, ${outcome}.`);
  }
  if (!chosen.on) return chosen;
  const asked = fields.get('quiz');
  if (asked !== '' && asked !== 'all') {
    const names = asked.split(',');
    const unknown = names.filter((name) => !kinds.includes(name));
    const twice = names.filter((name, k) => names.indexOf(name) !== k);
    if (unknown.length > 0) {
      chosen.problems.push(`Practice: '${asked}' asks ${listed(unknown)}, which ${methodName} ` +
        `has no question of; its kinds are ${listed(kinds)}, or all, ${outcome}.`);
    } else if (twice.length > 0) {
      chosen.problems.push(`Practice: '${asked}' names ${twice[0]} twice, ${outcome}.`);
    } else {
      chosen.kinds = kinds.filter((name) => names.includes(name));
    }
  }
  if (chosen.problems.length > 0) chosen.on = false;
  return chosen;
}

// What TYPED comes to for QUESTION: 'unread' when it is not an answer of the question's form (only
// numbers, '=', blanks, commas and the letters of "A[4]"), else 'right' or 'wrong'. A move's
// answer is position=value pairs, or plain numbers taken two by two, in any order.
export function judge(question, typed) {
  if (!/^[-+\d=\s,Aa[\]]*$/.test(typed)) return 'unread';
  const tokens = typed.replace(/[Aa[\]]/g, ' ').match(/[-+]?\d+|=/g) ?? [];
  if (tokens.some((token) => /\d{13}/.test(token))) return 'unread';
  const numbers = [];
  const afterEquals = [];
  let equals = false;
  for (const token of tokens) {
    if (token === '=') {
      if (equals || numbers.length === 0) return 'unread';
      equals = true;
    } else {
      numbers.push(Number(token));
      afterEquals.push(equals);
      equals = false;
    }
  }
  if (equals || numbers.length === 0) return 'unread';
  if (question.kind === 'moves') {
    const anyEquals = afterEquals.includes(true);
    if (anyEquals && afterEquals.some((after, k) => after !== (k % 2 === 1))) return 'unread';
    if (numbers.length % 2 !== 0) return 'unread';
    const pairs = (list) => {
      const made = new Set();
      for (let k = 0; k + 1 < list.length; k += 2) made.add(`${list[k]}=${list[k + 1]}`);
      return [...made].sort().join(' ');
    };
    return pairs(numbers) === pairs(question.expected) ? 'right' : 'wrong';
  }
  if (afterEquals.includes(true) || numbers.length !== question.expected.length) return 'unread';
  return numbers.every((n, k) => n === question.expected[k]) ? 'right' : 'wrong';
}

// A practice over QUESTIONS of the kinds KINDS: which question is put before a move from one step
// to another, the answers and the score. A question is put once; going back and on again passes
// it by.
export function practice(questions, kinds) {
  const put = new Set();
  const asked = Object.fromEntries(kinds.map((kind) => [kind, 0]));
  const right = Object.fromEntries(kinds.map((kind) => [kind, 0]));
  let open = null;
  const settle = (question, isRight) => {
    asked[question.kind] += 1;
    right[question.kind] += isRight ? 1 : 0;
    open = null;
  };
  return {
    questions,
    // The question put on the way from step FROM on to step TO: the first not put yet whose step
    // is after FROM and at most TO; it is then the open one, shown at its step less one.
    on(from, to) {
      if (open !== null) return open;
      const next = questions.find((q) => !put.has(q.number) && q.step > from && q.step <= to);
      if (next === undefined) return null;
      put.add(next.number);
      open = next;
      return next;
    },
    open: () => open,
    // The answer TYPED to the open question: its verdict ('unread' leaves the question open).
    answer(typed) {
      const verdict = judge(open, typed);
      if (verdict !== 'unread') settle(open, verdict === 'right');
      return verdict;
    },
    // The open question left without an answer: counted as put, not as right.
    leave() {
      if (open !== null) settle(open, false);
    },
    // Whether another question not put yet waits before the same STEP.
    another: (step) => questions.some((q) => !put.has(q.number) && q.step === step),
    score: () => kinds.map((kind) => ({kind, asked: asked[kind], right: right[kind]})),
    // "Right answers: moves 3 of 5, scans 1 of 2", as the program's player ends.
    scoreLine: () => 'Right answers: ' + kinds.map((kind) =>
      `${kind} ${right[kind]} of ${asked[kind]}`).join(', '),
  };
}

// The words of a verdict, as the player says them; FORM, the form of the question's kind as the
// program's description gives it, for an answer not taken.
export function verdictLine(question, verdict, typed, form = 'numbers') {
  if (verdict === 'right') return `Right: ${question.answer}`;
  if (verdict === 'wrong') return `Wrong: it is ${question.answer}, not ${typed.trim()}`;
  if (verdict === 'left') return `Not answered: it is ${question.answer}`;
  return `Type ${form}`;
}

// What choosing bar AT (whose value is VALUE) adds to the answer TYPED of a question of KIND: a
// move's position, then after its '=' the value it gets (the value of the bar chosen next); a
// scan's or a split's position; nothing for counts, which are typed.
export function chosenBar(kind, typed, at, value) {
  const text = typed.trimEnd();
  if (kind === 'moves') {
    if (text.endsWith('=')) return `${text}${value}`;
    return `${text}${text === '' ? '' : ' '}${at}=`;
  }
  if (kind === 'scans') return String(at);
  if (kind === 'splits') {
    const numbers = numbersOf(text);
    return numbers.length === 1 ? `${numbers[0]} ${at}` : String(at);
  }
  return typed;
}
