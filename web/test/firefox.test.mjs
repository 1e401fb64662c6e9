// The page tests in Debian's Firefox ESR (firefox-esr on PATH, or $FIREFOX), driven by
// puppeteer-core over WebDriver BiDi.
import {pageTests} from './pages.mjs';

pageTests('firefox');
