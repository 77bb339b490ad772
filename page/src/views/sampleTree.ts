// How a sample response reads as a tree: objects are nodes, everything else
// (arrays included) is a leaf named by its dot path.

import { isJsonObject } from "../json/exactNumber";

export type JsonObject = Record<string, unknown>;

export const isNode: (value: unknown) => value is JsonObject = isJsonObject;

// A tree drawn open all the way costs the window more than it can bear for a
// deep or a wide sample: objects beyond these bounds start closed.
const OPEN_DEPTH = 12;
const OPEN_ROWS = 1200;
/** How many members of an object the tree draws at first, and at each "more". */
export const TREE_PAGE = 500;

/** The members an object draws at first, and their rows (a "more" row included). */
function firstPage(node: JsonObject): { keys: string[]; rows: number } {
  const keys = Object.keys(node);
  return keys.length > TREE_PAGE
    ? { keys: keys.slice(0, TREE_PAGE), rows: TREE_PAGE + 1 }
    : { keys, rows: keys.length };
}

/**
 * The paths of the objects drawn open until the user says otherwise: level
 * by level from the top, as long as the rows they show stay within bounds.
 * An ordinary sample is drawn open throughout.
 */
export function openAtFirst(sample: unknown): ReadonlySet<string> {
  const open = new Set<string>();
  if (!isNode(sample)) return open;
  let rows = firstPage(sample).rows;
  let level: [JsonObject, string][] = [[sample, ""]];
  for (let depth = 1; depth <= OPEN_DEPTH && level.length > 0; depth++) {
    const next: [JsonObject, string][] = [];
    for (const [node, parent] of level) {
      for (const key of firstPage(node).keys) {
        const value = node[key];
        if (!isNode(value)) continue;
        const size = firstPage(value).rows;
        if (rows + size > OPEN_ROWS) return open;
        rows += size;
        const path = childPath(parent, key);
        open.add(path);
        next.push([value, path]);
      }
    }
    level = next;
  }
  return open;
}

/** A record has a sample unless its sampleData is null or another false value. */
export function hasSample(sample: unknown): boolean {
  return Boolean(sample);
}

export function childPath(parent: string, key: string): string {
  return parent === "" ? key : `${parent}.${key}`;
}

/** The text after the last "." of a path. */
export function labelOf(path: string): string {
  return path.slice(path.lastIndexOf(".") + 1);
}

/** Every leaf's path, depth first, each object's keys in their own order. */
export function leafPaths(sample: unknown): string[] {
  if (!hasSample(sample) || !isNode(sample)) return [];
  const paths: string[] = [];
  // A stack of entry lists rather than recursion: a sample may nest deeper
  // than the call stack reaches.
  const stack: { entries: [string, unknown][]; next: number; prefix: string }[] = [
    { entries: Object.entries(sample), next: 0, prefix: "" },
  ];
  while (stack.length > 0) {
    const top = stack[stack.length - 1];
    if (top.next === top.entries.length) {
      stack.pop();
      continue;
    }
    const [key, value] = top.entries[top.next++];
    const path = childPath(top.prefix, key);
    if (isNode(value)) stack.push({ entries: Object.entries(value), next: 0, prefix: path });
    else paths.push(path);
  }
  return paths;
}

/** A leaf value as the tree shows it; arrays read like the script's own list text. */
export function leafText(value: unknown): string {
  if (value === null) return "null";
  if (Array.isArray(value)) return value.join(",");
  return String(value);
}
