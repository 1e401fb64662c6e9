// The pictures of a sort at a step (scene.js), in plain SVG laid out in the pixels it is given, so
// that nothing is stretched: the array as bars, one a position, its height the value, each
// carrying its value where a bar is about 16 pixels wide or more; the event's positions outlined
// and pointed at, the values it wrote hatched; and over them the parts of the method's pictures,
// each drawn the same for any method that names it: a gap chain, a heap with its boundary and
// sifted path, a stretch L..R framed with its pivot and I and J, a sorted part's bracket, a value
// held aside and the least value so far. The heap may be drawn as a tree. A text alternative says
// it all in words. The colours are the page's (style.css): every mark 3:1 on what it sits on.

const SVGNS = 'http://www.w3.org/2000/svg';
const TOP = 22;        // room above the bars for the labels of the boundary and the held value
const BELOW = 56;      // room below: the positions' shapes, I and J and brackets, a caption
const LANE_TOP = 6;    // the race's narrow lanes: no labels, only the shapes below
const LANE_BELOW = 16;
const LABEL = 14;      // the labels' size in pixels, never scaled with the picture
const VALUE_FROM = 16; // the width of a bar from which it carries its value
let made = 0;          // pictures made, for their patterns' ids

function element(name, attributes = {}, text) {
  const one = document.createElementNS(SVGNS, name);
  for (const [key, value] of Object.entries(attributes)) one.setAttribute(key, value);
  if (text !== undefined) one.textContent = text;
  return one;
}

// The positions of a gap chain from 1 up to N.
function chainOf(gap, n) {
  const chain = [];
  for (let at = 1; gap > 0 && at <= n; at += gap) chain.push(at);
  return chain;
}

// A list of positions in words, shortened in the middle past a few.
function listed(positions) {
  const names = positions.map((at) => `A[${at}]`);
  return names.length <= 5 ? names.join(', ')
    : `${names.slice(0, 3).join(', ')}, …, ${names[names.length - 1]}`;
}

export class Picture {
  // SVG, the element to draw in; METHOD, the method's row of the description (its pictures and
  // the name of the value it holds aside); LANE, a narrow lane of the race.
  constructor(svg, method, {lane = false} = {}) {
    this.svg = svg;
    this.method = method;
    this.pictures = new Set(method.pictures);
    this.lane = lane;
    this.tree = false;
    this.id = `picture-${++made}`;
    this.layout = null;  // what the bars were laid out for
  }

  // A new array, START[1..n]: the scale of the bars from its least and largest value.
  reset(start) {
    const values = Array.from(start.subarray(1));
    this.n = values.length;
    this.low = Math.min(0, ...values);
    this.high = Math.max(1, ...values);
    this.layout = null;
  }

  // The pixels given, and the bars laid out for them when they or the array have changed.
  size() {
    const box = this.svg.getBoundingClientRect();
    const width = Math.max(40, Math.round(box.width || 600));
    const height = Math.max(60, Math.round(box.height || 240));
    if (this.layout?.width === width && this.layout?.height === height &&
        this.layout?.tree === this.tree) return this.layout;
    const top = this.lane ? LANE_TOP : TOP;
    const below = this.lane ? LANE_BELOW : BELOW;
    const slot = (width - 4) / this.n;
    this.layout = {width, height, tree: this.tree, top, base: height - below, slot,
      values: slot >= VALUE_FROM, bars: [], labels: [], shown: [], looks: []};
    this.svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    this.svg.removeAttribute('preserveAspectRatio');
    this.svg.replaceChildren();
    if (this.tree) return this.layout;
    const defs = element('defs');
    const hatch = element('pattern', {id: `${this.id}-hatch`, width: 6, height: 6,
      patternUnits: 'userSpaceOnUse', patternTransform: 'rotate(45)'});
    hatch.append(element('line', {class: 'hatch', x1: 0, y1: 0, x2: 0, y2: 6}));
    defs.append(hatch);
    this.under = element('g', {class: 'under'});
    const bars = element('g', {class: 'bars-of'});
    this.over = element('g', {class: 'over'});
    this.svg.append(defs, this.under, bars, this.over);
    for (let at = 1; at <= this.n; at++) {
      const bar = element('rect', {class: 'bar', x: this.x(at) + (slot >= 3 ? 0.5 : 0),
        width: Math.max(0.5, slot >= 3 ? slot - 1 : slot)});
      bars.append(bar);
      this.layout.bars[at] = bar;
      this.layout.shown[at] = null;
      this.layout.looks[at] = 'bar';
      if (this.layout.values) {
        const label = element('text', {class: 'value', x: this.x(at) + slot / 2,
          'text-anchor': 'middle'});
        bars.append(label);
        this.layout.labels[at] = label;
      }
    }
    return this.layout;
  }

