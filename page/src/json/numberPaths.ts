import { placeAt, placeAtKnownPaths, rememberPlaces, type Holder, type Path } from "./knownPlaces";
import type { NumberRun } from "./longNumbers";

const QUOTE = 34;
const BACKSLASH = 92;

/** Where the string opening at `open` ends (its closing quote). */
function stringEnd(text: string, open: number): number {
  let close = text.indexOf('"', open + 1);
  while (text.charCodeAt(close - 1) === BACKSLASH) {
    let slashes = 1;
    while (text.charCodeAt(close - 1 - slashes) === BACKSLASH) slashes++;
    if (slashes % 2 === 0) break;
    close = text.indexOf('"', close + 1);
  }
  return close;
}

// Per open container, by depth, kept between walks (a walk allocates little):
// arrays rather than recursion, as a sample may nest deeper than the call
// stack reaches. A list's members count from 1 as its first starts at "[".
const isObject: boolean[] = [];
const keyStart: number[] = [];
const keyEnd: number[] = [];
const members: number[] = [];
// The value of each open container, once a number inside it asked for it.
const holders: (Holder | undefined)[] = [];
// Objects that hold a placed number somewhere: their keys must not repeat.
const checked: boolean[] = [];
let deepest = 0;

function memberKey(text: string, d: number): string {
  const raw = text.slice(keyStart[d], keyEnd[d]);
  return raw.includes("\\") ? (JSON.parse(`"${raw}"`) as string) : raw;
}

/** The value of the container open at depth `d`; undefined if it is not one of that kind. */
function holderAt(text: string, d: number): Holder | undefined {
  let from = d;
  while (holders[from] === undefined) from--;
  for (let k = from; k < d; k++) {
    const parent = holders[k] as Holder;
    const child = isObject[k] ? parent[memberKey(text, k)] : parent[members[k] - 1];
    if (typeof child !== "object" || child === null || Array.isArray(child) !== !isObject[k + 1]) return undefined;
    holders[k + 1] = child as Holder;
    if (k + 1 > deepest) deepest = k + 1;
  }
  return holders[d];
}

// A remembered path is used for many texts: its keys as the engine keeps
// property names, which it then need not look up again at every use.
const internedKey = (key: string): string => Object.keys({ [key]: 0 })[0];

/** The keys and indexes from the top to where the walk stands at `depth`. */
function pathAt(text: string, depth: number): Path {
  const path: Path = [];
  for (let d = 0; d < depth; d++) path.push(isObject[d] ? internedKey(memberKey(text, d)) : members[d] - 1);
  return path;
}

/**
 * Walks a valid JSON text beside the value JSON.parse read from it, and puts
 * an ExactNumber holding its own text in place of each number of `runs`.
 * The walk keeps only where it is (the open objects' current keys, the open
 * lists' indexes): texts are passed over with indexOf. It stops after the
 * last number unless `keysToTheEnd`: then it goes on to check that no object
 * on the way to one repeats a key (JSON.parse kept only the last, which may
 * be another number of the same value). False, and `root` partly changed,
 * when a value is not where the walk says or such a key repeats: the caller
 * reads the text another way then.
 */
export function placeExactNumbers(
  text: string,
  root: unknown,
  runs: readonly NumberRun[],
  keysToTheEnd: boolean,
): boolean {
  if (!keysToTheEnd) {
    const placed = placeAtKnownPaths(text, root, runs);
    if (placed !== undefined) return placed;
  }
  holders[0] = root as Holder;
  const paths: (Path | null)[] = [];
  const placed = walk(text, runs, keysToTheEnd, paths);
  if (placed && !keysToTheEnd) rememberPlaces(text, runs, paths);
  // Let go of the values (cheaper than shortening the array each time).
  for (let d = 0; d <= deepest; d++) holders[d] = undefined;
  deepest = 0;
  return placed;
}

function walk(text: string, runs: readonly NumberRun[], keysToTheEnd: boolean, paths: (Path | null)[]): boolean {
  let depth = 0;
  let unchecked = 0;
  let expectKey = false;
  let next = 0;
  let at = runs[0].start;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c === QUOTE) {
      const end = stringEnd(text, i);
      if (expectKey) {
        keyStart[depth - 1] = i + 1;
        keyEnd[depth - 1] = end;
        members[depth - 1]++;
        expectKey = false;
      }
      i = end;
      // A run passed over lies inside this text.
      for (; at < i; at = ++next < runs.length ? runs[next].start : Infinity) paths.push(null);
    } else if (c === 123 || c === 91) {
      // { or [
      isObject[depth] = c === 123;
      members[depth] = c === 123 ? 0 : 1;
      checked[depth] = false;
      if (depth > 0) holders[depth] = undefined;
      depth++;
      expectKey = c === 123;
    } else if (c === 125 || c === 93) {
      // } or ]
      depth--;
      expectKey = false;
      if (checked[depth]) {
        if (Object.keys(holders[depth] as Holder).length !== members[depth]) return false;
        unchecked--;
      }
      if (next >= runs.length && unchecked === 0) return true;
    } else if (c === 44) {
      if (isObject[depth - 1]) expectKey = true;
      else members[depth - 1]++;
    } else if (i === at) {
      const holder = depth > 0 ? holderAt(text, depth - 1) : undefined;
      const d = depth - 1;
      if (holder === undefined || !placeAt(holder, isObject[d] ? memberKey(text, d) : members[d] - 1, runs[next]))
        return false;
      if (!keysToTheEnd) paths.push(pathAt(text, depth));
      for (let k = depth - 1; keysToTheEnd && k >= 0 && !checked[k]; k--) {
        if (!isObject[k]) continue;
        checked[k] = true;
        unchecked++;
      }
      at = ++next < runs.length ? runs[next].start : Infinity;
      if (next >= runs.length && unchecked === 0) return true;
    }
  }
  return next >= runs.length && unchecked === 0;
}
