import { doubleKeeps, far15DigitsAway, fewerThan16Digits, integerDigits, shortestDigits } from "./doubleDigits";

// Only a number with 16 or more digits (and points) in a row or a
// three-digit exponent can lose anything as a double. Both patterns are
// fixed-length runs of character classes, which the web view's regular
// expression engine skips through many characters at a time (one pattern
// with both, or with an open-ended run, is tested at every character). The
// exponent's pattern starts at the digit before the letter: a record's text
// holds fewer digits than letters e, and the web view passes it faster.
const LONG_RUN = new RegExp("[\\d.]".repeat(16), "g");
const BIG_EXPONENT = /\d[eE][\d+-]\d\d/g;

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

/**
 * Adds the number-like runs the pattern finds that stand where a value
 * may: anywhere else they are inside a text. `test` rather than `exec`: the
 * engine then builds no match.
 */
function addLongRuns(text: string, pattern: RegExp, length: number, runs: NumberRun[]): void {
  pattern.lastIndex = 0;
  while (pattern.test(text)) {
    let start = pattern.lastIndex - length;
    while (start > 0 && isNumberChar(text.charCodeAt(start - 1))) start--;
    let end = pattern.lastIndex;
    while (end < text.length && isNumberChar(text.charCodeAt(end))) end++;
    pattern.lastIndex = end;
    let before = start - 1;
    while (before >= 0 && isSpace(text.charCodeAt(before))) before--;
    let after = end;
    while (after < text.length && isSpace(text.charCodeAt(after))) after++;
    if (!opensValue(text.charCodeAt(before)) || !closesValue(text.charCodeAt(after))) continue;
    if (runs.length > 0 && runs.some((run) => run.start === start)) continue;
    const source = text.slice(start, end);
    const value = Number(source);
    // A run that is no number is inside a text: a valid JSON text has no other.
    if (Number.isNaN(value)) continue;
    runs.push(numberRun(start, source, value));
  }
}

/**
 * The numbers of a valid JSON text that a double may change (16 digits or
 * more, or a three-digit exponent), in text order. Some may lie inside texts
 * that look like a list; the caller's walk of the text passes over those.
 */
export function longNumbers(text: string): NumberRun[] {
  const runs: NumberRun[] = [];
  addLongRuns(text, LONG_RUN, 16, runs);
  addLongRuns(text, BIG_EXPONENT, 5, runs);
  return runs.length > 1 ? runs.sort((a, b) => a.start - b.start) : runs;
}
