import { stringify } from "lossless-json";
import { isExactNumber } from "./exactNumber";

const EXACT = [{ test: isExactNumber, stringify: (value: unknown) => String(value) }];

/** JSON.stringify that writes an ExactNumber as its own digits. */
export function jsonText(value: unknown, space?: number): string {
  return stringify(value, null, space, EXACT) ?? "";
}
