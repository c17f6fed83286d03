// The drafts' backup: a zip written and read back draft for draft, zips made by other tools read
// (stored, deflated, with data descriptors, with 64-bit fields), and a damaged zip refused.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { isBackup, packDrafts, unpackDrafts } from './backup.js';

const latin1 = (text) => Uint8Array.from(Buffer.from(text, 'latin1'));
const LONG = latin1('A long corridor. '.repeat(40) + '\n');
const WRECK = latin1('Room one.\r\nRoom two, Caf\xe9.\r\n');

// Zips of LONG and WRECK made by other tools: Python's zipfile (a folder, WRECK stored under
// ship/, LONG deflated under a UTF-8 name); zip forced to 64-bit fields (LONG.txt and
// ship/Wreck.txt); zip writing to a pipe, so with its sizes after each file's data.
const OTHERS = {
  python: 'UEsDBBQAAAAAAAAAIQAAAAAAAAAAAAAAAAAFAAAAc2hpcC9QSwMEFAAAAAAAOYyNXYHxRBwcAAAAHAAAAA4AAABz' +
    'aGlwL1dyZWNrLnR4dFJvb20gb25lLg0KUm9vbSB0d28sIENhZukuDQpQSwMEFAAACAgAOYyNXXGsG3wbAAAAqQIA' +
    'AA0AAADDnG7Dr2NvZGUudHh0c1TIyc9LV0jOLyrKTMkv0lNwHBUYFRh8AlwAUEsBAhQDFAAAAAAAAAAhAAAAAAAA' +
    'AAAAAAAAAAUAAAAAAAAAAAAQAP9BAAAAAHNoaXAvUEsBAhQDFAAAAAAAOYyNXYHxRBwcAAAAHAAAAA4AAAAAAAAA' +
    'AAAAAKSBIwAAAHNoaXAvV3JlY2sudHh0UEsBAhQDFAAACAgAOYyNXXGsG3wbAAAAqQIAAA0AAAAAAAAAAAAAAKSB' +
    'awAAAMOcbsOvY29kZS50eHRQSwUGAAAAAAMAAwCqAAAAsQAAAAAA',
  forced: 'UEsDBC0AAAAIADmMjV1xrBt8//////////8IADAATG9uZy50eHRVVAkAA/7WHmv+1h5rdXgLAAEEAAAAAAQAAAAA' +
    'AQAQAKkCAAAAAAAAGwAAAAAAAABzVMjJz0tXSM4vKspMyS/SU3AcFRgVGHwCXABQSwMELQAAAAgAOYyNXYHxRBz/' +
    '/////////w4AMABzaGlwL1dyZWNrLnR4dFVUCQAD/tYea/7WHmt1eAsAAQQAAAAABAAAAAABABAAHAAAAAAAAAAa' +
    'AAAAAAAAAAvKz89VyM9L1ePlCgIxS8rzdRScE9NeAgUAUEsBAh4DLQAAAAgAOYyNXXGsG3wbAAAA/////wgAJAAA' +
    'AAAAAQAAAKSBAAAAAExvbmcudHh0VVQFAAP+1h5rdXgLAAEEAAAAAAQAAAAAAQAIAKkCAAAAAAAAUEsBAh4DLQAA' +
    'AAgAOYyNXYHxRBwaAAAA/////w4AJAAAAAAAAQAAAKSBcQAAAHNoaXAvV3JlY2sudHh0VVQFAAP+1h5rdXgLAAEE' +
    'AAAAAAQAAAAAAQAIABwAAAAAAAAAUEsGBiwAAAAAAAAAHgMtAAAAAAAAAAAAAgAAAAAAAAACAAAAAAAAALoAAAAA' +
    'AAAA5wAAAAAAAABQSwYHAAAAAKEBAAAAAAAAAQAAAFBLBQYAAAAAAgACALoAAAD/////AAA=',
  streamed: 'UEsDBBQACAAIADmMjV0AAAAAAAAAAKkCAAAIABwATG9uZy50eHRVVAkAA/7WHmv+1h5rdXgLAAEEAAAAAAQAAAAA' +
    'c1TIyc9LV0jOLyrKTMkv0lNwHBUYFRh8AlwAUEsHCHGsG3wbAAAAqQIAAFBLAwQUAAgACAA5jI1dAAAAAAAAAAAc' +
    'AAAADgAcAHNoaXAvV3JlY2sudHh0VVQJAAP+1h5r/tYea3V4CwABBAAAAAAEAAAAAAvKz89VyM9L1ePlCgIxS8rz' +
    'dRScE9NeAgUAUEsHCIHxRBwaAAAAHAAAAFBLAQIeAxQACAAIADmMjV1xrBt8GwAAAKkCAAAIABgAAAAAAAEAAACk' +
    'gQAAAABMb25nLnR4dFVUBQAD/tYea3V4CwABBAAAAAAEAAAAAFBLAQIeAxQACAAIADmMjV2B8UQcGgAAABwAAAAO' +
    'ABgAAAAAAAEAAACkgW0AAABzaGlwL1dyZWNrLnR4dFVUBQAD/tYea3V4CwABBAAAAAAEAAAAAFBLBQYAAAAAAgAC' +
    'AKIAAADfAAAAAAA=',
};

