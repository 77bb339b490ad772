import type { NumberRun } from "./longNumbers";
import { ExactNumber } from "./exactNumber";

type Holder = Record<string, unknown>;
/** The keys and indexes from the top to a value. */
type Path = (string | number)[];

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

function setMember(holder: Holder, key: string, value: unknown): void {
  if (key === "__proto__") {
    Object.defineProperty(holder, key, { value, enumerable: true, writable: true, configurable: true });
  } else {
    holder[key] = value;
  }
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

/** Puts the run's exact number into `holder` at `key` if its value is there. */
function placeAt(holder: Holder, key: string | number, { source, value }: NumberRun): boolean {
  if (holder[key] !== value) return false;
  if (typeof key === "number") holder[key] = new ExactNumber(source);
  else setMember(holder, key, new ExactNumber(source));
  return true;
}

/** The keys and indexes from the top to where the walk stands at `depth`. */
function pathAt(text: string, depth: number): Path {
  const path: Path = [];
  for (let d = 0; d < depth; d++) path.push(isObject[d] ? memberKey(text, d) : members[d] - 1);
  return path;
}

// Responses of one API mostly share their text up to the long numbers
// (`{"data":{"id":`): the places a walk found for the last text's numbers
// hold for a text that starts with the same characters.
let known: { prefix: string; starts: number[]; paths: (Path | null)[] } | undefined;

function placeByPaths(root: unknown, runs: readonly NumberRun[], paths: (Path | null)[]): boolean {
  for (let n = 0; n < runs.length; n++) {
    const path = paths[n];
    if (path === null) continue;
    let holder = root;
    const last = path.length - 1;
    if (last < 0) return false;
    for (let k = 0; k < last; k++) {
      if (!holdsAt(holder, path[k])) return false;
      holder = (holder as Holder)[path[k]];
    }
    if (!holdsAt(holder, path[last]) || !placeAt(holder as Holder, path[last], runs[n])) return false;
  }
  return true;
}

/** Whether `holder` is a container of the kind that `key` opens (an index a list, a key an object). */
const holdsAt = (holder: unknown, key: string | number): boolean =>
  typeof holder === "object" && holder !== null && Array.isArray(holder) === (typeof key === "number");

function sameStarts(starts: readonly number[], runs: readonly NumberRun[]): boolean {
  if (starts.length !== runs.length) return false;
  for (let n = 0; n < runs.length; n++) if (runs[n].start !== starts[n]) return false;
  return true;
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
  if (!keysToTheEnd && known && sameStarts(known.starts, runs) && text.startsWith(known.prefix)) {
    return placeByPaths(root, runs, known.paths);
  }
  holders[0] = root as Holder;
  const paths: (Path | null)[] = [];
  const placed = walk(text, runs, keysToTheEnd, paths);
  known =
    placed && !keysToTheEnd
      ? { prefix: text.slice(0, runs[runs.length - 1].start), starts: runs.map((run) => run.start), paths }
      : known;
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
