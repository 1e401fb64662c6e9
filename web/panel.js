// A method's panel, all of it the words of the method's row in the program's description: its
// title, its steps as numbered code with the line of the step shown marked, its idea and
// invariant, what M, C, K and W count of it, and a link to how its figures grow.
import {capitalised} from './description.js';

// The comparison page's figures for METHOD at sizes that double, a link away.
function growthLink(method) {
  const link = document.createElement('a');
  link.href = `compare.html?sizes=100,200,400,800,1600&inputs=random,ascending,descending` +
    `&random=50&methods=${encodeURIComponent(method.name)}`;
  link.textContent = 'the figures of sortlab-compare for sizes 100 to 1600';
  return link;
}

// Shows METHOD in PANEL = {title, code, about}.
export function showMethod(panel, method) {
  panel.title.textContent = capitalised(method.title);
  panel.code.replaceChildren();
  for (const step of method.steps) {
    const item = document.createElement('li');
    item.textContent = step;  // its indentation kept by the style
    panel.code.append(item);
  }
  panel.about.replaceChildren();
  const counts = method.counts;
  const rows = [
    ['The idea', method.idea],
    ['Invariant', method.invariant],
    ['What the counters count', `M, the moves: ${counts.M}. C, the comparisons: ${counts.C}. ` +
      `K, every comparison of two values: ${counts.K}. W, every store into the array: ` +
      `${counts.W}.`],
    ['Growth', 'how M and C grow with the size of the array: ', growthLink(method), '.'],
  ];
  for (const [name, ...words] of rows) {
    const p = document.createElement('p');
    const b = document.createElement('strong');
    b.textContent = name + ': ';
    p.append(b, ...words);
    panel.about.append(p);
  }
}

// Marks line LINE (from 1; 0 for none) of the code in LIST as the current one.
export function markLine(list, line) {
  Array.from(list.children).forEach((item, k) => {
    const now = k === line - 1;
    if (item.classList.contains('now') === now) return;
    item.classList.toggle('now', now);
    if (now) item.setAttribute('aria-current', 'step'); else item.removeAttribute('aria-current');
  });
}
