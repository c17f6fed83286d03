// The story's file on disk, where the browser lets the page keep it (the File System Access API):
// Open keeps a handle of the file chosen, and Save writes the story back into that same file.

// True when Open can keep a handle of the file chosen.
export const canKeepHandles = () => typeof self.showOpenFilePicker === 'function';

// The file the author chooses: {file, handle}, or null when they choose none.
export const pickFile = async () => {
  try {
    const [handle] = await self.showOpenFilePicker();
    return { file: await handle.getFile(), handle };
  } catch (error) {
    if (error.name === 'AbortError') return null;
    throw error;
  }
};

// Writes `bytes` into the file of `handle`, asking the author's leave first where the browser
// wants it; throws when it is not given or the write fails.
export const writeFile = async (handle, bytes) => {
  if (handle.queryPermission && await handle.queryPermission({ mode: 'readwrite' }) !== 'granted' &&
    await handle.requestPermission({ mode: 'readwrite' }) !== 'granted') {
    throw new Error(`the browser was not allowed to write to ${handle.name}`);
  }
  const writable = await handle.createWritable();
  await writable.write(bytes);
  await writable.close();
};
