import { stringify } from "lossless-json";
import { isExactNumber } from "./exactNumber";

const EXACT = [{ test: isExactNumber, stringify: (value: unknown) => String(value) }];

// Where the built-in writer takes raw JSON (the web view does), an exact
// number stays a number in its output too.
const rawJson = (JSON as { rawJSON?: (text: string) => unknown }).rawJSON;

function exactAsRaw(_key: string, value: unknown): unknown {
  if (!isExactNumber(value)) return value;
  return rawJson ? rawJson(value.text) : value.text;
}

/** JSON.stringify that writes an ExactNumber as its own digits. */
export function jsonText(value: unknown, space?: number): string {
  try {
    return stringify(value, null, space, EXACT) ?? "";
  } catch (error) {
    // The library's writer recurses more deeply per level than the built-in one.
    if (!(error instanceof RangeError)) throw error;
    return JSON.stringify(value, exactAsRaw, space) ?? "";
  }
}
