// The standard descriptors and the clock of a program built for the browser, as
// src/console/platform_web.cpp calls them; linked in front of each program (--pre-js).
// Under Node.js they are the process's own descriptors, so that `node sortlab.js < script` runs
// like the native program. In a Web Worker of the page they are the page itself: a write is one
// message to it, and a read waits on a SharedArrayBuffer until the page hands a line, a key or
// the end of the input (web/worker.js sets up the channel, web/run.js is the other end).
//
// A failure comes back as a negative kind, which the platform layer turns into an errno value:
// -1 try again, -2 broken pipe, -3 bad descriptor, -4 no space left, -5 any other, -6 interrupted.

/* global Module, HEAPU8, SORTLABCHANNEL, FS, NODEFS */
/* eslint-disable no-var */
var SORTLABIO = (function () {
  'use strict';
  var inNode = typeof process === 'object' && typeof require === 'function' &&
      typeof importScripts !== 'function';

  if (inNode) {
    var fs = require('fs');
    var tty = require('tty');
    var path = require('path');
    // Node.js 18 and later have fetch, which emscripten 3.1.6 would try on a file name: the
    // code is read from beside the script instead.
    Module['wasmBinary'] = fs.readFileSync(
        path.join(__dirname, path.basename(__filename, '.js') + '.wasm'));
    // The files a program writes (sortlab-compare's --svg and --per-array) are the real ones: each
    // of the machine's top folders is mounted at its own name, and the program starts in its real
    // folder, so that a path names what it names for the native program.
    Module['preRun'] = (Module['preRun'] || []).concat([function () {
      if (typeof FS === 'undefined' || typeof NODEFS === 'undefined') return;  // no files opened
      fs.readdirSync('/', {withFileTypes: true}).forEach(function (entry) {
        if (!entry.isDirectory() || ['dev', 'proc', 'sys'].indexOf(entry.name) >= 0) return;
        var at = '/' + entry.name;
        try { FS.mkdir(at); } catch (exists) { /* emscripten's own /tmp and /home */ }
        FS.mount(NODEFS, {root: at}, at);
      });
      FS.chdir(process.cwd());
    }]);

    var kind = function (failure) {
      switch (failure.code) {
        case 'EAGAIN':
        case 'EWOULDBLOCK': return -1;
        case 'EPIPE': return -2;
        case 'EBADF': return -3;
        case 'ENOSPC': return -4;
        case 'EINTR': return -6;
        default: return -5;
      }
    };
    var pause = new Int32Array(new SharedArrayBuffer(4));
    return {
      read: function (at, size) {
        try {
          return fs.readSync(0, HEAPU8, at, size, null);
        } catch (failure) {
          return failure.code === 'EOF' ? 0 : kind(failure);
        }
      },
      write: function (fd, at, size) {
        try {
          return fs.writeSync(fd, HEAPU8, at, size);
        } catch (failure) {
          return kind(failure);
        }
      },
      // A descriptor that is not ready (non-blocking, and empty or full) is tried again a
      // millisecond later: Node.js has no poll on a plain descriptor.
      await: function () {
        Atomics.wait(pause, 0, 0, 1);
        return 0;
      },
      terminal: function (fd) {
        return tty.isatty(fd) ? 1 : 0;
      },
      columns: function (fd) {
        if (!tty.isatty(fd) || fd === 0) return 0;
        return (fd === 1 ? process.stdout : process.stderr).columns || 0;
      },
      // The player takes its own height under Node.js, as it always has.
      rows: function () {
        return 0;
      },
      // The system's monotonic clock, as the native program reads it.
      uptime: function () {
        var now = process.hrtime();
        return (now[0] * 1000 + Math.floor(now[1] / 1000000)) >>> 0;
      },
      keys: function (raw) {
        if (tty.isatty(0)) process.stdin.setRawMode(raw !== 0);
      },
      // Node.js has no poll on a plain descriptor: the read waits for the next key itself.
      ready: function () {
        return 1;
      },
    };
  }

  // In the page's worker: SORTLABCHANNEL = {control: Int32Array(2), data: Uint8Array, origin,
  // columns, rows, clock}. control[0] is 0 while a read waits and 1 once the page has answered;
  // control[1] is then the number of bytes in data, or 0 for the end of the input. The question
  // whether a key comes in time waits the same way, and control[1] is then 1 (it does) or 0.
  var raw = false;
  var ask = function (message) {
    var channel = SORTLABCHANNEL;
    Atomics.store(channel.control, 0, 0);
    postMessage(message);
    Atomics.wait(channel.control, 0, 0);
    return Atomics.load(channel.control, 1);
  };
  return {
    read: function (at, size) {
      var channel = SORTLABCHANNEL;
      var got = ask({type: 'read', size: Math.min(size, channel.data.length), raw: raw});
      HEAPU8.set(channel.data.subarray(0, got), at);
      return got;
    },
    // The worker sleeps in Atomics.wait until the page answers: at once when a key waits or is
    // typed, else on the first animation frame after the time is up.
    ready: function (milliseconds) {
      return ask({type: 'ready', milliseconds: milliseconds});
    },
    write: function (fd, at, size) {
      var bytes = HEAPU8.slice(at, at + size);
      postMessage({type: 'write', fd: fd, bytes: bytes}, [bytes.buffer]);
      return size;
    },
    await: function () {
      return 0;
    },
    terminal: function () {
      return 1;  // the page's terminal, for every descriptor
    },
    columns: function () {
      return SORTLABCHANNEL.columns;
    },
    // The height the page gives, 0 where it gives none: the player then lays out for its own.
    rows: function () {
      return SORTLABCHANNEL.rows || 0;
    },
    // The page's clock: its first reading is the one the page gave (the wall clock's
    // milliseconds, or a seed asked for), and it goes on in milliseconds from there.
    uptime: function () {
      var channel = SORTLABCHANNEL;
      var now = performance.timeOrigin + performance.now();
      if (channel.first === undefined) channel.first = now;
      return (channel.clock + Math.floor(now - channel.first)) % 4294967296 >>> 0;
    },
    // Raw keys: each read then takes one key, as it is typed, without echo.
    keys: function (on) {
      raw = on !== 0;
      postMessage({type: 'keys', raw: raw});
    },
  };
})();
