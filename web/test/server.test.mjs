// web/server.mjs: the types of the site's files, the two cross-origin headers (left out when
// asked), and nothing served from outside its folder.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve} from '../server.mjs';

let folder;
let isolated;
let bare;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'sortlab-server-'));
  mkdirSync(join(folder, 'site'));
  for (const name of ['index.html', 'run.js', 'style.css', 'sortlab.wasm', 'plot.svg', 'x.bin']) {
    writeFileSync(join(folder, 'site', name), name);
  }
  writeFileSync(join(folder, 'secret.txt'), 'outside');
  isolated = await serve({dir: join(folder, 'site'), port: 0});
  bare = await serve({dir: join(folder, 'site'), port: 0, isolated: false});
});

after(() => {
  isolated.close();
  bare.close();
  rmSync(folder, {recursive: true, force: true});
});

// The status, headers and body of PATH, sent as it is (no normalising of ../ by a client).
function get(server, path, method = 'GET') {
  return new Promise((done, failed) => {
    const asked = request({host: '127.0.0.1', port: server.address().port, path, method},
      (answer) => {
        let body = '';
        answer.on('data', (piece) => { body += piece; });
        answer.on('end', () => done({status: answer.statusCode, headers: answer.headers, body}));
      });
    asked.on('error', failed);
    asked.end();
  });
}

test('each file with its type and the two headers', async () => {
  const types = [
    ['/', 'text/html; charset=utf-8', 'index.html'],
    ['/index.html?random=40', 'text/html; charset=utf-8', 'index.html'],
    ['/run.js', 'text/javascript; charset=utf-8', 'run.js'],
    ['/style.css', 'text/css; charset=utf-8', 'style.css'],
    ['/sortlab.wasm', 'application/wasm', 'sortlab.wasm'],
    ['/plot.svg', 'image/svg+xml', 'plot.svg'],
    ['/x.bin', 'application/octet-stream', 'x.bin'],
  ];
  for (const [path, type, body] of types) {
    const answer = await get(isolated, path);
    assert.equal(answer.status, 200, path);
    assert.equal(answer.headers['content-type'], type, path);
    assert.equal(answer.body, body, path);
    assert.equal(answer.headers['cross-origin-opener-policy'], 'same-origin');
    assert.equal(answer.headers['cross-origin-embedder-policy'], 'require-corp');
  }
});

test('without isolation the headers are left out', async () => {
  const answer = await get(bare, '/index.html');
  assert.equal(answer.status, 200);
  assert.equal(answer.headers['cross-origin-opener-policy'], undefined);
  assert.equal(answer.headers['cross-origin-embedder-policy'], undefined);
});

test('nothing outside the folder, nothing missing, nothing but reading', async () => {
  const cases = [
    ['/../secret.txt', 'GET', 404],  // the address itself is read as /secret.txt
    ['/%2e%2e/secret.txt', 'GET', 404],
    ['/..%2fsecret.txt', 'GET', 403],
    ['/missing.html', 'GET', 404],
    ['/%zz', 'GET', 400],
    ['/index.html', 'POST', 405],
    ['/index.html', 'HEAD', 200],
  ];
  for (const [path, method, status] of cases) {
    const answer = await get(isolated, path, method);
    assert.equal(answer.status, status, `${method} ${path}`);
    assert.ok(!answer.body.includes('outside'), `${method} ${path}`);
  }
});
