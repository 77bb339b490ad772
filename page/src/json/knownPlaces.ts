import { ExactNumber } from "./exactNumber";
import { fewerThan16Digits, integerDigits } from "./doubleDigits";
import { longNumberEnd, onlyLongNumber, type NumberRun } from "./longNumbers";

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

// Responses of one API mostly share their text up to the long numbers
// (`{"data":{"id":`): the places a walk found for the last text's numbers
// hold for a text that starts with the same characters.
let known: { prefix: string; starts: number[]; paths: (Path | null)[] } | undefined;

/** Keeps the places a walk found for the runs of `text` (null: inside a text). */
export function rememberPlaces(text: string, runs: readonly NumberRun[], paths: (Path | null)[]): void {
  known = { prefix: text.slice(0, runs[runs.length - 1].start), starts: runs.map((run) => run.start), paths };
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

/**
 * The short road for the most common answer: one long number (an ID),
 * found at the place where the last text had its only one. The scans
 * confirm that it is the text's only long number; the double at that
 * place is then its own if that double writes 16 digits or more, as only
 * a number of 16 digits or more has such a double. So the number is never
 * read here, the text before it may differ (other names, other lengths),
 * and a repeated key that put another value there is seen all the same.
 * False for every other text, `root` untouched, for the caller to read in
 * full.
 */
export function placeOnlyNumber(text: string, root: unknown): boolean {
  const path = known && known.paths.length === 1 ? known.paths[0] : null;
  if (path === null) return false;
  const start = onlyLongNumber(text);
  if (start < 0) return false;
  const end = longNumberEnd();
  let holder = root as Holder | null | undefined;
  const last = path.length - 1;
  for (let k = 0; k < last && holder != null; k++) holder = holder[path[k]] as Holder | null | undefined;
  const key = path[last];
  const value = holder == null ? undefined : holder[key];
  // An integer of more than 17 digits, which a double surely changes.
  if (typeof value !== "number" || integerDigits(text, start, end) <= 17 || fewerThan16Digits(value)) return false;
  const source = text.slice(start, end);
  if (typeof key === "number") (holder as Holder)[key] = new ExactNumber(source);
  else setMember(holder as Holder, key, new ExactNumber(source));
  return true;
}
