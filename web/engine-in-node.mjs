// The site's engines under node, through the page's own binding (js/engine.js): the site's build
// and the tests read the engine as the pages do.

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import vm from 'node:vm';

import { Engine, GAME_ENGINE } from './js/engine.js';

// The engine `which` (GAME_ENGINE unless given) of the site folder `site`, with its binding.
export const loadEngineInNode = async (site, which = GAME_ENGINE) => {
  const script = join(site, which.script);
  if (!globalThis[which.factory]) {
    vm.runInThisContext(readFileSync(script, 'utf8'), { filename: script });
  }
  const wasmBinary = readFileSync(script.replace(/\.js$/, '.wasm'));
  return new Engine(await globalThis[which.factory]({ wasmBinary }));
};
