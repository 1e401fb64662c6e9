// What sortlab-trace knows, as its --describe gives it (run in WebAssembly, once a page): its
// options with their ranges, its methods, each with its title, counters, idea, invariant, code,
// colour, marker, pictures and events (their counts, step of the code, notes and sentences as
// templates, and the parts of the pictures they set), the kinds of input and the pictures' parts.
// Nothing of a method is written in the pages: a method that the program gains is here at once.
import {Run} from './run.js';

export const TRACER = 'sortlab-trace';

// One run of sortlab-trace with ARGS and no input: {status, out, err}.
export function runTracer(args, setup = {}) {
  return new Promise((done) => {
    const err = [];
    const run = new Run(TRACER, args, {
      write: (fd, bytes) => { if (fd === 2) err.push(new TextDecoder().decode(bytes)); },
      exit: (status) => done({status, out: run.output(), err: err.join('')}),
      abort: (what) => done({status: null, out: run.output(), err: String(what)}),
    }, [], setup);
    run.end();
  });
}

let described = null;

// The program's description, parsed; the same promise for every caller of the page.
export function description() {
  described ??= runTracer(['--describe']).then(({status, out, err}) => {
    if (status !== 0) throw new Error(err.trim() || `${TRACER} --describe failed`);
    return JSON.parse(out);
  });
  return described;
}

// The option NAME of the description, or undefined where the program has none.
export const optionOf = (about, name) => about.options.find((option) => option.name === name);

// The method of the description named NAME, or undefined.
export const methodOf = (about, name) => about.methods.find((method) => method.name === name);

// The input kind named NAME, or undefined.
export const inputOf = (about, name) => about.inputs.find((kind) => kind.name === name);

// A title as it begins a sentence, and as it stands inside one.
export const capitalised = (text) => text.charAt(0).toUpperCase() + text.slice(1);
export const lowered = (text) => text.charAt(0).toLowerCase() + text.slice(1);
