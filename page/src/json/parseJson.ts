import { parse } from "lossless-json";
import { doubleKeeps, ExactNumber, isJsonNumber } from "./exactNumber";
import { markChangedNumbers, mayHoldChangedNumber, placeExactNumbers } from "./numberMarks";

const BARE_NUMBER = /^\s*-?\d/;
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

/**
 * The built-in reader on the text with changed numbers marked, or undefined
 * when that cannot be trusted: a mark that is no member's value (a repeated
 * key dropped it) or a text the marks broke.
 */
function readMarked(text: string): { value: unknown } | undefined {
  const marks = markChangedNumbers(text);
  if (!marks) return undefined;
  let value: unknown;
  try {
    value = JSON.parse(marks.marked);
  } catch {
    return undefined;
  }
  return placeExactNumbers(value, marks.count) === marks.count ? { value } : undefined;
}

/**
 * Parses a JSON text as JSON.parse does, except that a number whose digits a
 * double would change becomes an ExactNumber holding its text. Errors are the
 * built-in reader's own.
 */
export function parseJson(text: string): unknown {
  const bare = BARE_NUMBER.test(text);
  // Most responses hold no such number: the built-in reader alone.
  if (!bare && !mayHoldChangedNumber(text)) return JSON.parse(text);
  const read = (bare ? readBareNumber(text) : undefined) ?? readMarked(text);
  if (read) return read.value;
  try {
    // A repeated key keeps its last value, as JSON.parse does.
    return parse(text, null, { parseNumber: readNumber, onDuplicateKey: ({ newValue }) => newValue });
  } catch {
    return JSON.parse(text);
  }
}
