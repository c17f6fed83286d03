// The play page's game-only engine (derelict-game.js and .wasm) under node, through the page's own
// binding (web/js/engine.js): every walkthrough of the shipped story and of the shelf's stories,
// played one line at a time, must write the bytes the native game writes for it, and the marks of
// the wrapped texts must stand on whole texts: each starts where the game's output starts or after
// a line end, ends after its "\n\n", and a broken word is followed by its "\n\n".
//
// Usage: node game_engine_walkthroughs.mjs SITE NATIVE-GAME TESTS-FOLDER
// Exits 0 when all agree, 1 when one does not, 77 (skipped) when the web build is missing.

import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, game, tests] = process.argv.slice(2);
const script = join(site, 'derelict-game.js');
if (!existsSync(script)) {
  console.log(`SKIPPED: ${script} is missing; build the web edition first: ` +
    'emcmake cmake -S . -B build-web && cmake --build build-web -j');
  process.exit(77);
}

const { loadEngineInNode } = await import(
  pathToFileURL(join(tests, '..', 'web', 'engine-in-node.mjs')).href);
const engine = await loadEngineInNode(site);

// The native game's standard output for `story` and the typed `lines`.
const native = (story, lines) => {
  const folder = mkdtempSync(join(tmpdir(), 'derelict-engine-'));
  try {
    writeFileSync(join(folder, 'Display.txt'), story);
    const run = spawnSync(game, [], { cwd: folder, input: lines.map((l) => l + '\n').join('') });
    return run.stdout;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
};

// What is wrong with the marks of `bytes`, or null.
const wrongMarks = (bytes, marks) => {
  let open = null;
  for (const [offset, mark] of marks) {
    const ends = (at) => at >= 2 && bytes[at - 1] === 10 && bytes[at - 2] === 10;
    if (mark === 'wrappedStart') {
      if (open !== null || (offset > 0 && bytes[offset - 1] !== 10)) return `a start at ${offset}`;
      open = offset;
    } else if (mark === 'brokenWord') {
      if (open === null || bytes[offset] !== 10 || bytes[offset + 1] !== 10) {
        return `a broken word at ${offset}`;
      }
    } else if (mark !== 'wrappedEnd' || open === null ||
               (offset > open && !ends(offset))) {
      return `mark ${mark} at ${offset}`;
    } else {
      open = null;
    }
  }
  return open === null ? null : `a text started at ${open} never ends`;
};

const stories = {
  derelict: 'Display.txt', quarantine: 'quarantine.txt', salvage: 'salvage.txt', lifeline: 'lifeline.txt',
};
const cases = [];
for (const name of ['death', 'win_look', 'win_shoot']) {
  cases.push([`walkthroughs/${name}`, 'Display.txt', join(tests, 'walkthroughs', name + '.in')]);
}
for (const file of readdirSync(join(tests, 'shelf')).filter((f) => f.endsWith('.in')).sort()) {
  cases.push([`shelf/${file}`, stories[file.replace(/(_death)?\.in$/, '')],
    join(tests, 'shelf', file)]);
}

let failures = 0;
let wrapped = 0;
for (const [name, storyFile, input] of cases) {
  const story = readFileSync(join(tests, '..', 'data', storyFile));
  const lines = readFileSync(input, 'utf8').split('\n').slice(0, -1);
  const loaded = engine.load(story);
  // The map's facts the pages read (derelict_map) agree with the game: it starts in the start
  // room.
  const first = engine.state();
  const startWrong = first.x !== engine.map.start[0] || first.y !== engine.map.start[1];
  const outputs = [{ bytes: loaded.output, marks: loaded.marks }];
  for (const line of lines) {
    if (engine.over()) break;
    outputs.push(engine.play(new TextEncoder().encode(line)));
  }
  const shown = Buffer.concat(outputs.map((o) => o.bytes));
  // A game the lines leave going on is ended by the end of the native game's input, which the
  // page never gives: up to there, the two agree.
  const whole = native(story, lines);
  const expected = engine.over() ? whole : whole.subarray(0, shown.length);
  const why = !loaded.accepted ? 'the story was refused' :
    startWrong ? `the game starts at [${first.x}][${first.y}], not in the map's start room` :
    !shown.equals(expected) ? `the output differs from the native game's at byte ${
      [...shown].findIndex((b, i) => b !== expected[i])}` :
    outputs.map((o) => wrongMarks(o.bytes, o.marks)).find((w) => w !== null) || null;
  wrapped += outputs.reduce((n, o) => n + o.marks.length, 0);
  console.log(`${why ? 'FAIL' : 'PASS'} ${name}${why ? ': ' + why : ''}`);
  if (why) failures++;
}
if (wrapped === 0) {
  console.log('FAIL: the engine marked no wrapped text in any game');
  failures++;
}
process.exit(failures ? 1 : 0);
