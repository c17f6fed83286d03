// The Studio's search Worker: the engine's storycheck, given a story, searches every game of it
// and answers with its account (studioCheck), telling how far it has come on the way.

import { loadEngine } from '../engine.js';

const ready = loadEngine();

self.onmessage = async ({ data }) => {
  const engine = await ready;
  const result = engine.studioCheck(data.name, data.bytes, true,
    (states) => self.postMessage({ id: data.id, progress: states }));
  self.postMessage({ id: data.id, result }, [result.buffer]);
};
