// The page's end of a program run in a Web Worker (web/worker.js): it answers the program's reads
// from a queue of input, one chunk (a line, a key, a piped script, or the end of the input) per
// read, and keeps every byte that the program wrote to its standard output.

// Whether the page has the shared memory through which the program waits for input.
export function isolated() {
  return self.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function';
}

// Shows the sentence about the headers in place of the view; true when it was needed.
export function refuseWithoutHeaders(where) {
  if (isolated()) return false;
  where.replaceChildren();
  const p = document.createElement('p');
  p.className = 'headers';
  p.textContent = 'This page needs its server to send two headers with every file, for the ' +
    'shared memory through which the program waits for your typing:';
  const pre = document.createElement('pre');
  pre.textContent = 'Cross-Origin-Opener-Policy: same-origin\n' +
    'Cross-Origin-Embedder-Policy: require-corp';
  where.append(p, pre);
  return true;
}

// The clock's first reading in a run when the page gives none: the wall clock's milliseconds,
// taken to 32 bits, so that every visit starts from a different one.
export function wallClock() {
  return Date.now() % 4294967296;
}

// The runs whose program has not ended, each ended as the page is about to be left: Firefox
// holds a navigation from a page that its service worker controls for as long as a worker of the
// page waits in Atomics.wait, as the program's worker does whenever it reads.
const running = new Set();
addEventListener('beforeunload', () => {
  for (const run of running) run.stop();
});

// One run of PROGRAM with ARGS. The callbacks: write(fd, bytes), keys(raw), reading(raw) when
// the program waits for input that is not there yet, exit(status, files), abort(what). FILES are
// the names of files to give back at the end; SETUP may hold inputs, {name: bytes} put in the
// program's file system before it starts; clock, the first reading of its clock (UPTIME),
// which goes on from there in milliseconds (the lab seeds its generator with it); rows, the
// terminal's height that the program is told (0 or none: the program takes its own); and keep,
// false for a run whose writer reads its output as it comes, so that none of it is kept here.
export class Run {
  constructor(program, args, callbacks, files = [], setup = {}) {
    this.callbacks = callbacks;
    this.chunks = [];         // input not yet read: Uint8Arrays; an empty one is the end
    this.request = null;      // the read the program waits in: {size, raw}, or null
    this.poll = null;         // the question whether a key comes in time: {until}, or null
    this.raw = false;         // raw keys asked for
    this.stdout = [];         // every byte written to standard output, in pieces
    this.keep = setup.keep ?? true;
    this.exitStatus = null;   // the exit status once ended
    this.over = false;        // ended, failed or stopped
    this.control = new SharedArrayBuffer(8);
    this.data = new SharedArrayBuffer(65536);
    this.worker = new Worker(new URL('worker.js', import.meta.url), {type: 'module'});
    running.add(this);
    this.worker.onmessage = (event) => this.message(event.data);
    // A worker whose script cannot be loaded gets a bare error event, with no message, in
    // Firefox: the page still says which program failed, and where it was when it is known.
    this.worker.onerror = (event) => {
      event.preventDefault();
      const where = event.filename ? ` (${event.filename}:${event.lineno})` : '';
      const what = event.message || `the worker of ${program} failed with no message${where}`;
      if (!this.over) this.finish(() => callbacks.abort?.(what));
    };
    this.worker.postMessage({
      program, args, files, control: this.control, data: this.data,
      origin: performance.timeOrigin, columns: 80, rows: setup.rows ?? 0, inputs: setup.inputs ?? {},
      clock: setup.clock ?? wallClock(),
    });
  }

  message(m) {
    if (this.over) return;
    switch (m.type) {
      case 'write':
        if (m.fd === 1 && this.keep) this.stdout.push(m.bytes);
        this.callbacks.write?.(m.fd, m.bytes);
        break;
      case 'keys':
        this.raw = m.raw;
        this.callbacks.keys?.(m.raw);
        break;
      case 'read':
        this.request = {size: m.size, raw: m.raw};
        if (!this.answer()) this.callbacks.reading?.(m.raw);
        break;
      case 'ready':
        this.poll = {until: performance.now() + m.milliseconds};
        if (this.chunks.length > 0) {
          this.tell(1);
        } else {
          requestAnimationFrame(() => this.frame());
        }
        break;
      case 'exit':
        this.exitStatus = m.status;
        this.finish(() => this.callbacks.exit?.(m.status, m.files));
        break;
      case 'abort':
        this.finish(() => this.callbacks.abort?.(m.what));
        break;
    }
  }

  finish(tell) {
    this.over = true;
    this.request = null;
    this.poll = null;
    this.worker.terminate();
    running.delete(this);
    tell();
  }

  // The answer to the question whether a key comes in time: 1 or 0.
  tell(answer) {
    this.poll = null;
    const control = new Int32Array(this.control);
    Atomics.store(control, 1, answer);
    Atomics.store(control, 0, 1);
    Atomics.notify(control, 0);
  }

  // One animation frame while the program waits for a key in time: no key by now is its answer.
  frame() {
    if (this.poll === null || this.over) return;
    if (performance.now() >= this.poll.until) {
      this.tell(0);
    } else {
      requestAnimationFrame(() => this.frame());
    }
  }

  // Input for the program: BYTES as one chunk, read by one read (a line, a key, a script).
  give(bytes) {
    this.chunks.push(bytes);
    if (this.poll !== null) {
      this.tell(1);
    } else {
      this.answer();
    }
  }

  // The end of the input, as Ctrl-D on an empty line or the end of a piped file.
  end() {
    this.give(new Uint8Array(0));
  }

  // Hands the waiting read the first chunk, or as much of it as the read takes.
  answer() {
    if (this.request === null || this.chunks.length === 0) return false;
    const chunk = this.chunks[0];
    const size = Math.min(chunk.length, this.request.size);
    new Uint8Array(this.data).set(chunk.subarray(0, size));
    if (size < chunk.length) {
      this.chunks[0] = chunk.subarray(size);
    } else {
      this.chunks.shift();
    }
    this.request = null;
    const control = new Int32Array(this.control);
    Atomics.store(control, 1, size);
    Atomics.store(control, 0, 1);
    Atomics.notify(control, 0);
    return true;
  }

  // Ends the program where it is, as an interrupt would.
  stop() {
    if (!this.over) this.finish(() => {});
  }

  // The bytes of standard output as a string of byte values 0..255.
  output() {
    let text = '';
    for (const piece of this.stdout) {
      for (let k = 0; k < piece.length; k += 8192) {
        text += String.fromCharCode.apply(null, piece.subarray(k, k + 8192));
      }
    }
    return text;
  }
}

// The bytes of TEXT as the program gets them: each character below 256 as one byte (a script
// of the tests), anything else in UTF-8, as a terminal sends it.
export function bytesOf(text) {
  if (!/[^\x00-\xff]/.test(text)) return Uint8Array.from(text, (c) => c.charCodeAt(0));
  return new TextEncoder().encode(text);
}
