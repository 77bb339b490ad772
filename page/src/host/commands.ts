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
const heldAppends = new Map<string, (() => void)[]>();
const exclusiveTails = new Map<string, Promise<void>>();

function sendAppend(path: string, content: string): Promise<void> {
  return invoke("append_text_file", { path, content }).then(() => undefined);
}

export function appendTextFile(path: string, content: string): Promise<void> {
  const held = heldAppends.get(path);
  if (!held) return sendAppend(path, content);
  return new Promise((resolve, reject) => {
    held.push(() => sendAppend(path, content).then(resolve, reject));
  });
}

/**
 * Runs `task` alone on `path`: tasks on one path run one after another, and
 * appends asked for meanwhile are sent, in order, once the task has ended.
 */
export async function withAppendsHeld<T>(path: string, task: () => Promise<T>): Promise<T> {
  const before = exclusiveTails.get(path) ?? Promise.resolve();
  let release!: () => void;
  const done = new Promise<void>((resolve) => (release = resolve));
  const mine = before.then(() => done);
  exclusiveTails.set(path, mine);
  await before;
  heldAppends.set(path, []);
  try {
    return await task();
  } finally {
    const held = heldAppends.get(path) ?? [];
    heldAppends.delete(path);
    for (const send of held) send();
    if (exclusiveTails.get(path) === mine) exclusiveTails.delete(path);
    release();
  }
}
