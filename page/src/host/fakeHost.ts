import type { Invoke } from "./invoke";

// An in-memory host for tests: files by path, scripted dialog answers and
// injectable failures, with the host's own error texts.

export interface FakeHost {
  files: Map<string, string>;
  calls: { name: string; args: Record<string, string> }[];
  /** Answers for the next dialogs, in order; undefined or null cancels. */
  dialogAnswers: (string | null)[];
  /** Makes the next command of that name on that path fail with `text`. */
  failNext(name: string, path: string, text: string): void;
  invoke: Invoke;
}

export const NOT_FOUND_TEXT = "No such file or directory (os error 2)";

export function createFakeHost(initial: Record<string, string> = {}): FakeHost {
  const files = new Map(Object.entries(initial));
  const failures: { name: string; path: string; text: string }[] = [];
  const host: FakeHost = {
    files,
    calls: [],
    dialogAnswers: [],
    failNext(name, path, text) {
      failures.push({ name, path, text });
    },
    async invoke(name, args) {
      host.calls.push({ name, args });
      const path = args.path;
      const failure = failures.findIndex((f) => f.name === name && f.path === path);
      if (failure >= 0) {
        const [f] = failures.splice(failure, 1);
        throw f.text;
      }
      switch (name) {
        case "read_text_file": {
          const text = files.get(path);
          if (text === undefined) throw NOT_FOUND_TEXT;
          return text;
        }
        case "write_text_file":
          files.set(path, args.content);
          return null;
        case "append_text_file":
          files.set(path, (files.get(path) ?? "") + args.content);
          return null;
        case "show_save_dialog":
        case "show_open_csv_dialog":
        case "show_open_config_dialog":
          return host.dialogAnswers.shift() ?? null;
        default:
          throw `Command ${name} not found`;
      }
    },
  };
  return host;
}
