import { parse } from "lossless-json";
import { doubleKeeps } from "./doubleDigits";
import { ExactNumber, isJsonNumber } from "./exactNumber";
import { placeLongNumbers } from "./knownPlaces";
import { hasLongRun, longNumbers, type NumberRun } from "./longNumbers";
import { placeExactNumbers } from "./numberPaths";

/** Whether the text's first character past JSON's white space starts a number. */
function startsWithNumber(text: string): boolean {
  let at = 0;
  for (let c = text.charCodeAt(0); c === 32 || c === 9 || c === 10 || c === 13; c = text.charCodeAt(++at));
  const first = text.charCodeAt(at);
  return first === 45 || (first >= 48 && first <= 57);
}

function readNumber(source: string): number | ExactNumber {
  const value = Number(source);
  return doubleKeeps(source, value) ? value : new ExactNumber(source);
}

/** A text that is one number and nothing else. */
function readBareNumber(text: string): { value: unknown } | undefined {
  const source = text.replace(/^[ \t\n\r]+|[ \t\n\r]+$/g, "");
  if (!isJsonNumber(source)) return undefined;
  return { value: readNumber(source) };
}

// Plain loops here and in the walk's short road: a callback through the
// built-in every and some, which the whole page shares, costs more per call.

/**
 * Whether another number of the same value, in the place of a repeated key,
 * could hide where a changed one was: one that a double keeps is found among
 * the long numbers only when its shortest text has 16 digits or more.
 */
function mayHideBehindRepeatedKey(runs: readonly NumberRun[], changed: readonly NumberRun[]): boolean {
  for (let n = 0; n < changed.length; n++) {
    if (changed[n].fewDigits) return true;
    if (runs.length === changed.length) continue;
    for (let k = 0; k < runs.length; k++) if (!runs[k].changed && runs[k].value === changed[n].value) return true;
  }
  return false;
}

/** The runs a double changes (most often all of them: then the same list). */
function changedRuns(runs: NumberRun[]): NumberRun[] {
  let count = 0;
  for (let n = 0; n < runs.length; n++) if (runs[n].changed) count++;
  return count === runs.length ? runs : runs.filter((run) => run.changed);
}

/**
 * Parses a JSON text as JSON.parse does, except that a number whose digits a
 * double would change becomes an ExactNumber holding its text. Errors are the
 * built-in reader's own.
 */
export function parseJson(text: string): unknown {
  const read = startsWithNumber(text) ? readBareNumber(text) : undefined;
  if (read) return read.value;
  // The built-in reader on the text as it came (a text built anew costs it
  // more), then the few changed numbers put back where they stand. Most
  // responses hold none.
  const value: unknown = JSON.parse(text);
  const long = hasLongRun(text);
  if (long && placeLongNumbers(text, value)) return value;
  const runs = longNumbers(text, !long);
  if (runs.length === 0) return value;
  const changed = changedRuns(runs);
  if (changed.length === 0) return value;
  if (placeExactNumbers(text, value, changed, mayHideBehindRepeatedKey(runs, changed))) return value;
  try {
    // A repeated key keeps its last value, as JSON.parse does.
    return parse(text, null, { parseNumber: readNumber, onDuplicateKey: ({ newValue }) => newValue });
  } catch {
    // Nested deeper than this reader's recursion reaches.
    return JSON.parse(text);
  }
}
