import { isNotFound } from "./invoke";

// Files the page makes beside the user's files (failed-ID lists, moved result
// lines) must never replace an existing file. The host has no "exists"
// command, so a name counts as free only when reading it fails with "not
// found" and this page has not handed it out already.

const MAX_TRIES = 1000;

/** `path` with "_<n>" put before its extension (the part after the last "."). */
export function numberedPath(path: string, n: number): string {
  if (n <= 1) return path;
  const slash = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  const dot = path.lastIndexOf(".");
  if (dot <= slash + 1) return `${path}_${n}`;
  return `${path.slice(0, dot)}_${n}${path.slice(dot)}`;
}

/** A finder of free names that reads through `readTextFile` and remembers the names it gave. */
export function freePathFinder(readTextFile: (path: string) => Promise<string>): (path: string) => Promise<string> {
  const handedOut = new Set<string>();

  async function isFree(path: string): Promise<boolean> {
    if (handedOut.has(path)) return false;
    try {
      await readTextFile(path);
      return false;
    } catch (error) {
      return isNotFound(error);
    }
  }

  return async (path) => {
    for (let n = 1; n <= MAX_TRIES; n++) {
      const candidate = numberedPath(path, n);
      // Another call may have taken this name while the host was asked.
      if ((await isFree(candidate)) && !handedOut.has(candidate)) {
        handedOut.add(candidate);
        return candidate;
      }
    }
    throw `no free file name beside ${path}`;
  };
}
