import { parse } from "lossless-json";
import { doubleKeeps, ExactNumber } from "./exactNumber";

// Only a number with 16 or more digits or a three-digit exponent can lose
// anything as a double. Numbers stand after "[", ":" or "," (or alone); a
// text without such a number (most responses) goes to the built-in reader
// alone. One plain regular expression: the engines scan for it at a fraction
// of the reader's own cost (two scans cost more than one with both).
const LONG_NUMBER_OR_BIG_EXPONENT = /[[:,]\s*-?\d[\d.]{15}|[eE][+-]?\d{3}/;
const BARE_NUMBER = /^\s*-?\d/;

function mayChange(text: string): boolean {
  return LONG_NUMBER_OR_BIG_EXPONENT.test(text) || BARE_NUMBER.test(text);
}

// Those numbers themselves, with what stands before them.
const NUMBERS_TO_CHECK = /([[:,]\s*)(-?(?:\d[\d.]{15,}(?:[eE][+-]?\d+)?|\d[\d.]*[eE][+-]?\d{3,}))/g;
const JSON_NUMBER = /^-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?$/;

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
  if (key === "__proto__") {
    Object.defineProperty(holder, key, { value, enumerable: true, writable: true, configurable: true });
  } else {
    holder[key] = value;
  }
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
 * when that cannot be trusted: a match inside a text or in a key's place
 * leaves a mark that is no member's value, or breaks the JSON.
 */
function readMarked(text: string): { value: unknown } | undefined {
  if (HOLDS_MARK.test(text)) return undefined;
  const exact: string[] = [];
  let wellFormed = true;
  const marked = text.replace(NUMBERS_TO_CHECK, (whole, before: string, source: string) => {
    if (!JSON_NUMBER.test(source)) wellFormed = false;
    if (doubleKeeps(source, Number(source))) return whole;
    exact.push(source);
    return `${before}"${MARK}${exact.length - 1}"`;
  });
  if (!wellFormed) return undefined;
  let value: unknown;
  try {
    value = JSON.parse(marked);
  } catch {
    return undefined;
  }
  if (exact.length === 0) return { value };
  return placeExact(value, exact) === exact.length ? { value } : undefined;
}

/** A text that is one number and nothing else. */
function readBareNumber(text: string): { value: unknown } | undefined {
  const source = text.replace(/^[ \t\n\r]+|[ \t\n\r]+$/g, "");
  if (!JSON_NUMBER.test(source)) return undefined;
  return { value: readNumber(source) };
}

/**
 * Parses a JSON text as JSON.parse does, except that a number whose digits a
 * double would change becomes an ExactNumber holding its text. Errors are the
 * built-in reader's own.
 */
export function parseJson(text: string): unknown {
  if (!mayChange(text)) return JSON.parse(text);
  const read = readBareNumber(text) ?? readMarked(text);
  if (read) return read.value;
  try {
    // A repeated key keeps its last value, as JSON.parse does.
    return parse(text, null, { parseNumber: readNumber, onDuplicateKey: ({ newValue }) => newValue });
  } catch {
    return JSON.parse(text);
  }
}
