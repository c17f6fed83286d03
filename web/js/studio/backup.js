// "Download all drafts": every draft in one zip file, and the same file read back by Open. Each
// draft is a file of the zip holding its own bytes, under its name (made unique in the zip), and
// drafts.json in the zip names each file's draft and the time of its last change, so that any
// unzip tool gets the stories out and Open brings them back as they were.

import { unzipSync, zipSync } from 'fflate';

export const BACKUP_NAME = 'derelict-drafts.zip';
const INDEX = 'drafts.json';

// True when `bytes` are a zip file.
export const isBackup = (bytes) =>
  bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 3 && bytes[3] === 4;

// A file name of the zip for the draft `name`, none of `taken`.
const fileName = (name, taken) => {
  const base = name.replace(/[/\\:*?"<>|\x00-\x1f]/g, '_').replace(/^\.+/, '') || 'story.txt';
  const dot = base.lastIndexOf('.');
  const [stem, ext] = dot > 0 ? [base.slice(0, dot), base.slice(dot)] : [base, ''];
  let file = base;
  for (let n = 2; taken.has(file.toLowerCase()) || file === INDEX; n++) {
    file = `${stem} (${n})${ext}`;
  }
  taken.add(file.toLowerCase());
  return file;
};

// The zip of `drafts` (records of the shelf).
export const packDrafts = (drafts) => {
  const taken = new Set();
  const files = {};
  const index = [];
  for (const draft of drafts) {
    const file = fileName(draft.name, taken);
    files[file] = [draft.bytes, { mtime: new Date(draft.changed) }];
    index.push({ file, name: draft.name, changed: draft.changed });
  }
  files[INDEX] = new TextEncoder().encode(JSON.stringify(index, null, 1) + '\n');
  return zipSync(files, { level: 6 });
};

// The drafts of the zip `bytes`: [{name, bytes, changed}], in the zip's order; a zip made
// elsewhere, without drafts.json, gives each file under its own name. Throws on a damaged zip.
export const unpackDrafts = (bytes) => {
  const files = unzipSync(bytes);
  let index = [];
  if (files[INDEX]) {
    try {
      index = JSON.parse(new TextDecoder().decode(files[INDEX]));
    } catch (e) {
      index = [];
    }
  }
  const named = new Map(index.map((entry) => [entry.file, entry]));
  return Object.keys(files).filter((file) => file !== INDEX && !file.endsWith('/'))
    .map((file) => {
      const entry = named.get(file);
      return {
        name: entry && typeof entry.name === 'string' ? entry.name : file.split('/').pop(),
        bytes: files[file],
        changed: entry && Number(entry.changed) ? Number(entry.changed) : Date.now(),
      };
    });
};