  x(at) {
    return 2 + (at - 1) * this.layout.slot;
  }

  y(value) {
    const {top, base} = this.layout;
    return base - (value - this.low) / (this.high - this.low) * (base - top);
  }

  // Draws SCENE; WORDS, the element of the text alternative, is written only when asked (not
  // at every frame of a run played on).
  draw(scene, words = null, caption = '') {
    const layout = this.size();
    if (this.tree) {
      this.drawTree(scene);
    } else {
      this.drawBars(scene, layout);
    }
    if (words !== null) words.textContent = this.words(scene, caption);
  }

  drawBars(scene, layout) {
    const values = scene.values;
    const positions = new Set(scene.positions());
    const written = new Set(scene.written());
    const zero = this.y(Math.max(0, this.low));
    for (let at = 1; at <= this.n; at++) {
      const value = values[at];
      const look = 'bar' + (positions.has(at) ? ' at' : '') + (written.has(at) ? ' written' : '');
      if (layout.shown[at] !== value) {
        const top = Math.min(this.y(value), zero);
        const bar = layout.bars[at];
        bar.setAttribute('y', top.toFixed(1));
        bar.setAttribute('height', Math.max(Math.abs(this.y(value) - zero), 1).toFixed(1));
        bar.setAttribute('data-value', value);
        if (layout.values) {
          const label = layout.labels[at];
          label.textContent = String(value);
          const digits = String(value).length;
          const size = Math.max(9, Math.min(LABEL, (layout.slot - 2) / (digits * 0.62)));
          label.setAttribute('font-size', size.toFixed(1));
          label.setAttribute('y', (top - 3).toFixed(1));
        }
        layout.shown[at] = value;
      }
      if (layout.looks[at] !== look) {
        layout.bars[at].setAttribute('class', look);
        layout.looks[at] = look;
      }
    }
    this.under.replaceChildren();
    this.over.replaceChildren();
    this.marks(scene, positions, written);
  }

