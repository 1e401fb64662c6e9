// The page tests in Debian's Chromium (on PATH, or $CHROMIUM), driven by playwright-core.
import {pageTests} from './pages.mjs';

pageTests('chromium');