test('every draft comes back from its backup with its name, bytes and time', async () => {
  const drafts = [
    { name: 'Display.txt', bytes: LONG, changed: 1765000000000 },
    { name: 'Display.txt', bytes: WRECK, changed: 1765000001000 },
    { name: 'Caf\u00e9: one/two?.txt', bytes: WRECK, changed: 1765000002000 },
    { name: 'Empty.txt', bytes: new Uint8Array(0), changed: 1765000003000 },
    { name: 'drafts.json', bytes: LONG, changed: 1765000004000 },
  ];
  const backup = await packDrafts(drafts);
  assert.ok(isBackup(backup), 'a zip');
  assert.ok(backup.length < LONG.length * 2, 'the stories are compressed');
  const back = await unpackDrafts(backup);
  assert.deepEqual(back.map((d) => [d.name, Buffer.from(d.bytes).toString('latin1'), d.changed]),
    drafts.map((d) => [d.name, Buffer.from(d.bytes).toString('latin1'), d.changed]));
});

test('a zip made by another tool gives each file under its own name', async () => {
  const expected = {
    python: [['Wreck.txt', WRECK], ['\u00dcn\u00efcode.txt', LONG]],
    forced: [['Long.txt', LONG], ['Wreck.txt', WRECK]],
    streamed: [['Long.txt', LONG], ['Wreck.txt', WRECK]],
  };
  for (const [tool, zip] of Object.entries(OTHERS)) {
    const bytes = Uint8Array.from(Buffer.from(zip, 'base64'));
    assert.ok(isBackup(bytes), tool);
    const back = await unpackDrafts(bytes);
    assert.deepEqual(back.map((d) => [d.name, d.bytes]), expected[tool], tool);
  }
});

test('a damaged zip, or a file of it that cannot be read, is refused', async () => {
  const name = 'Display.txt';
  const backup = await packDrafts([{ name, bytes: LONG, changed: 1765000000000 }]);
  const directory = new DataView(backup.buffer).getUint32(backup.length - 6, true);
  // Each damage: where, and the byte written there.
  const damages = {
    'cut short': null,
    'a byte of the deflated story changed': [30 + name.length + 4, 0x55],
    'its check sum changed': [directory + 16, 0x01],
    'marked encrypted': [directory + 8, 0x01],
    'compressed by another method': [directory + 10, 12],
    'its list moved': [backup.length - 6, 0x07],
  };
  for (const [what, damage] of Object.entries(damages)) {
    let damaged = backup.slice(0, backup.length - 10);
    if (damage) {
      damaged = backup.slice();
      damaged[damage[0]] ^= damage[1];
    }
    await assert.rejects(unpackDrafts(damaged), Error, what);
  }
  await assert.rejects(unpackDrafts(latin1('PK\x03\x04 and no more')), Error, 'not a zip');
});
