import { ExactNumber } from "./exactNumber";
import { fewerThan16Digits, integerDigits } from "./doubleDigits";
import { foundEnds, foundStarts, longValueRuns, type NumberRun } from "./longNumbers";

export type Holder = Record<string, unknown>;
/** The keys and indexes from the top to a value. */
export type Path = (string | number)[];

function setMember(holder: Holder, key: string, value: unknown): void {
  if (key === "__proto__") {
    Object.defineProperty(holder, key, { value, enumerable: true, writable: true, configurable: true });
  } else {
    holder[key] = value;
  }
}

/** Puts the run's exact number into `holder` at `key` if its value is there. */
export function placeAt(holder: Holder, key: string | number, { source, value }: NumberRun): boolean {
  if (holder[key] !== value) return false;
  if (typeof key === "number") holder[key] = new ExactNumber(source);
  else setMember(holder, key, new ExactNumber(source));
  return true;
}

// Responses of one API mostly hold their long numbers at the same places:
// the places a walk found for the last text's numbers serve the next text,
// whole when it starts with the same characters up to its last long number
// (`placeAtKnownPaths`), or those where a value stands when the values tell
// (`placeLongNumbers`).
let known: { prefix: string; starts: number[]; paths: (Path | null)[]; valuePaths: Path[] } | undefined;

/** Keeps the places a walk found for the runs of `text` (null: inside a text). */
export function rememberPlaces(text: string, runs: readonly NumberRun[], paths: (Path | null)[]): void {
  const prefix = text.slice(0, runs[runs.length - 1].start);
  const valuePaths = paths.filter((path) => path !== null);
  known = { prefix, starts: runs.map((run) => run.start), paths, valuePaths };
}

/** Whether `holder` is a container of the kind that `key` opens (an index a list, a key an object). */
const holdsAt = (holder: unknown, key: string | number): boolean =>
  typeof holder === "object" && holder !== null && Array.isArray(holder) === (typeof key === "number");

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

function sameStarts(starts: readonly number[], runs: readonly NumberRun[]): boolean {
  if (starts.length !== runs.length) return false;
  for (let n = 0; n < runs.length; n++) if (runs[n].start !== starts[n]) return false;
  return true;
}

/**
 * Puts the runs' exact numbers where the last walk found them, if the text
 * begins as that walk's did; undefined if it does not. False, and `root`
 * partly changed, if a value is not there.
 */
export function placeAtKnownPaths(text: string, root: unknown, runs: readonly NumberRun[]): boolean | undefined {
  if (!known || !sameStarts(known.starts, runs) || !text.startsWith(known.prefix)) return undefined;
  return placeByPaths(root, runs, known.paths);
}

// Per long number of the text: the container its place is in, its double
// and its text, once looked at.
const foundHolders: (Holder | undefined)[] = [];
const foundValues: number[] = [];
const foundSources: string[] = [];

/** The value at `path` (put its container in `foundHolders[n]`), if the containers on the way are there. */
function valueAt(root: unknown, path: Path, n: number): unknown {
  let holder = root as Holder | null | undefined;
  const last = path.length - 1;
  for (let k = 0; k < last && holder != null; k++) holder = holder[path[k]] as Holder | null | undefined;
  if (holder == null) return undefined;
  foundHolders[n] = holder;
  return holder[path[last]];
}

/**
 * The short road for the most common answers: their long numbers (IDs),
 * at the places where the last text had them. The scans find the text's
 * long numbers; there must be as many as places, each an integer a double
 * surely changes. A double at one of those places that writes 16 digits
 * or more comes from one of them (only a number of 16 digits or more has
 * such a double), and which one its value tells; where there is one
 * place, that needs no telling. A double of fewer digits is its number's
 * too if no shorter number in the text could give it. So the text before
 * them may differ (other names, other lengths), and a repeated key that
 * put another value at such a place is seen all the same. False for every
 * other text, `root` untouched, for the caller to read in full.
 */
export function placeLongNumbers(text: string, root: unknown): boolean {
  const paths = known?.valuePaths;
  if (!paths || paths.length === 0 || longValueRuns(text, paths.length) < 0) return false;
  const placed = placesTell(text, root, paths);
  for (let n = 0; n < paths.length; n++) {
    const holder = foundHolders[n] as Holder;
    foundHolders[n] = undefined;
    if (!placed) continue;
    const key = paths[n][paths[n].length - 1];
    const exact = new ExactNumber(foundSources[n]);
    if (typeof key === "number") holder[key] = exact;
    else setMember(holder, key, exact);
  }
  return placed;
}

/** Whether each place holds the double of its own long number, as above. */
function placesTell(text: string, root: unknown, paths: readonly Path[]): boolean {
  for (let n = 0; n < paths.length; n++) {
    const value = valueAt(root, paths[n], n);
    const start = foundStarts[n];
    const end = foundEnds[n];
    // An integer of more than 17 digits, which a double surely changes.
    if (typeof value !== "number" || integerDigits(text, start, end) <= 17) return false;
    const fewDigits = fewerThan16Digits(value);
    if (fewDigits && !noShortTwin(text, value, start, end)) return false;
    foundSources[n] = text.slice(start, end);
    foundValues[n] = value;
    if (paths.length === 1 && !fewDigits) continue;
    if (Number(foundSources[n]) !== value) return false;
    for (let k = 0; k < n; k++) if (foundValues[k] === value) return false;
  }
  return true;
}

/**
 * For a double that writes fewer than 16 digits (about one 64-bit ID in
 * forty, one in six near the top of the range): whether no number of
 * fewer than 16 digits outside `start`..`end` can be read as it, and so
 * stand at its place after a repeated key. Such a number holds the
 * double's digits, at most one point among them: if there are 13 or more,
 * either its first seven or its last seven in a row.
 */
function noShortTwin(text: string, value: number, start: number, end: number): boolean {
  const written = String(value);
  const exponent = written.indexOf("e");
  const digits = (exponent < 0 ? written : written.slice(0, exponent)).replace(/[-.]/g, "").replace(/^0+|0+$/g, "");
  if (digits.length < 13) return false;
  for (const part of [digits.slice(0, 7), digits.slice(-7)]) {
    for (let at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1))
      if (at < start || at >= end) return false;
  }
  return true;
}
