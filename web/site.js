// The site's pages as the build made it, from site.json, which web/CMakeLists.txt writes from its
// one list of pages (the service worker reads it too, for the files to keep), and the links of
// each page's header to the others.
import {isolated} from './run.js';

const listed = await fetch(new URL('site.json', import.meta.url));
if (!listed.ok) throw new Error(`site.json: ${listed.status} ${listed.statusText}`);
const site = await listed.json();

// The pages of this build, in the order of their links: {program, page, label}.
export const PAGES = Object.freeze(site.pages.map((row) => Object.freeze({...row})));

// The links to the other views of this site in the page's <nav>, the view shown marked; and the
// service worker that keeps the site's files for working without a network (web/sw.js).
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
