// "Download all drafts": every draft in one zip file, and the same file read back by Open. Each
// draft is a file of the zip holding its own bytes, under its name (made unique in the zip), and
// drafts.json in the zip names each file's draft and the time of its last change, so that any
// unzip tool gets the stories out and Open brings them back as they were. The zip is written and
// read here, each file deflated and inflated by the browser's own compression streams.

const LOCAL = 0x04034b50;
const CENTRAL = 0x02014b50;
const END = 0x06054b50;
const END64 = 0x06064b50;
const END64_LOCATOR = 0x07064b50;
const UTF8_NAME = 0x800;
const ENCRYPTED = 1;
const STORED = 0;
const DEFLATED = 8;
// The most a 32-bit field holds; a field of this value is in the file's 64-bit extra field.
const FULL = 0xffffffff;

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};

// `bytes` passed through the stream `transform` (a CompressionStream or DecompressionStream).
const through = async (bytes, transform) =>
  new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(transform))
    .arrayBuffer());

// The little-endian fields `pairs` ([width in bytes, value] each) as bytes.
const fields = (...pairs) => {
  const out = new Uint8Array(pairs.reduce((n, [width]) => n + width, 0));
  const view = new DataView(out.buffer);
  let at = 0;
  for (const [width, value] of pairs) {
    if (width === 2) view.setUint16(at, value, true);
    else view.setUint32(at, value, true);
    at += width;
  }
  return out;
};

const joined = (parts) => {
  const out = new Uint8Array(parts.reduce((n, part) => n + part.length, 0));
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
};

// The zip of `files` ([{name, bytes, time}], `time` a Date), each file deflated unless that makes
// it no smaller.
const zip = async (files) => {
  const parts = [];
  const directory = [];
  let offset = 0;
  for (const file of files) {
    const name = new TextEncoder().encode(file.name);
    const deflated = await through(file.bytes, new CompressionStream('deflate-raw'));
    const stored = deflated.length >= file.bytes.length;
    const data = stored ? file.bytes : deflated;
    const { time } = file;
    // The time and date as MS-DOS wrote them, to two seconds, in local time.
    const year = Math.min(Math.max(time.getFullYear(), 1980), 2107);
    const common = [[2, UTF8_NAME], [2, stored ? STORED : DEFLATED],
      [2, (time.getHours() << 11) | (time.getMinutes() << 5) | (time.getSeconds() >> 1)],
      [2, ((year - 1980) << 9) | ((time.getMonth() + 1) << 5) | time.getDate()],
      [4, crc32(file.bytes)], [4, data.length], [4, file.bytes.length], [2, name.length], [2, 0]];
    const local = fields([4, LOCAL], [2, 20], ...common);
    parts.push(local, name, data);
    directory.push(fields([4, CENTRAL], [2, 20], [2, 20], ...common, [2, 0], [2, 0], [2, 0],
      [4, 0], [4, offset]), name);
    offset += local.length + name.length + data.length;
  }
  const listed = joined(directory);
  return joined([...parts, listed, fields([4, END], [2, 0], [2, 0], [2, files.length],
    [2, files.length], [4, listed.length], [4, offset], [2, 0])]);
};

// The files of the zip `bytes`, a Map of each name to its bytes, in the zip's order. Rejects a
// damaged zip and one with a file encrypted or compressed other than by deflate.
const unzip = async (bytes) => {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const u16 = (at) => view.getUint16(at, true);
  const u32 = (at) => view.getUint32(at, true);
  const u64 = (at) => Number(view.getBigUint64(at, true));
  let end = bytes.length - 22;
  const earliest = Math.max(0, end - 0xffff);
  while (end >= earliest && u32(end) !== END) end--;
  if (end < earliest) throw new Error('it has no list of its files');
  let count = u16(end + 10);
  let at = u32(end + 16);
  if (count === 0xffff || at === FULL) {
    const locator = end - 20;
    if (locator < 0 || u32(locator) !== END64_LOCATOR) throw new Error('its list is damaged');
    const end64 = u64(locator + 8);
    if (u32(end64) !== END64) throw new Error('its list is damaged');
    count = u64(end64 + 32);
    at = u64(end64 + 48);
  }
  const files = new Map();
  for (let n = 0; n < count; n++) {
    if (u32(at) !== CENTRAL) throw new Error('its list is damaged');
    const flags = u16(at + 8);
    const method = u16(at + 10);
    const crc = u32(at + 16);
    let size = u32(at + 20);
    let length = u32(at + 24);
    let offset = u32(at + 42);
    const nameEnd = at + 46 + u16(at + 28);
    const extraEnd = nameEnd + u16(at + 30);
    const name = new TextDecoder(flags & UTF8_NAME ? 'utf-8' : 'latin1')
      .decode(bytes.subarray(at + 46, nameEnd));
    for (let extra = nameEnd; extra + 4 <= extraEnd; extra += 4 + u16(extra + 2)) {
      if (u16(extra) !== 1) continue;
      let field = extra + 4;
      const next = () => {
        field += 8;
        return u64(field - 8);
      };
      if (length === FULL) length = next();
      if (size === FULL) size = next();
      if (offset === FULL) offset = next();
    }
    if (flags & ENCRYPTED) throw new Error(`${name} is encrypted`);
    if (method !== STORED && method !== DEFLATED) {
      throw new Error(`${name} is compressed in a way not read here`);
    }
    if (u32(offset) !== LOCAL) throw new Error(`${name} is damaged`);
    const start = offset + 30 + u16(offset + 26) + u16(offset + 28);
    const data = bytes.slice(start, start + size);
    const content = method === STORED ? data :
      await through(data, new DecompressionStream('deflate-raw'));
    if (data.length !== size || content.length !== length || crc32(content) !== crc) {
      throw new Error(`${name} is damaged`);
    }
    files.set(name, content);
    at = extraEnd + u16(at + 32);
  }
  return files;
};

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
export const packDrafts = async (drafts) => {
  const taken = new Set();
  const files = [];
  const index = [];
  for (const draft of drafts) {
    const file = fileName(draft.name, taken);
    files.push({ name: file, bytes: draft.bytes, time: new Date(draft.changed) });
    index.push({ file, name: draft.name, changed: draft.changed });
  }
  files.push({
    name: INDEX, bytes: new TextEncoder().encode(JSON.stringify(index, null, 1) + '\n'),
    time: new Date(),
  });
  return zip(files);
};

// The drafts of the zip `bytes`: [{name, bytes, changed}], in the zip's order; a zip made
// elsewhere, without drafts.json, gives each file under its own name. Rejects a damaged zip.
export const unpackDrafts = async (bytes) => {
  const files = await unzip(bytes);
  let index = [];
  if (files.has(INDEX)) {
    try {
      index = JSON.parse(new TextDecoder().decode(files.get(INDEX)));
    } catch (e) {
      index = [];
    }
  }
  const named = new Map(index.map((entry) => [entry.file, entry]));
  return [...files.keys()].filter((file) => file !== INDEX && !file.endsWith('/'))
    .map((file) => {
      const entry = named.get(file);
      return {
        name: entry && typeof entry.name === 'string' ? entry.name : file.split('/').pop(),
        bytes: files.get(file),
        changed: entry && Number(entry.changed) ? Number(entry.changed) : Date.now(),
      };
    });
};
