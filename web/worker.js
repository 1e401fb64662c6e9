// The Web Worker in which one program runs: the page sends {program, args, control, data,
// origin, columns, clock, inputs, files}; the program's reads and writes then go through web/descriptors.js,
// and when it ends the worker tells its status with the files it was asked to give back.
/* global importScripts, FS */
'use strict';

self.onmessage = (event) => {
  const start = event.data;
  self.SORTLABCHANNEL = {
    control: new Int32Array(start.control),
    data: new Uint8Array(start.data),
    origin: start.origin,
    columns: start.columns,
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
  importScripts(start.program + '.js');
};
