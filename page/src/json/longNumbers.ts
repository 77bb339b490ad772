import { doubleKeeps, far15DigitsAway, fewerThan16Digits, integerDigits, shortestDigits } from "./doubleDigits";

// Only a number with 16 or more digits (and points) in a row or a
// three-digit exponent can lose anything as a double. Both patterns are
// fixed-length runs of character classes, which the web view's regular
// expression engine skips through many characters at a time (one pattern
// with both, or with an open-ended run, is tested at every character). The
// exponent's pattern starts at the digit before the letter: a record's text
// holds fewer digits than letters e, and the web view passes it faster.
// Without a case flag its letter would be a class of two, which the engine
// tests after the digit; as a plain letter it is tested first, and a failed
// try ends sooner.
const LONG_RUN = new RegExp("[\\d.]".repeat(16), "g");
const BIG_EXPONENT = /\de[\d+-]\d\d/gi;
// The engine fits each pattern's skipping to the first text it meets (one
// fit per character width) and keeps it for every later text: a first text
// thick with digits would leave it stopping at nearly every character for
// the rest of the session. Empty texts of both widths give the fit that
// holds for any text.
for (const pattern of [LONG_RUN, BIG_EXPONENT]) for (const first of ["", "\u0100"]) pattern.test(first);
const LONG_RUN_LENGTH = 16;
const BIG_EXPONENT_LENGTH = 5;

const isNumberChar = (c: number) => (c >= 48 && c <= 57) || c === 46 || c === 101 || c === 69 || c === 43 || c === 45;
const isSpace = (c: number) => c === 32 || c === 9 || c === 10 || c === 13;
// "[", ":" and "," open a value; ",", "]" and "}" (or the end) close one.
const opensValue = (c: number) => c === 91 || c === 58 || c === 44;
const closesValue = (c: number) => c === 44 || c === 93 || c === 125 || Number.isNaN(c);

/** A long number in a JSON text: where it starts, its own text, its value as a double. */
export interface NumberRun {
  start: number;
  source: string;
  value: number;
  /** Whether the double changes what the text says. */
  changed: boolean;
  /** Whether a changed one's double writes fewer than 16 significant digits. */
  fewDigits: boolean;
}

function numberRun(start: number, source: string, value: number): NumberRun {
  // A double writes at most 17 significant digits: no need to write it to
  // see that it changes an integer of more.
  if (integerDigits(source) > 17) {
    return { start, source, value, changed: true, fewDigits: !far15DigitsAway(source) && fewerThan16Digits(value) };
  }
  const written = String(value);
  const changed = !doubleKeeps(source, value, written);
  return { start, source, value, changed, fewDigits: changed && shortestDigits(written) < 16 };
}

const isDigit = (c: number) => c >= 48 && c <= 57;

/**
 * After a match of the exponent's pattern: whether its exponent is below
 * 294, and if so moves the pattern past it. A number with fewer than 16
 * digits and points in a row (longer ones are the long run's) reads back
 * from its double as written unless the double overflows or underflows:
 * its digits are worth less than 10^15 and at least 10^-13, so that takes
 * an exponent of 294 or more either way. Texts of many small floats (as
 * Python writes 1e-05) then cost little more than others.
 */
function passesSmallExponent(text: string, pattern: RegExp): boolean {
  if (pattern !== BIG_EXPONENT) return false;
  let at = pattern.lastIndex - 3;
  const sign = text.charCodeAt(at);
  if (sign === 43 || sign === 45) at++;
  while (text.charCodeAt(at) === 48) at++;
  const first = at;
  let exponent = 0;
  for (; isDigit(text.charCodeAt(at)); at++) if (at - first < 4) exponent = exponent * 10 + text.charCodeAt(at) - 48;
  if (at - first >= 4 || exponent >= 294) return false;
  pattern.lastIndex = at;
  return true;
}

/** Where the last run `valueRunStart` looked at ends. */
let runEnd = 0;

/**
 * The start of the number-like run around the pattern's last match, or -1
 * if it does not stand where a value may (anywhere else it is inside a
 * text); its end goes to `runEnd` (no object per match), and the pattern
 * goes on from there.
 */
