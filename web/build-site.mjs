// Builds the page's part of the site: node build-site.mjs SOURCE-FOLDER SITE-FOLDER NPM-FOLDER,
// NPM-FOLDER holding the packages of package-lock.json (npm ci). Bundles and minifies the scripts
// (js/main.js into app.js; the Studio's js/studio/main.js into studio.js, the modules both use
// into shared.js, and the Studio's search Worker into studio-check.js), copies the pages, their
// style and the manifest, draws the icons, and writes the service worker (sw.js) with the list of
// the site's files and a version named after a hash of all of them, so that every change of the
// site is a new version.
// The engines, the stories and their shelf (shelf.txt) are in the site folder already.

import { createHash } from 'node:crypto';
import { copyFileSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { createRequire } from 'node:module';

import { loadEngineInNode } from './engine-in-node.mjs';

const [source, site, npm] = process.argv.slice(2);
const { build } = createRequire(join(npm, 'package.json'))('esbuild');

// @lezer/common declares no side effects of its own yet does none: marked so, it is left out
// whole when nothing bundled uses it (the code editor's commands import it for what the Studio
// does not use, syntax trees).
const sideEffectFree = {
  name: 'side-effect-free',
  setup(build) {
    build.onResolve({ filter: /^@lezer\/common$/ }, async (args) => {
      if (args.pluginData) return undefined;
      const found = await build.resolve(args.path, {
        kind: args.kind, resolveDir: args.resolveDir, pluginData: true,
      });
      return { ...found, sideEffects: false };
    });
  },
};
const bundle = { bundle: true, minify: true, target: 'es2022', legalComments: 'none',
  nodePaths: [join(npm, 'node_modules')], plugins: [sideEffectFree],
  logLevel: 'warning' };
// The play page's script (app.js) and the Studio's page script with its code editor (studio.js),
// split: the modules both use are one file (shared.js) that the play page loads, so a visit to
// the Studio after the game fetches only what is the Studio's own.
const pages = await build({
  ...bundle, format: 'esm', splitting: true, outdir: site, chunkNames: 'shared', metafile: true,
  entryPoints: {
    app: join(source, 'js', 'main.js'), studio: join(source, 'js', 'studio', 'main.js'),
  },
});
// The Studio's search Worker, loaded by the Studio only.
const worker = await build({
  ...bundle, entryPoints: [join(source, 'js', 'studio', 'check-worker.js')],
  outfile: join(site, 'studio-check.js'), format: 'iife', metafile: true,
});

// The licence of every npm package whose code is in a script of the site, in one file,
// licences.txt, that each such script names in its first line (the packages' code carries no
// licence comments of its own for the bundler to keep).
const LICENCES = 'licences.txt';
const scriptsOf = new Map();
for (const { metafile } of [pages, worker]) {
  for (const [output, { inputs }] of Object.entries(metafile.outputs)) {
    for (const input of Object.keys(inputs)) {
      const name = /.*node_modules\/((?:@[^/]+\/)?[^/]+)\//.exec(input)?.[1];
      if (name) scriptsOf.set(name, new Set([...scriptsOf.get(name) ?? [], basename(output)]));
    }
  }
}
const notices = [...scriptsOf.keys()].sort().map((name) => {
  const folder = join(npm, 'node_modules', name);
  const { version } = JSON.parse(readFileSync(join(folder, 'package.json'), 'utf8'));
  const file = readdirSync(folder).find((found) => /^licen[cs]e/i.test(found));
  if (!file) throw new Error(`the package ${name} has no licence file to ship with the site`);
  return `${name} ${version}\n\n${readFileSync(join(folder, file), 'utf8').trim()}\n`;
});
writeFileSync(join(site, LICENCES), 'The packages whose code is in the scripts of this site, ' +
  `with their licences.\n\n${notices.join('\n' + '-'.repeat(79) + '\n\n')}`);
const packaged = new Set([...scriptsOf.values()].flatMap((scripts) => [...scripts]));
for (const script of packaged) {
  const path = join(site, script);
  writeFileSync(path, `/*! Licences: ${LICENCES} */\n${readFileSync(path, 'utf8')}`);
}
for (const file of ['index.html', 'style.css', 'manifest.webmanifest', 'studio.html',
  'studio.css']) {
  copyFileSync(join(source, file), join(site, file));
}
// The engine with storycheck, which the play page loads only when the author's view is opened;
// the service worker keeps it once it is. The files only the Studio loads (with that engine),
// kept once the Studio is visited, with the packages' licences while only its scripts hold them.
const AUTHOR_FILES = ['derelict-engine.js', 'derelict-engine.wasm'];
const STUDIO_FILES = ['studio.html', 'studio.js', 'studio-check.js', 'studio.css', 'Template.txt'];
if ([...packaged].every((script) => STUDIO_FILES.includes(script))) STUDIO_FILES.push(LICENCES);

// The icon: the ship's map, its rooms on a dark hull, the start room lit; the map's facts come
// from the game's engine.
const { map } = await loadEngineInNode(site);
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
};
const icon = (size) => {
  const colour = (x, y) => {
    const u = x / size;
    const v = y / size;
    const cell = 0.13;
    const gap = 0.035;
    const left = 0.5 - (map.width * cell + (map.width - 1) * gap) / 2;
    const top = 0.5 - (map.height * cell + (map.height - 1) * gap) / 2;
    const col = Math.floor((u - left) / (cell + gap));
    const row = Math.floor((v - top) / (cell + gap));
    const inCell = map.onMap(col, row) &&
      u - left - col * (cell + gap) < cell && v - top - row * (cell + gap) < cell;
    if (!inCell) return [0x11, 0x14, 0x17];
    return col === map.start[0] && row === map.start[1] ? [0x6c, 0xc3, 0xf0] : [0x56, 0x61, 0x6b];
  };
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; x++) Buffer.from(colour(x, y)).copy(row, 1 + x * 3);
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
};
for (const size of [192, 512]) writeFileSync(join(site, `icon-${size}.png`), icon(size));

const files = readdirSync(site)
  .filter((file) => file !== 'sw.js' && statSync(join(site, file)).isFile()).sort();
const hash = createHash('sha256');
for (const file of files) hash.update(file).update('\0').update(readFileSync(join(site, file)));
await build({
  entryPoints: [join(source, 'js', 'worker.js')], outfile: join(site, 'sw.js'), bundle: true,
  minify: true, format: 'iife', target: 'es2022', legalComments: 'none', logLevel: 'warning',
  define: {
    SITE_VERSION: JSON.stringify(hash.digest('hex').slice(0, 16)),
    SITE_FILES: JSON.stringify(['./', ...files.filter((file) => !STUDIO_FILES.includes(file) &&
      !AUTHOR_FILES.includes(file))]),
    STUDIO_FILES: JSON.stringify(STUDIO_FILES),
    AUTHOR_FILES: JSON.stringify(AUTHOR_FILES),
  },
});
