import { parse } from "lossless-json";
import { doubleKeeps, ExactNumber } from "./exactNumber";

// Only a number with 16 or more digits or a three-digit exponent can lose
// anything as a double; a text without one (most responses) goes to the
// built-in reader alone.
const MAYBE_INEXACT = /[\d.]{16}|[eE][+-]?\d{3}/;

// A number in value position: after "[", ":" or "," (or at the start).
const VALUE_NUMBER = /(^|[[:,])(\s*)(-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?)/g;

// Numbers a double would change travel through the built-in reader as texts
// "<MARK><index>". The mark is a private-use character; a text that holds
// one, raw or escaped, takes the slower reader instead.
const MARK = "\uE000";
const HOLDS_MARK = /\uE000|\\u[eE]000/;

function readNumber(source: string): number | ExactNumber {
  const value = Number(source);
  return doubleKeeps(source, value) ? value : new ExactNumber(source);
}

function setMember(holder: Record<string, unknown>, key: string, value: unknown): void {
  Object.defineProperty(holder, key, { value, enumerable: true, writable: true, configurable: true });
}

/** Puts the exact numbers in place of their marks; gives how many it placed. */
function placeExact(value: unknown, exact: readonly string[]): number {
  let placed = 0;
  const visit = (node: unknown): void => {
    if (typeof node !== "object" || node === null) return;
    const holder = node as Record<string, unknown>;
    for (const key of Object.keys(holder)) {
      const member = holder[key];
      if (typeof member === "string") {
        if (member.startsWith(MARK)) {
          setMember(holder, key, new ExactNumber(exact[Number(member.slice(1))]));
          placed++;
        }
      } else if (typeof member === "object") visit(member);
      if (placed === exact.length) return;
    }
  };
  visit(value);
  return placed;
}

/**
 * The built-in reader on the text with changed numbers marked, or undefined
 * when that cannot be trusted (a match inside a text breaks the JSON, which
 * the reader then refuses).
 */
function readMarked(text: string): { value: unknown } | undefined {
  if (HOLDS_MARK.test(text)) return undefined;
  const exact: string[] = [];
  const marked = text.replace(VALUE_NUMBER, (whole, before: string, space: string, source: string) => {
    if (doubleKeeps(source, Number(source))) return whole;
    exact.push(source);
    return `${before}${space}"${MARK}${exact.length - 1}"`;
  });
  if (exact.length === 0) return { value: JSON.parse(text) };
  let value: unknown;
  try {
    value = JSON.parse(marked);
  } catch {
    return undefined;
  }
  if (typeof value === "string" && value.startsWith(MARK)) return { value: new ExactNumber(exact[0]) };
  return placeExact(value, exact) === exact.length ? { value } : undefined;
}

/**
 * Parses a JSON text as JSON.parse does, except that a number whose digits a
 * double would change becomes an ExactNumber holding its text. Errors are the
 * built-in reader's own.
 */
export function parseJson(text: string): unknown {
  if (!MAYBE_INEXACT.test(text)) return JSON.parse(text);
  const read = readMarked(text);
  if (read) return read.value;
  try {
    // A repeated key keeps its last value, as JSON.parse does.
    return parse(text, null, { parseNumber: readNumber, onDuplicateKey: ({ newValue }) => newValue });
  } catch {
    return JSON.parse(text);
  }
}