function valueRunStart(text: string, pattern: RegExp, length: number): number {
  let start = pattern.lastIndex - length;
  while (start > 0 && isNumberChar(text.charCodeAt(start - 1))) start--;
  let end = pattern.lastIndex;
  while (end < text.length && isNumberChar(text.charCodeAt(end))) end++;
  pattern.lastIndex = runEnd = end;
  let before = start - 1;
  while (before >= 0 && isSpace(text.charCodeAt(before))) before--;
  let after = end;
  while (after < text.length && isSpace(text.charCodeAt(after))) after++;
  return opensValue(text.charCodeAt(before)) && closesValue(text.charCodeAt(after)) ? start : -1;
}

/**
 * Adds the number-like runs the pattern finds that stand where a value
 * may. `test` rather than `exec`: the engine then builds no match.
 */
function addLongRuns(text: string, pattern: RegExp, length: number, runs: NumberRun[]): void {
  pattern.lastIndex = 0;
  while (pattern.test(text)) {
    if (passesSmallExponent(text, pattern)) continue;
    const start = valueRunStart(text, pattern, length);
    if (start < 0 || (runs.length > 0 && runs.some((run) => run.start === start))) continue;
    const source = text.slice(start, runEnd);
    const value = Number(source);
    // A run that is no number is inside a text: a valid JSON text has no other.
    if (Number.isNaN(value)) continue;
    runs.push(numberRun(start, source, value));
  }
}

/** Whether the pattern, from where it stands, finds another run where a value may be. */
function findsValueRun(text: string, pattern: RegExp, length: number): boolean {
  while (pattern.test(text))
    if (!passesSmallExponent(text, pattern) && valueRunStart(text, pattern, length) >= 0) return true;
  return false;
}

/** The text `hasLongRun` last looked at; the long scan stands past its first match. */
let scanned: string | undefined;

/**
 * The numbers of a valid JSON text that a double may change (16 digits or
 * more, or a three-digit exponent), in text order. Some may lie inside texts
 * that look like a list; the caller's walk of the text passes over those.
 * With `exponentsOnly`, for a text known to hold no 16 digits in a row.
 */
export function longNumbers(text: string, exponentsOnly = false): NumberRun[] {
  // Not to keep a long answer alive until the next one.
  scanned = undefined;
  const runs: NumberRun[] = [];
  if (!exponentsOnly) addLongRuns(text, LONG_RUN, LONG_RUN_LENGTH, runs);
  addLongRuns(text, BIG_EXPONENT, BIG_EXPONENT_LENGTH, runs);
  return runs.length > 1 ? runs.sort((a, b) => a.start - b.start) : runs;
}

/** Whether the text holds 16 digits or points in a row anywhere. */
export function hasLongRun(text: string): boolean {
  LONG_RUN.lastIndex = 0;
  const found = LONG_RUN.test(text);
  scanned = found ? text : undefined;
  return found;
}

/** Where each long number `longValueRuns` found starts and ends. */
export const foundStarts: number[] = [];
export const foundEnds: number[] = [];

/**
 * How many long numbers (16 digits or more in a row) the text holds where
 * a value may be, when it holds `count` of them and no number of a big
 * exponent; otherwise -1. Their places go to `foundStarts` and
 * `foundEnds`. Goes on from the match `hasLongRun` found in the same text.
 */
export function longValueRuns(text: string, count: number): number {
  let more = scanned === text;
  scanned = undefined;
  if (!more) LONG_RUN.lastIndex = 0;
  let found = 0;
  for (; more || LONG_RUN.test(text); more = false) {
    const start = valueRunStart(text, LONG_RUN, LONG_RUN_LENGTH);
    if (start < 0) continue;
    if (found === count) return -1;
    foundStarts[found] = start;
    foundEnds[found++] = runEnd;
  }
  if (found !== count) return -1;
  BIG_EXPONENT.lastIndex = 0;
  return findsValueRun(text, BIG_EXPONENT, BIG_EXPONENT_LENGTH) ? -1 : found;
}
