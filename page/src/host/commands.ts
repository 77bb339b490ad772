import { invoke } from "./invoke";

// The six host commands, typed. Every failure rejects with the host's error
// text (a string).

function asPath(result: unknown): string | null {
  return typeof result === "string" ? result : null;
}

export async function readTextFile(path: string): Promise<string> {
  const text = await invoke("read_text_file", { path });
  if (typeof text !== "string") throw "the host answered read_text_file without a text";
  return text;
}

export async function writeTextFile(path: string, content: string): Promise<void> {
  await invoke("write_text_file", { path, content });
}

export function showSaveDialog(defaultName: string): Promise<string | null> {
  return invoke("show_save_dialog", { defaultName }).then(asPath);
}

export function showOpenCsvDialog(): Promise<string | null> {
  return invoke("show_open_csv_dialog").then(asPath);
}

export function showOpenConfigDialog(): Promise<string | null> {
  return invoke("show_open_config_dialog").then(asPath);
}

// Appends to a file whose header is being replaced wait in the page until the
// replacement is done, so that a run's lines never land between reading the
// old content and writing the new header (where they would be lost).
interface Hold {
  tasks: number;
  queued: (() => void)[];
  tail: Promise<void>;
}
const holds = new Map<string, Hold>();

function sendAppend(path: string, content: string): Promise<void> {
  return invoke("append_text_file", { path, content }).then(() => undefined);
}

export function appendTextFile(path: string, content: string): Promise<void> {
  const hold = holds.get(path);
  if (!hold) return sendAppend(path, content);
  return new Promise((resolve, reject) => {
    hold.queued.push(() => sendAppend(path, content).then(resolve, reject));
  });
}

/**
 * Runs `task` alone on `path`: tasks on one path run one after another, and
 * appends asked for from the call on are sent, in order, once the task ends.
 */
export async function withAppendsHeld<T>(path: string, task: () => Promise<T>): Promise<T> {
  let hold = holds.get(path);
  if (!hold) {
    hold = { tasks: 0, queued: [], tail: Promise.resolve() };
    holds.set(path, hold);
  }
  hold.tasks++;
  const before = hold.tail;
  let release!: () => void;
  hold.tail = new Promise<void>((resolve) => (release = resolve));
  await before;
  try {
    return await task();
  } finally {
    const queued = hold.queued;
    hold.queued = [];
    if (--hold.tasks === 0) holds.delete(path);
    for (const send of queued) send();
    release();
  }
}
