// Keeps the site for play without the network: registers the service worker beside the page
// once the page has loaded (its own files come first). Only where browsers allow workers: a
// secure context (HTTPS, or this machine). Without a worker the game runs as before.
'use strict';
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(e => console.warn('Zelmora offline: ' + e.message));
  });
}
