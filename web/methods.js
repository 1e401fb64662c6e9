// The teaching text of each method: its steps as short numbered pseudo-code, each line with the
// events of sortlab-trace that it tells and what they count; the method's idea, invariant and
// growth; and one sentence for an event, in the method's own terms. The figures and the events
// come from the program; this file only puts them into words.

export const METHODTEXT = {
  shell: {
    title: 'The Shell method',
    code: [
      {text: 'D ← n div 2', events: []},
      {text: 'repeat: a pass along the chain 1, 1+D, 1+2D, …', events: ['pass']},
      {text: '  compare A[i] with A[i+D]  (C + 1)', events: ['step']},
      {text: '  if A[i+D] < A[i]: exchange them  (M + 1, C + 1)', events: ['exchange']},
      {text: '  if D > 1: D ← D div 2', events: []},
      {text: 'until no neighbours are out of order', events: []},
    ],
    idea: 'Far-apart values are put in order first, along chains with a gap that halves from ' +
      'pass to pass, so that the last passes with the gap 1 find little left to do.',
    invariant: 'After a pass with the gap D, each value of the chain has been carried past ' +
      'every smaller value further along it: the largest of the chain ends at its end.',
    counts: 'C counts every step of a chain and each exchange once more; M counts the exchanges.',
  },
  heap: {
    title: 'The heap sort',
    code: [
      {text: 'build: sift A[k] for k = n div 2 down to 1', events: ['build']},
      {text: 'sift v from A[p] into the heap A[1..m]: a hole at p', events: ['sift']},
      {text: '  take the larger child (the right one: C + 1)', events: ['child']},
      {text: '  if v ≥ the child: v fits, stop  (C + 1)', events: ['fits']},
      {text: '  else the child moves up into the hole  (M + 1)', events: ['move']},
      {text: 'place v in the hole (not counted)', events: ['place']},
      {text: 'for m = n down to 2: the root to A[m], sift the old A[m]', events: ['root']},
    ],
    idea: 'The values form a heap, each parent no smaller than its children, so the largest is ' +
      'at the root; it goes to the end again and again, and the heap is mended by a sift.',
    invariant: 'A[1..m] is a heap, and A[m+1..n] holds the largest values in order.',
    counts: 'C counts a right child taken and a value that fits; M counts a child moved up.',
  },
  hoare: {
    title: 'The Hoare sort',
    code: [
      {text: 'partition A[L..R] around x = A[(L+R) div 2]', events: ['partition']},
      {text: '  while A[I] < x: I ← I + 1  (C + 1)', events: ['left']},
      {text: '  while A[J] > x: J ← J − 1  (C + 1)', events: ['right']},
      {text: '  if I ≤ J: exchange A[I], A[J]; I + 1, J − 1  (M + 1)', events: ['swap']},
      {text: '  repeat while I ≤ J', events: []},
      {text: 'sort A[L..J] and A[I..R] the same way', events: []},
    ],
    idea: 'A value from the middle, the pivot, splits the stretch: smaller values to the left, ' +
      'larger to the right; then each part is sorted the same way.',
    invariant: 'A[L..I−1] ≤ x ≤ A[J+1..R] while the scans go on.',
    counts: 'C counts each step of a scan (the comparison that stops it is not counted); M ' +
      'counts every exchange.',
  },
};
// How the figures grow with the size: sortlab-compare's figures, a link away.
export const GROWTH = {text: 'How M and C grow with the size of the array: ',
  link: 'compare.html?sizes=100,200,400,800,1600&inputs=random,ascending,descending&random=50',
  label: 'the figures of sortlab-compare for sizes 100 to 1600'};

// The value that a method holds aside and compares with the array's, named as its code names it.
const HELD = {heap: 'the sifted value', hoare: 'the pivot'};

// A comparison of the full counts in words: each side an array value, or the value held aside
// where the event has no position for it.
function comparisonOf(trace, e) {
  const held = HELD[trace.method] ?? 'the value held';
  const side = (at, value) => (at > 0 ? `A[${at}] = ${value}` : `${held} ${value}`);
  return `Compared ${side(e.i, e.first)} with ${side(e.j, e.second)}: ` +
    `${e.less ? 'less' : 'not less'} (K + 1).`;
}

