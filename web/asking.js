// What the trace and race pages are asked for, by the address or by the fields, checked against
// the program's description before anything runs. A value that the page cannot take gets one
// short sentence naming the field, the value and what is allowed: from the address it is then
// replaced, and the sentence says by what; from a field, nothing runs until it is put right.
// The program's own refusals (tracing.js) are told in one sentence too, never with its usage.
import {capitalised, methodOf, optionOf} from './description.js';

// Names as a sentence lists them: "a, b or c".
export function either(names) {
  return names.length < 2 ? names.join('')
    : `${names.slice(0, -1).join(', ')} or ${names[names.length - 1]}`;
}

// A value as a sentence quotes it, cut short if it is long.
const quoted = (text) => `'${text.length > 40 ? text.slice(0, 37) + '…' : text}'`;

// Whether TEXT is a whole number within the program's range for the option.
function whole(text, option) {
  if (!/^\s*\d+\s*$/.test(text)) return false;
  const value = Number(text);
  return value >= (option?.least ?? 0) && value <= (option?.most ?? Number.MAX_SAFE_INTEGER);
}

const range = (option) => `a whole number from ${option.least} to ${option.most}`;

// The method that TEXT names, whole or by a start that is one method's alone, as the program
// takes it; undefined for none.
export function methodNamed(about, text) {
  const exact = methodOf(about, text);
  if (exact || text === '') return exact;
  const starts = about.methods.filter((method) => method.name.startsWith(text));
  return starts.length === 1 ? starts[0] : undefined;
}

// The kind of input the page starts from: the random fill's, where the program has it.
export const defaultInput = (about) =>
  (about.inputs.find((kind) => kind.name === 'random') ?? about.inputs[0]).name;

// The values of an address: whole numbers separated by commas.
const VALUES = /^\s*-?\d+(\s*,\s*-?\d+)*\s*$/;

// The numbers that the page passes on, each checked: seed, array and size.
const NUMBERS = [['seed', 'Seed'], ['array', 'Array K'], ['size', 'Size']];

// What the address PARAMS asks of a page that shows COUNT methods (1: trace.html, its field
// method; 3: race.html, its field methods): {asked, problems}, the problems as sentences.
export function fromAddress(params, about, count = 1) {
  const problems = [];
  const asked = {};
  const names = about.methods.map((method) => method.name);
  if (count === 1) {
    const given = params.get('method');
    const found = given === null ? undefined : methodNamed(about, given);
    asked.method = (found ?? about.methods[0]).name;
    if (given !== null && found === undefined) {
      problems.push(`Method: ${quoted(given)} is none of ${either(names)}, so ` +
        `${about.methods[0].title.toLowerCase()} is shown.`);
    }
  } else {
    const given = params.get('methods');
    const listed = given === null ? [] : given.split(',').map((name) => name.trim());
    const found = listed.map((name) => methodNamed(about, name)?.name);
    const apart = new Set(found).size === found.length;
    if (given !== null && (found.length !== count || found.includes(undefined) || !apart)) {
      asked.methods = names.slice(0, count);
      problems.push(`Methods: ${quoted(given)} is not ${count} different methods of ` +
        `${either(names)} separated by commas, so ${asked.methods.join(', ')} race.`);
    } else {
      asked.methods = given === null ? names.slice(0, count) : found;
    }
  }
  const input = params.get('input');
  asked.input = defaultInput(about);
  if (input !== null) {
    if (about.inputs.some((kind) => kind.name === input)) {
      asked.input = input;
    } else {
      problems.push(`Input: ${quoted(input)} is none of ` +
        `${either(about.inputs.map((kind) => kind.name))}, so ${asked.input} is used.`);
    }
  }
  for (const [name, label] of NUMBERS) {
    const given = params.get(name);
    if (given === null) continue;
    const option = optionOf(about, name);
    if (option === undefined) {
      problems.push(`${label}: this build of the program takes none, so ${quoted(given)} is ` +
        'not used.');
    } else if (whole(given, option)) {
      asked[name] = String(Number(given));
    } else {
      problems.push(`${label}: ${quoted(given)} is not ${range(option)}, so the program's ` +
        `default is used.`);
    }
  }
  const values = params.get('values');
  if (values !== null) {
    if (VALUES.test(values)) {
      asked.values = values.split(',').map((value) => value.trim()).join(',');
      asked.fromAddress = true;
    } else {
      problems.push(`Values: ${quoted(values)} is not a list of whole numbers separated by ` +
        `commas, so the input ${asked.input} is used.`);
    }
  }
  asked.full = params.has('full-counts');
  return {asked, problems};
}

// The step (or tick) that the address asks, against the last one there is: {step, problem}.
export function stepAsked(given, last, label = 'Step') {
  if (given === null) return {step: 0, problem: null};
  if (!/^\s*\d+\s*$/.test(given)) {
    return {step: 0, problem: `${label}: ${quoted(given)} is not a whole number from 0 to ` +
      `${last}, so ${label.toLowerCase()} 0 is shown.`};
  }
  if (Number(given) > last) {
    return {step: last, problem: `${label}: ${quoted(given)} is past the last, ${last}, so ` +
      `${label.toLowerCase()} ${last} is shown.`};
  }
  return {step: Number(given), problem: null};
}

// What the fields ask: FIELDS = {input, size, seed, array, values, full} (elements, those the
// page lacks null): {asked, problems, bad}, bad the first field whose value cannot be taken.
export function fromFields(fields, about) {
  const asked = {full: fields.full?.checked === true};
  const problems = [];
  let bad = null;
  const text = fields.values?.value ?? '';
  if (text.trim() !== '') {
    asked.values = text;
    return {asked, problems, bad};
  }
  asked.input = fields.input.value;
  for (const [name, label] of NUMBERS) {
    const field = fields[name];
    if (!field || field.hidden || field.closest('[hidden]')) continue;
    const given = field.value.trim();
    field.removeAttribute('aria-invalid');
    if (given === '') continue;
    const option = optionOf(about, name);
    if (whole(given, option)) {
      asked[name] = String(Number(given));
    } else {
      problems.push(`${label}: ${quoted(given)} is not ${range(option)}.`);
      field.setAttribute('aria-invalid', 'true');
      bad ??= field;
    }
  }
  return {asked, problems, bad};
}

// Shows the SENTENCES in the element WHERE, one paragraph each, or hides it when there are none.
export function showProblems(where, sentences) {
  where.replaceChildren(...sentences.map((sentence) => {
    const p = document.createElement('p');
    p.textContent = capitalised(sentence);
    return p;
  }));
  where.hidden = sentences.length === 0;
}
