// A sort at one step of its trace (tracing.js): the array after the step, the parts of the
// method's pictures as its events so far have set them (each event's row says which, from the
// program's description), the step's sentence as the player says it, from the row's template,
// and the line of the method's code that the step tells. A scene moves from step to step by the
// writes between them, either way, so that a page follows thousands of steps a second.

// The fields of a template that the event fills, as the program fills them; the description's
// other fields are the pictures' parts.
const EVENTFIELDS = ['i', 'j', 'i-1', 'i+1', 'j-1', 'j+1', 'A[i]', 'A[j]', 'value', 'first',
  'second', 'answer', 'n'];

// What a part is set to, by the name of its source in the description.
function sourced(from, trace, k, now) {
  const i = trace.i[k];
  const j = trace.j[k];
  switch (from) {
    case 'i': return i;
    case 'j': return j;
    case 'i+1': return i + 1;
    case 'i-1': return i - 1;
    case 'j+1': return j + 1;
    case 'j-1': return j - 1;
    case 'j-i': return j - i;
    case 'value': return trace.value[k];
    case '1': return 1;
    case 'n': return trace.n;
    case '+1': return now + 1;
    case '-1': return now - 1;
    default: return 0;
  }
}

// The parts after event K of TRACE, from PARTS as they stood before it: each a number, and the
// path, the positions it has passed in order.
function applied(parts, trace, k) {
  const row = trace.method.events[trace.kind[k]];
  if (row === undefined) return parts;
  if (row.fresh) parts = {path: []};
  for (const {part, from} of row.shows) {
    if (from === 'none') {
      delete parts[part];
      if (part === 'path') parts.path = [];
      continue;
    }
    // The path is the list of the positions passed; every other part is one number.
    if (part === 'path') {
      const at = sourced(from, trace, k, 0);
      if (!parts.path.includes(at)) parts.path = [...parts.path, at];
      continue;
    }
    parts[part] = sourced(from, trace, k, parts[part] ?? 0);
  }
  return parts;
}

// What the event's count adds, after its sentence, as the player writes it.
function counted(row) {
  if (row.K > 0) return '; K + 1';
  if (row.M > 0 && row.C > 0) return '; M + 1, C + 1';
  return row.M > 0 ? '; M + 1' : row.C > 0 ? '; C + 1' : '; not counted';
}

export class Scene {
  constructor(trace, about) {
    this.trace = trace;
    this.partFields = new Set(about.fields.filter((name) => !EVENTFIELDS.includes(name)));
    this.values = Int32Array.from(trace.start);  // values[1..n]
    this.step = 0;
    this.known = null;  // the parts at this step, once asked for
  }

  // Moves to STEP (within 0..total), write by write.
  to(step) {
    const {trace} = this;
    step = Math.max(0, Math.min(Math.trunc(step) || 0, trace.total));
    const values = this.values;
    while (this.step < step) {
      this.step += 1;
      for (let w = trace.writeFrom[this.step]; w < trace.writeFrom[this.step + 1]; w++) {
        values[trace.writeAt[w]] = trace.writeTo[w];
      }
    }
    while (this.step > step) {
      for (let w = trace.writeFrom[this.step + 1] - 1; w >= trace.writeFrom[this.step]; w--) {
        values[trace.writeAt[w]] = trace.writeWas[w];
      }
      this.step -= 1;
    }
    this.known = null;
    return this;
  }

  // The row of the step's event, or null at the start.
  row() {
    return this.step === 0 ? null : this.trace.method.events[this.trace.kind[this.step]] ?? null;
  }

  // The pictures' parts after the step: from the latest event that starts them afresh.
  parts() {
    if (this.known === null) {
      let parts = {path: []};
      for (let k = Math.max(1, this.trace.fresh[this.step]); k <= this.step; k++) {
        parts = applied(parts, this.trace, k);
      }
      this.known = parts;
    }
    return this.known;
  }

  // The event's positions, and the positions it wrote.
  positions() {
    if (this.step === 0) return [];
    return [this.trace.i[this.step], this.trace.j[this.step]].filter((at) => at > 0);
  }

  written() {
    const {trace, step} = this;
    if (step === 0) return [];
    return Array.from(trace.writeAt.subarray(trace.writeFrom[step], trace.writeFrom[step + 1]));
  }

  // A comparison's two values and its answer, as the full trace gives them.
  compared() {
    const {trace, step} = this;
    if (trace.first === null || !(this.row()?.K > 0)) return {first: 0, second: 0, less: false};
    return {first: trace.first[step], second: trace.second[step], less: trace.less[step] === 1};
  }

  // The value of the template's field NAME, or undefined where it has none.
  field(name) {
    const {trace, step, values} = this;
    const i = trace.i[step];
    const j = trace.j[step];
    const at = (position) => (position >= 1 && position <= trace.n ? String(values[position])
      : '?');
    switch (name) {
      case 'i': return String(i);
      case 'j': return String(j);
      case 'i-1': return String(i - 1);
      case 'i+1': return String(i + 1);
      case 'j-1': return String(j - 1);
      case 'j+1': return String(j + 1);
      case 'A[i]': return at(i);
      case 'A[j]': return at(j);
      case 'value': return String(trace.value[step]);
      case 'n': return String(trace.n);
      case 'first': return String(this.compared().first);
      case 'second': return String(this.compared().second);
      case 'answer': return this.compared().less ? 'yes' : 'no';
      default: {
        if (!this.partFields.has(name)) return undefined;
        const parts = this.parts();
        return Object.hasOwn(parts, name) && name !== 'path' ? String(parts[name]) : undefined;
      }
    }
  }

  // TEXT with each field in braces filled; a field with no value is left as it stands.
  filled(text) {
    return text.replace(/\{([^{}]*)\}/g, (whole, name) => this.field(name) ?? whole);
  }

  // The step's sentence, and what it counts: the player's words after "Step S of T: ".
  sentence() {
    const row = this.row();
    if (row === null) return 'the start, nothing counted yet';
    const no = row.K > 0 && row.says_no !== '' && !this.compared().less;
    return this.filled(no ? row.says_no : row.says) + counted(row);
  }

  // The player's status line for the step.
  status() {
    return `Step ${this.step} of ${this.trace.total}: ${this.sentence()}`;
  }

  // The line of the method's code that the step tells, from 1; 0 at the start.
  line() {
    return this.row()?.line ?? 0;
  }

  // M and C after the step, and K and W where the trace counts them.
  counts() {
    const {trace, step} = this;
    return {M: trace.M[step], C: trace.C[step], K: trace.K?.[step], W: trace.W?.[step]};
  }
}