  // The marks over the bars: the event's positions and writes, then the method's pictures.
  marks(scene, positions, written) {
    const {slot, base, top, width} = this.layout;
    const parts = scene.parts();
    const shapes = base + 7;   // the row of the positions' shapes
    const letters = base + 27; // I and J, and the brackets
    const caption = [];
    for (const at of written) {
      this.over.append(element('rect', {class: 'hatched', x: this.x(at), width: Math.max(slot, 1),
        y: this.layout.bars[at].getAttribute('y'), height: this.layout.bars[at].getAttribute('height'),
        fill: `url(#${this.id}-hatch)`}));
    }
    for (const at of positions) {
      const middle = this.x(at) + slot / 2;
      const half = Math.max(3, Math.min(6, slot / 2));
      this.over.append(element('path', {class: 'pointer',
        d: `M${middle} ${base + 1} l${half} ${half + 3} h${-2 * half} z`}));
    }
    const has = (name) => Object.hasOwn(parts, name);
    if (this.pictures.has('stretch') && has('low') && has('high')) {
      const left = this.x(parts.low);
      const right = this.x(parts.high) + slot;
      this.under.append(element('rect', {class: 'stretch', x: left, y: top - 2,
        width: right - left, height: base - top + 2}));
      this.over.append(element('rect', {class: 'frame', x: left, y: top - 2, width: right - left,
        height: base - top + 3}));
      if (has('pivot')) {
        const y = this.y(parts.pivot);
        this.over.append(element('line', {class: 'pivot', x1: left, x2: right, y1: y, y2: y}));
        this.label(`pivot ${parts.pivot}`, right + 4 < width - 70 ? right + 4 : left - 4, y - 4,
          right + 4 < width - 70 ? 'start' : 'end');
      }
      const scans = [['I', parts.I], ['J', parts.J]].filter(([, at]) => at >= 1 && at <= this.n);
      const near = scans.length === 2 && Math.abs(scans[0][1] - scans[1][1]) * slot < LABEL + 4;
      for (const [name, at] of scans) {
        const middle = this.x(at) + slot / 2;
        const anchor = !near ? 'middle' : name === 'I' ? 'end' : 'start';
        this.label(name, middle + (!near ? 0 : name === 'I' ? -2 : 2), letters, anchor, 'letter');
      }
      caption.push(`stretch A[${parts.low}]..A[${parts.high}]` +
        (has('pivot') ? `, pivot ${parts.pivot}` : ''));
    }
    if (this.pictures.has('chain') && has('gap')) {
      const chain = chainOf(parts.gap, this.n);
      if (parts.gap * slot >= 6) {
        for (const at of chain) {
          this.over.append(element('circle', {class: 'chain', cx: this.x(at) + slot / 2,
            cy: shapes + 8, r: Math.min(4, parts.gap * slot / 3)}));
        }
      } else {
        this.over.append(element('line', {class: 'chain-line', x1: this.x(1),
          x2: this.x(chain[chain.length - 1]) + slot, y1: shapes + 8, y2: shapes + 8}));
      }
      caption.push(`gap ${parts.gap}: the chain ${listed(chain)}`);
    }
    if (this.pictures.has('heap') && has('heap')) {
      if (parts.heap < this.n) {
        const x = this.x(parts.heap + 1);
        this.over.append(element('line', {class: 'edge', x1: x, x2: x, y1: 2, y2: base + 20}));
        this.label(`heap A[1]..A[${parts.heap}]`, x - 4, LABEL + 2, 'end');
      }
      const path = parts.path.filter((at) => at >= 1 && at <= this.n);
      if (path.length > 0) {
        const points = path.map((at) => `${this.x(at) + slot / 2},${shapes + 8}`).join(' ');
        this.over.append(element('polyline', {class: 'path-line', points}));
        for (const at of path) {
          const side = Math.max(4, Math.min(8, slot));
          this.over.append(element('rect', {class: 'path', x: this.x(at) + slot / 2 - side / 2,
            y: shapes + 8 - side / 2, width: side, height: side}));
        }
        caption.push(`heap A[1]..A[${parts.heap}], the path ${listed(path)}`);
      } else {
        caption.push(`heap A[1]..A[${parts.heap}]`);
      }
    }
    if (this.pictures.has('sorted') && has('sorted-from') && has('sorted-to') &&
        parts['sorted-to'] >= parts['sorted-from']) {
      const left = this.x(parts['sorted-from']);
      const right = this.x(parts['sorted-to']) + slot;
      const y = letters - 4;
      this.over.append(element('path', {class: 'sorted',
        d: `M${left} ${y - 6} v6 H${right} v-6`}));
      caption.push(`sorted A[${parts['sorted-from']}]..A[${parts['sorted-to']}]`);
    }
    if (this.pictures.has('least') && has('least') && parts.least >= 1 && parts.least <= this.n) {
      const middle = this.x(parts.least) + slot / 2;
      const r = Math.max(4, Math.min(7, slot / 2));
      this.over.append(element('path', {class: 'least',
        d: `M${middle} ${shapes + 8 - r} l${r} ${r} l${-r} ${r} l${-r} ${-r} z`}));
      caption.push(`the least so far A[${parts.least}] = ${scene.values[parts.least]}`);
    }
    if (this.pictures.has('held') && has('held')) {
      const y = this.y(parts.held);
      this.over.append(element('line', {class: 'held', x1: 2, x2: width - 2, y1: y, y2: y}));
      const name = this.method.held || 'the value held';
      this.label(`${name} ${parts.held}`, width - 4, y - 4, 'end');
      caption.push(`${name} ${parts.held}`);
    }
    if (!this.lane && caption.length > 0) {
      this.label(caption.join('; '), 4, base + BELOW - 8, 'start', 'caption');
    }
  }

  // A label of the page's size, never stretched, with a halo of the ground under it so that it
  // reads over the bars too; none in a lane.
  label(text, x, y, anchor = 'middle', kind = 'tag') {
    if (this.lane) return;
    this.over.append(element('text', {class: kind, x, y, 'text-anchor': anchor}, text));
  }

