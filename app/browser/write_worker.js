// node write_worker.js SITE_DIR WORKER_SOURCE: writes SITE_DIR/sw.js, the service worker that
// keeps the site for offline play: every file of the folder (sw.js itself aside) with the
// SHA-256 of its bytes ahead of the worker's own code. Any changed file changes the worker's
// bytes, which is what makes a browser install the new version. Run by the build after the
// site is complete, and by the tests on a copied site; the same folder gives the same bytes.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [dir, source] = process.argv.slice(2);
if (!dir || !source) {
  console.error('usage: node write_worker.js SITE_DIR WORKER_SOURCE');
  process.exit(2);
}
const WORKER = 'sw.js';
const sha256 = bytes => crypto.createHash('sha256').update(bytes).digest('hex');

// Paths relative to the folder with '/' between, in byte order (not the locale's).
function filesUnder(root, prefix = '') {
  const out = [];
  for (const entry of fs.readdirSync(path.join(root, prefix), { withFileTypes: true })) {
    const name = prefix ? prefix + '/' + entry.name : entry.name;
    if (entry.isDirectory()) out.push(...filesUnder(root, name));
    else if (entry.isFile() && name !== WORKER) out.push(name);
  }
  return out;
}

const body = fs.readFileSync(source, 'utf8');
const files = {};
for (const name of filesUnder(dir).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0))) {
  files[name] = sha256(fs.readFileSync(path.join(dir, name)));
}
// The version names the cache: the files and the worker's own code.
const version = sha256(Object.entries(files).map(([name, hash]) => `${hash} ${name}\n`).join('') + sha256(body));
const site = JSON.stringify({ version, files }, null, 1);
fs.writeFileSync(path.join(dir, WORKER),
                 `// Written by the build: the site's files by SHA-256, and the version they make.\n` +
                 `const SITE = ${site};\n\n${body}`);