// The one sentence for event STEP of TRACE, with the array VALUES after it and its MARKS.
export function sentenceOf(trace, step, values, marks) {
  if (step === 0) return 'The start: nothing counted yet.';
  const e = trace.events[step];
  const v = (at) => `A[${at}] = ${values[at]}`;
  // The event before, the comparisons of the full counts passed over: they count but change
  // nothing that the sentences tell.
  let back = step - 1;
  while (back > 0 && trace.events[back].event === 'compare') back--;
  const before = trace.events[back];
  switch (e.event) {
    case 'compare':
      return comparisonOf(trace, e);
    case 'pass':
      return `A pass along the chain with the gap ${e.j - e.i}: each value is compared with ` +
        `the one ${e.j - e.i} places on.`;
    case 'step':
      if (before?.event === 'exchange' && before.i === e.i && before.j === e.j) {
        return `The chain goes on from A[${e.i}] to A[${e.j}], the larger value carried along ` +
          '(C + 1).';
      }
      return `${v(e.i)} is not greater than ${v(e.j)}: they stay, and the chain goes on (C + 1).`;
    case 'exchange':
      return `A[${e.j}] was smaller than A[${e.i}]: exchanged, now ${v(e.i)}, ${v(e.j)} ` +
        '(M + 1, C + 1).';
    case 'build':
      return `The heap is built by sifts from A[${e.j}] down to A[1].`;
    case 'sift':
      return `Sift ${marks.sifted} into the heap A[1]..A[${e.j}] from A[${e.i}]: the hole ` +
        'goes down while a child is larger.';
    case 'child':
      return `The right child ${v(e.j)} is larger than the left ${v(e.i)}: it is the one to ` +
        'compare (C + 1).';
    case 'fits':
      return `${marks.sifted} is not smaller than the child ${v(e.j)}: it fits in the hole ` +
        `A[${e.i}], and the sift stops (C + 1).`;
    case 'move':
      return `The child A[${e.j}] is larger than ${marks.sifted}: it moves up, now ${v(e.i)} ` +
        '(M + 1).';
    case 'place':
      return `${values[e.i]} is placed in the hole A[${e.i}], the end of the sift (not counted).`;
    case 'root':
      return `The root, the largest value of the heap, goes to the end of the unsorted part: ` +
        `${v(e.i)} (not counted).`;
    case 'partition':
      return `Partition A[${e.i}]..A[${e.j}] around the pivot ${marks.pivot}, the value in the ` +
        'middle.';
    case 'left':
      return `The left scan passes ${v(e.i)}: it is less than the pivot ${marks.pivot} (C + 1).`;
    case 'right': {
      // The first step of the right scan: the left one has stopped at I.
      const stopped = before?.event === 'right' ? ''
        : `The left scan stopped at A[${marks.I}] = ${values[marks.I]}: it is not less than ` +
          `the pivot ${marks.pivot}. `;
      return `${stopped}The right scan passes ${v(e.i)}: it is greater than the pivot ` +
        `${marks.pivot} (C + 1).`;
    }
    case 'swap':
      // The values exchanged stood the other way round: A[i] held what A[j] holds now.
      return `The scans stopped at A[${e.i}] = ${values[e.j]}, not less than the pivot ` +
        `${marks.pivot}, and at A[${e.j}] = ${values[e.i]}, not greater: exchanged, now ` +
        `${v(e.i)}, ${v(e.j)}, and I and J move on (M + 1).`;
    default:
      return `${e.event} at A[${e.i}].`;
  }
}

// The event whose line of the code asks a comparison of the full counts: the Shell method's of a
// step, the heap sort's of the two children or of the value with a child, the Hoare sort's of
// the left scan or the right one, as the positions of the comparison tell them apart.
function comparedAt(method, e) {
  if (method === 'shell') return 'step';
  if (method === 'heap') return e.i > 0 && e.j > 0 ? 'child' : 'fits';
  return e.i > 0 ? 'left' : 'right';
}

// The line of METHOD's code that event STEP tells, or -1.
export function lineOf(method, trace, step) {
  const text = METHODTEXT[method];
  if (text === undefined || step === 0) return -1;
  const e = trace.events[step];
  const event = e.event === 'compare' ? comparedAt(method, e) : e.event;
  return text.code.findIndex((row) => row.events.includes(event));
}

// The code of METHOD as a numbered list into LIST.
export function showCode(list, method) {
  list.replaceChildren();
  for (const row of METHODTEXT[method]?.code ?? []) {
    const item = document.createElement('li');
    item.textContent = row.text;
    list.append(item);
  }
}

export function highlightCode(list, line) {
  Array.from(list.children).forEach((item, k) => {
    item.classList.toggle('now', k === line);
    if (k === line) {
      item.setAttribute('aria-current', 'step');
    } else {
      item.removeAttribute('aria-current');
    }
  });
}
