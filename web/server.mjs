#!/usr/bin/env node
// Serves the site (build-web/site by default) on 127.0.0.1 with the right types and the two
// headers for cross-origin isolation, without which the page gets no SharedArrayBuffer.
// Usage: node web/server.mjs [--port P] [DIR]
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, resolve, sep} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.map': 'application/json',
  '.csv': 'text/csv; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
export const ISOLATION = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
};

// Starts serving DIR on 127.0.0.1:PORT (0: any free port); with ISOLATED false the two headers
// are left out, as a plain static host would. Resolves to the listening server.
export function serve({dir, port = 8080, isolated = true}) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    const headers = isolated ? {...ISOLATION} : {};
    headers['Cache-Control'] = 'no-cache';
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {...headers, Allow: 'GET, HEAD'}).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400, headers).end();
      return;
    }
    let file = resolve(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403, headers).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      headers['Content-Type'] = TYPES[extname(file)] ?? 'application/octet-stream';
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, {...headers, 'Content-Type': 'text/plain; charset=utf-8'});
      response.end('not found\n');
    }
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const usage = 'usage: node server.mjs [--port P] [DIR]';
  let port = 8080;
  let dir = join(fileURLToPath(new URL('.', import.meta.url)), '..', 'build-web', 'site');
  const args = process.argv.slice(2);
  for (let k = 0; k < args.length; k++) {
    if (args[k] === '--port' && /^\d+$/.test(args[k + 1] ?? '') && Number(args[k + 1]) < 65536) {
      port = Number(args[++k]);
    } else if (args[k] === '--help') {
      console.log(usage);
      process.exit(0);
    } else if (!args[k].startsWith('-') && k === args.length - 1) {
      dir = args[k];
    } else {
      console.error(`server.mjs: bad argument '${args[k]}'\n${usage}`);
      process.exit(2);
    }
  }
  try {
    await stat(join(dir, 'index.html'));
  } catch {
    console.error(`server.mjs: no site in ${dir} (build it first)\n${usage}`);
    process.exit(2);
  }
  const server = await serve({dir, port}).catch((failure) => {
    console.error(`server.mjs: cannot listen on 127.0.0.1:${port}: ${failure.message}`);
    process.exit(1);
  });
  console.log(`Serving ${resolve(dir)} on http://127.0.0.1:${server.address().port}/`);
}
