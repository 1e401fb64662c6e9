// The array as bars: one bar a position, its height the value, in a plain SVG; the positions of
// the event and the values it wrote marked as the player marks them (reverse and bold), and the
// method's structure over them: the gap chain of a pass, the heap's end and the sifted path, the
// stretch L..R of a partition, its pivot as a line, and I and J. Its text alternative says the
// same in words. The colours are the page's (style.css), so that both schemes hold.

const SVGNS = 'http://www.w3.org/2000/svg';
const BARWIDTH = 4;
const HEIGHT = 200;
const BELOW = 26;  // room under the bars for the chain, the path and the letters I and J

function svgElement(name, attributes, text) {
  const element = document.createElementNS(SVGNS, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (text !== undefined) element.textContent = text;
  return element;
}

// Draws VALUES (values[1..n]) with MARKS (from structureAt) into SVG, and says it in TEXT.
export function drawBars(svg, text, values, marks, caption) {
  const n = values.length - 1;
  const shown = values.slice(1);
  const low = Math.min(0, ...shown);
  const high = Math.max(1, ...shown);
  const y = (value) => HEIGHT - (value - low) / (high - low) * HEIGHT;
  const x = (at) => (at - 1) * BARWIDTH;
  svg.setAttribute('viewBox', `0 -4 ${n * BARWIDTH} ${HEIGHT + BELOW + 4}`);
  svg.setAttribute('preserveAspectRatio', 'none');
  svg.replaceChildren();
  const positions = new Set(marks.positions);
  const written = new Set(marks.written);
  if (marks.stretch) {
    const [left, right] = marks.stretch;
    svg.append(svgElement('rect', {class: 'stretch', x: x(left), y: -4,
      width: (right - left + 1) * BARWIDTH, height: HEIGHT + 4}));
  }
  if (marks.heap) {
    svg.append(svgElement('rect', {class: 'stretch', x: 0, y: -4,
      width: marks.heap * BARWIDTH, height: HEIGHT + 4}));
  }
  for (let at = 1; at <= n; at++) {
    const value = values[at];
    const top = Math.min(y(value), y(0));
    const kind = positions.has(at) ? (written.has(at) ? 'bar at written' : 'bar at')
      : written.has(at) ? 'bar written' : 'bar';
    svg.append(svgElement('rect', {class: kind, 'data-value': value, x: x(at) + 0.5, y: top,
      width: BARWIDTH - 1,
      height: Math.max(Math.abs(y(value) - y(0)), 0.5)}));
  }
  const ground = HEIGHT + 6;
  if (marks.gap) {
    for (let at = 1; at <= n; at += marks.gap) {
      svg.append(svgElement('circle', {class: 'chain', cx: x(at) + BARWIDTH / 2, cy: ground,
        r: 2.2}));
    }
  }
  if (marks.path) {
    for (const at of marks.path) {
      svg.append(svgElement('rect', {class: 'path', x: x(at), y: ground - 3, width: BARWIDTH,
        height: 6}));
    }
  }
  if (marks.heap && marks.heap < n) {
    svg.append(svgElement('line', {class: 'edge', x1: x(marks.heap + 1), x2: x(marks.heap + 1),
      y1: -4, y2: HEIGHT + BELOW}));
  }
  if (marks.pivot !== undefined && marks.stretch) {
    const [left, right] = marks.stretch;
    svg.append(svgElement('line', {class: 'pivot', x1: x(left), x2: x(right + 1),
      y1: y(marks.pivot), y2: y(marks.pivot)}));
  }
  for (const [name, at] of [['I', marks.I], ['J', marks.J]]) {
    if (at === undefined || at < 1 || at > n) continue;
    svg.append(svgElement('text', {class: 'letter', x: x(at) + BARWIDTH / 2,
      y: HEIGHT + BELOW - 2, 'text-anchor': 'middle'}, name));
  }
  text.textContent = wordsOfBars(values, marks, caption);
}

// The picture in words: the values, then what is marked.
function wordsOfBars(values, marks, caption) {
  const parts = [`${caption}. The values of A[1] to A[${values.length - 1}]: ` +
    values.slice(1).join(', ') + '.'];
  if (marks.positions.length > 0) {
    parts.push(`Marked: ${marks.positions.map((at) => `A[${at}] = ${values[at]}`).join(', ')}.`);
  }
  if (marks.written.length > 0) {
    parts.push(`Written: ${marks.written.map((at) => `A[${at}] = ${values[at]}`).join(', ')}.`);
  }
  if (marks.gap) {
    parts.push(`The chain of the gap ${marks.gap}: A[1], A[${1 + marks.gap}], and so on.`);
  }
  if (marks.heap) parts.push(`The heap is A[1]..A[${marks.heap}].`);
  if (marks.path?.length) {
    parts.push(`The sifted path: ${marks.path.map((at) => `A[${at}]`).join(', ')}.`);
  }
  if (marks.stretch) parts.push(`The stretch A[${marks.stretch[0]}]..A[${marks.stretch[1]}].`);
  if (marks.pivot !== undefined) parts.push(`The pivot ${marks.pivot}.`);
  if (marks.I !== undefined) parts.push(`I = ${marks.I}, J = ${marks.J}.`);
  return parts.join(' ');
}

// The heap as a tree: node k (A[k]) with its children A[2k] and A[2k+1], one level a row, the
// same marks as the bars; the values written on the upper levels, where there is room for them.
export function drawTree(svg, text, values, marks, caption) {
  const n = values.length - 1;
  const width = n * BARWIDTH;
  const levels = Math.floor(Math.log2(n)) + 1;
  const rowHeight = (HEIGHT + BELOW - 16) / Math.max(1, levels - 1);
  const place = (k) => {
    const depth = Math.floor(Math.log2(k));
    const across = 2 ** depth;
    return [((k - across) + 0.5) / across * width, 10 + depth * rowHeight, depth];
  };
  svg.setAttribute('viewBox', `0 0 ${width} ${HEIGHT + BELOW + 4}`);
  svg.setAttribute('preserveAspectRatio', 'xMidYMid meet');
  svg.replaceChildren();
  const positions = new Set(marks.positions);
  const written = new Set(marks.written);
  const path = new Set(marks.path ?? []);
  const heap = marks.heap ?? n;
  for (let k = 2; k <= n; k++) {
    const [x1, y1] = place(Math.floor(k / 2));
    const [x2, y2] = place(k);
    svg.append(svgElement('line', {class: path.has(k) && path.has(Math.floor(k / 2))
      ? 'branch onpath' : 'branch', x1, y1, x2, y2}));
  }
  for (let k = 1; k <= n; k++) {
    const [x, y, depth] = place(k);
    const kind = positions.has(k) ? 'node at' : written.has(k) ? 'node written'
      : path.has(k) ? 'node onpath' : k > heap ? 'node sorted' : 'node';
    svg.append(svgElement('circle', {class: kind, 'data-value': values[k], cx: x, cy: y,
      r: Math.max(2, 9 - depth)}));
    if (depth <= 4) {
      svg.append(svgElement('text', {class: 'label', x, y: y - 11 + depth, 'text-anchor': 'middle'},
        String(values[k])));
    }
  }
  text.textContent = wordsOfBars(values, marks, caption + ', the heap as a tree');
}
