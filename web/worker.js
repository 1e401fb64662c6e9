// The module worker in which one program runs: the page (web/run.js) sends {program, args,
// control, data, origin, columns, rows, clock, inputs, files}; the program's reads and writes
// then go through web/descriptors.js, and when it ends the worker tells its status with the
// files it was asked to give back.

// The loader that emscripten makes for a program is a classic script, which a module worker
// cannot take by importScripts: it is run as one, in the worker's global scope (an indirect eval),
// where it finds self.Module and its descriptors find self.SORTLABCHANNEL.
async function load(program) {
  const url = new URL(`${program}.js`, import.meta.url);
  const answer = await fetch(url);
  if (!answer.ok) throw new Error(`${url.pathname}: ${answer.status} ${answer.statusText}`);
  const loader = await answer.text();
  (0, eval)(`${loader}\n//# sourceURL=${url.href}\n`);
}

self.onmessage = (event) => {
  const start = event.data;
  // A program is a name of the site's, never a path or an address.
  if (!/^[a-z][a-z0-9-]*$/.test(start.program)) {
    postMessage({type: 'abort', what: `no such program: ${start.program}`});
    return;
  }
  self.SORTLABCHANNEL = {
    control: new Int32Array(start.control),
    data: new Uint8Array(start.data),
    origin: start.origin,
    columns: start.columns,
    rows: start.rows,
    clock: start.clock,
  };
  // The files that the program wrote to its own file system (MEMFS), read back for the page.
  const written = () => {
    const files = {};
    for (const name of start.files) {
      try {
        files[name] = typeof FS === 'undefined' ? null : FS.readFile(name);
      } catch {
        files[name] = null;
      }
    }
    return files;
  };
  self.Module = {
    arguments: start.args,
    thisProgram: start.program,
    // Nothing of the programs' own goes through emscripten's printing; whatever might is kept.
    print: (line) => postMessage({type: 'write', fd: 1, bytes: new TextEncoder().encode(line + '\n')}),
    printErr: (line) => postMessage({type: 'write', fd: 2, bytes: new TextEncoder().encode(line + '\n')}),
    onExit: (status) => postMessage({type: 'exit', status, files: written()}),
    onAbort: (what) => postMessage({type: 'abort', what: String(what)}),
    // The files the page hands the program (the values of --values), in its own file system.
    preRun: [() => {
      for (const [name, bytes] of Object.entries(start.inputs ?? {})) {
        if (typeof FS !== 'undefined') FS.writeFile(name, bytes);
      }
    }],
  };
  load(start.program).catch((failure) => postMessage({type: 'abort', what: String(failure)}));
};
