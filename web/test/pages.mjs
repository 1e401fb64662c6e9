// The page tests, one body for both browsers: the site served on 127.0.0.1 and its pages driven
// as a person drives them, each figure against the native program's. chromium.test.mjs and
// firefox.test.mjs run it, each in a process of its own, so that both can run at once.
import {describe} from 'node:test';
import {compareTests} from './compare.pages.mjs';
import {countsTests} from './counts.pages.mjs';
import {everyoneTests} from './everyone.pages.mjs';
import {learnTests} from './learn.pages.mjs';
import {playerTests} from './player.pages.mjs';
import {reportTests} from './report.pages.mjs';
import {session} from './support.mjs';
import {terminalTests} from './terminal.pages.mjs';
import {traceTests} from './trace.pages.mjs';

export function pageTests(engine) {
  describe(`the pages in ${engine}`, () => {
    const run = session(engine);
    terminalTests(run);
    compareTests(run);
    traceTests(run);
    playerTests(run);
    countsTests(run);
    everyoneTests(run);
    learnTests(run);
    reportTests(run);
  });
}
