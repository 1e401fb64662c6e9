// The links of each page's header to the site's other pages, from the build's list of them
// (pages.js, which web/CMakeLists.txt writes), and the service worker that keeps the site's files
// for working without a network (web/sw.js).
import {PAGES} from './pages.js';
import {isolated} from './run.js';

// Fills the page's <nav> with a link to each page of this build, the page shown marked, and
// registers the service worker.
export function navigation() {
  if (isolated() && 'serviceWorker' in navigator) {
    navigator.serviceWorker.register(new URL('sw.js', import.meta.url));
  }
  const nav = document.querySelector('nav');
  if (!nav) return;
  for (const {page, label} of PAGES) {
    const a = document.createElement('a');
    a.href = page;
    a.textContent = label;
    if (location.pathname.endsWith('/' + page) ||
        (page === 'index.html' && location.pathname.endsWith('/'))) a.className = 'here';
    nav.append(a);
  }
}