  // Whether the heap can be drawn as a tree here: a node at least three pixels from the next.
  treeFits() {
    const width = this.svg.getBoundingClientRect().width || 600;
    return 2 ** Math.floor(Math.log2(this.n)) * 3 <= width;
  }

  // The heap as a tree: node k (A[k]) with its children A[2k] and A[2k+1], a level a row, every
  // node drawn, the root included; values on the levels where there is room for them.
  drawTree(scene) {
    const {width, height} = this.layout;
    const n = this.n;
    const values = scene.values;
    const parts = scene.parts();
    const levels = Math.floor(Math.log2(n)) + 1;
    const top = LABEL + 12;
    const rowHeight = (height - top - 12) / Math.max(1, levels - 1);
    const place = (k) => {
      const depth = Math.floor(Math.log2(k));
      const across = 2 ** depth;
      return [4 + ((k - across) + 0.5) / across * (width - 8), top + depth * rowHeight, depth];
    };
    const positions = new Set(scene.positions());
    const written = new Set(scene.written());
    const path = new Set(parts.path ?? []);
    const heap = parts.heap ?? n;
    this.svg.replaceChildren();
    for (let k = 2; k <= n; k++) {
      const [x1, y1] = place(Math.floor(k / 2));
      const [x2, y2] = place(k);
      this.svg.append(element('line', {class: path.has(k) && path.has(Math.floor(k / 2))
        ? 'branch onpath' : 'branch', x1, y1, x2, y2}));
    }
    for (let k = 1; k <= n; k++) {
      const [x, y, depth] = place(k);
      const across = (width - 8) / 2 ** depth;
      const kind = 'node' + (positions.has(k) ? ' at' : '') + (written.has(k) ? ' written' : '') +
        (path.has(k) ? ' onpath' : '') + (k > heap ? ' sorted' : '');
      this.svg.append(element('circle', {class: kind, 'data-value': values[k], cx: x, cy: y,
        r: Math.max(1.5, Math.min(10, across / 2 - 1))}));
      if (across >= 24) {
        this.svg.append(element('text', {class: 'label', x, y: y - Math.min(12, across / 2) - 2,
          'text-anchor': 'middle'}, String(values[k])));
      }
    }
  }

  // The picture in words: the values, then what is marked.
  words(scene, caption) {
    const values = scene.values;
    const n = this.n;
    const parts = scene.parts();
    const shown = Array.from(values.subarray(1, n + 1)).join(', ');
    const said = [`${caption}. The values of A[1] to A[${n}]: ${shown}.`];
    const named = (list) => list.map((at) => `A[${at}] = ${values[at]}`).join(', ');
    if (scene.positions().length > 0) said.push(`Marked: ${named(scene.positions())}.`);
    if (scene.written().length > 0) said.push(`Written: ${named(scene.written())}.`);
    const has = (name) => Object.hasOwn(parts, name);
    if (this.pictures.has('chain') && has('gap')) {
      said.push(`The chain of the gap ${parts.gap}: ${listed(chainOf(parts.gap, n))}.`);
    }
    if (this.pictures.has('heap') && has('heap')) said.push(`The heap is A[1]..A[${parts.heap}].`);
    if (parts.path?.length) said.push(`The sifted path: ${listed(parts.path)}.`);
    if (this.pictures.has('stretch') && has('low') && has('high')) {
      said.push(`The stretch A[${parts.low}]..A[${parts.high}].`);
      if (has('pivot')) said.push(`The pivot ${parts.pivot}.`);
      if (has('I') && has('J')) said.push(`I = ${parts.I}, J = ${parts.J}.`);
    }
    if (this.pictures.has('sorted') && has('sorted-from') && has('sorted-to')) {
      said.push(`Sorted: A[${parts['sorted-from']}]..A[${parts['sorted-to']}].`);
    }
    if (this.pictures.has('least') && has('least')) {
      said.push(`The least so far: A[${parts.least}].`);
    }
    if (this.pictures.has('held') && has('held')) {
      said.push(`${this.method.held || 'The value held'}: ${parts.held}.`.replace(/^./,
        (first) => first.toUpperCase()));
    }
    return said.join(' ');
  }
}
