import { freePathFinder } from "./freePath";
import { invoke, invokeWith, type Invoke } from "./invoke";

// The six host commands, typed. Every failure rejects with the host's error
// text (a string). Each store makes its own set from the host call it is
// given, so the appends it holds and the file names it has handed out are its
// own and end with it.

export interface HostCommands {
  readTextFile(path: string): Promise<string>;
  writeTextFile(path: string, content: string): Promise<void>;
  appendTextFile(path: string, content: string): Promise<void>;
  /**
   * Runs `task` alone on `path`: tasks on one path run one after another, and
   * appends asked for from the call on are sent, in order, once the task ends.
   */
  withAppendsHeld<T>(path: string, task: () => Promise<T>): Promise<T>;
  showSaveDialog(defaultName: string): Promise<string | null>;
  showOpenCsvDialog(): Promise<string | null>;
  showOpenConfigDialog(): Promise<string | null>;
  /** The first of `path`, `path` numbered 2, 3, … that names no file yet nor was handed out before. */
  findFreePath(path: string): Promise<string>;
}

function asPath(result: unknown): string | null {
  return typeof result === "string" ? result : null;
}

// Appends to a file whose header is being replaced wait in the page until the
// replacement is done, so that a run's lines never land between reading the
// old content and writing the new header (where they would be lost).
interface Hold {
  tasks: number;
  queued: (() => void)[];
  tail: Promise<void>;
}

/** Host commands over `call`; by default the shell's bridge (or the fake host a test set). */
export function createHostCommands(call: Invoke = invoke): HostCommands {
  const send = (name: string, args: Record<string, string> = {}) => invokeWith(call, name, args);
  const holds = new Map<string, Hold>();

  async function readTextFile(path: string): Promise<string> {
    const text = await send("read_text_file", { path });
    if (typeof text !== "string") throw "the host answered read_text_file without a text";
    return text;
  }

  function sendAppend(path: string, content: string): Promise<void> {
    return send("append_text_file", { path, content }).then(() => undefined);
  }

  return {
    readTextFile,

    async writeTextFile(path, content) {
      await send("write_text_file", { path, content });
    },

    appendTextFile(path, content) {
      const hold = holds.get(path);
      if (!hold) return sendAppend(path, content);
      return new Promise((resolve, reject) => {
        hold.queued.push(() => sendAppend(path, content).then(resolve, reject));
      });
    },

    async withAppendsHeld(path, task) {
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
        for (const sendQueued of queued) sendQueued();
        release();
      }
    },

    showSaveDialog: (defaultName) => send("show_save_dialog", { defaultName }).then(asPath),
    showOpenCsvDialog: () => send("show_open_csv_dialog").then(asPath),
    showOpenConfigDialog: () => send("show_open_config_dialog").then(asPath),
    findFreePath: freePathFinder(readTextFile),
  };
}
