import { doubleKeeps, ExactNumber, isJsonNumber } from "./exactNumber";

// Only a number with 16 or more digits (and points) in a row or a
// three-digit exponent can lose anything as a double. Both patterns are
// fixed-length runs of character classes, which the web view's regular
// expression engine skips through many characters at a time (one pattern
// with both, or with an open-ended run, is tested at every character).
const LONG_RUN = new RegExp("[\\d.]".repeat(16), "g");
const BIG_EXPONENT = /\d[eE][\d+-]\d\d/g;

/** Whether the text may hold a number that a double would change. */
export function mayHoldChangedNumber(text: string): boolean {
  LONG_RUN.lastIndex = 0;
  BIG_EXPONENT.lastIndex = 0;
  return LONG_RUN.test(text) || BIG_EXPONENT.test(text);
}

// A changed number travels through the built-in reader as the text
// "\u0000<digits>": no JSON text yields a string starting with U+0000 unless
// it writes the escape itself, and a text that does takes the slower reader.
const MARK_ESCAPE = "\\u0000";

const isNumberChar = (c: number) => (c >= 48 && c <= 57) || c === 46 || c === 101 || c === 69 || c === 43 || c === 45;
const isSpace = (c: number) => c === 32 || c === 9 || c === 10 || c === 13;

/** The number-like run around `at`, and whether it stands where a value does. */
function runAt(text: string, at: number): { start: number; end: number; isValue: boolean } {
  let start = at;
  while (start > 0 && isNumberChar(text.charCodeAt(start - 1))) start--;
  let end = at;
  while (end < text.length && isNumberChar(text.charCodeAt(end))) end++;
  let before = start - 1;
  while (before >= 0 && isSpace(text.charCodeAt(before))) before--;
  let after = end;
  while (after < text.length && isSpace(text.charCodeAt(after))) after++;
  // Anywhere else it is inside a text (or not JSON, which the reader reports).
  const opener = text[before];
  const closer = text[after];
  const isValue =
    (opener === "[" || opener === ":" || opener === ",") &&
    (closer === undefined || closer === "," || closer === "]" || closer === "}");
  return { start, end, isValue };
}

interface Run {
  start: number;
  end: number;
  source: string;
}

/** Adds the value-place numbers the pattern finds that a double would change; false on a malformed one. */
function addChangedRuns(text: string, pattern: RegExp, runs: Run[]): boolean {
  pattern.lastIndex = 0;
  for (let hit; (hit = pattern.exec(text)) !== null;) {
    const { start, end, isValue } = runAt(text, hit.index);
    pattern.lastIndex = end;
    if (!isValue) continue;
    const source = text.slice(start, end);
    if (!isJsonNumber(source)) return false;
    if (doubleKeeps(source, Number(source)) || runs.some((run) => run.start === start)) continue;
    runs.push({ start, end, source });
  }
  return true;
}

/**
 * The text with every value-place number that a double would change written
 * as a marked string, and how many there are; undefined when the text cannot
 * be marked safely (it holds the mark, or a malformed long number).
 */
export function markChangedNumbers(text: string): { marked: string; count: number } | undefined {
  if (text.includes(MARK_ESCAPE)) return undefined;
  const runs: Run[] = [];
  if (!addChangedRuns(text, LONG_RUN, runs) || !addChangedRuns(text, BIG_EXPONENT, runs)) return undefined;
  if (runs.length === 0) return { marked: text, count: 0 };
  runs.sort((a, b) => a.start - b.start);
  let marked = "";
  let last = 0;
  for (const { start, end, source } of runs) {
    marked += `${text.slice(last, start)}"${MARK_ESCAPE}${source}"`;
    last = end;
  }
  return { marked: marked + text.slice(last), count: runs.length };
}

function setMember(holder: Record<string, unknown>, key: string, value: unknown): void {
  if (key === "__proto__") {
    Object.defineProperty(holder, key, { value, enumerable: true, writable: true, configurable: true });
  } else {
    holder[key] = value;
  }
}

/**
 * Puts an ExactNumber in place of each of `count` marks in a value read from
 * a marked text, stopping at the last; gives how many it placed.
 */
export function placeExactNumbers(value: unknown, count: number): number {
  let placed = 0;
  // An explicit stack: a sample may be nested deeper than the call stack.
  const stack: unknown[] = [value];
  while (stack.length > 0 && placed < count) {
    const holder = stack.pop();
    if (typeof holder !== "object" || holder === null) continue;
    if (Array.isArray(holder)) {
      for (let i = 0; i < holder.length; i++) {
        const member: unknown = holder[i];
        if (typeof member === "string" && member.charCodeAt(0) === 0) {
          holder[i] = new ExactNumber(member.slice(1));
          placed++;
        } else if (typeof member === "object") stack.push(member);
      }
    } else {
      const members = holder as Record<string, unknown>;
      for (const key in members) {
        const member = members[key];
        if (typeof member === "string" && member.charCodeAt(0) === 0) {
          setMember(members, key, new ExactNumber(member.slice(1)));
          placed++;
        } else if (typeof member === "object") stack.push(member);
      }
    }
  }
  return placed;
}
