// The worker's code (the build puts SITE, the site's files by SHA-256, ahead of it): fills a
// cache of its own version on install, answers the site's files from it, and deletes older
// versions' caches once it takes over. One version per page: a new worker waits, as browsers
// make it, until no page of the old one is open, and a page the worker did not start (the first
// visit's) is left on the network it started from, never given kept files of another version.
'use strict';
/* global SITE */

const scope = self.registration.scope;  // the folder of the page, ending in '/'
// Caches belong to the whole origin: the scope in the name keeps sites in other folders apart.
const PREFIX = 'zelmora ' + scope + ' ';
const CACHE = PREFIX + SITE.version;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), b => b.toString(16).padStart(2, '0')).join('');
}

// Every file, checked against its hash before any is kept: a server already serving another
// version (or a stale copy on the way) fails the install, and the version before stays.
async function fill() {
  const answers = await Promise.all(Object.entries(SITE.files).map(async ([name, hash]) => {
    const url = new URL(name, scope).href;
    // The page first by the folder's address, as visitors ask for it (some hosts send
    // index.html on to it), then by its name (a host that answers no folder).
    let why = 'not the bytes of this version';
    for (const address of name === 'index.html' ? [scope, url] : [url]) {
      // Asked of the server each time: a copy in the browser's cache only when the server
      // says it is still the one.
      const response = await fetch(new Request(address, { cache: 'no-cache' }));
      if (!response.ok) {
        why = String(response.status);
        continue;
      }
      const bytes = await response.arrayBuffer();
      if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== hash) continue;
      // Kept with its type alone: the bytes are checked, whatever way they came.
      const type = response.headers.get('Content-Type');
      return [url, new Response(bytes, { headers: type ? { 'Content-Type': type } : {} })];
    }
    throw new Error(name + ': ' + why);
  }));
  const cache = await caches.open(CACHE);
  for (const [url, response] of answers) await cache.put(url, response);
}

// A failed install leaves no half a version behind (a full disk, say, halfway through).
self.addEventListener('install', event => {
  event.waitUntil(fill().catch(async e => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys().then(keys =>
    Promise.all(keys.filter(key => key.startsWith(PREFIX) && key !== CACHE).map(key => caches.delete(key)))));
});

// The site's files from the cache; anything else (another folder or host, a file the site does
// not have, a form sent) goes to the network untouched.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  let name;
  try {
    name = decodeURIComponent(new URL(request.url).pathname.slice(new URL(scope).pathname.length));
  } catch (e) {
    return;  // a malformed escape: not one of ours
  }
  if (name === '') name = 'index.html';
  if (!Object.prototype.hasOwnProperty.call(SITE.files, name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(new URL(name, scope).href);
    // Gone only when the browser cleared the site's storage: then the server's copy.
    return kept || fetch(request);
  })());
});
