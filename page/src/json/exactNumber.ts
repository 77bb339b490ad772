// A number in a JSON text whose digits a double would not keep (large
// integers such as database keys, long decimals): kept as its source text and
// written as that text wherever the value is shown or saved.

export class ExactNumber {
  constructor(readonly text: string) {}

  toString(): string {
    return this.text;
  }
}

export function isExactNumber(value: unknown): value is ExactNumber {
  return value instanceof ExactNumber;
}

/** A JSON object as the sample tree and field paths see it: not a list, not an exact number. */
export function isJsonObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value) && !isExactNumber(value);
}

const JSON_NUMBER = /^-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?$/;

/** Whether the text is one number as JSON writes it. */
export const isJsonNumber = (text: string): boolean => JSON_NUMBER.test(text);

const NUMBER_PARTS = /^(-?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$/;

/** A number text in one form per value: sign, significant digits, exponent. */
function decimalForm(text: string): string {
  const parts = NUMBER_PARTS.exec(text);
  if (!parts) return text; // Infinity
  const [, sign, whole, fraction = "", exponent = "0"] = parts;
  const all = whole + fraction;
  const lead = all.length - all.replace(/^0+/, "").length;
  const digits = all.slice(lead).replace(/0+$/, "");
  if (digits === "") return "0"; // -0 is written 0, as a double writes it
  return `${sign}${digits}e${BigInt(exponent) + BigInt(whole.length - lead)}`;
}

/**
 * Whether `value`, written as a double writes it, still says what `source`
 * said: the same number, and digits in full for an integer written in digits.
 */
export function doubleKeeps(source: string, value: number, written = String(value)): boolean {
  if (written === source) return true;
  // An integer in digits (JSON has no leading zeros) is kept only as itself.
  if (source.indexOf(".") < 0 && source.indexOf("e") < 0 && source.indexOf("E") < 0) return source === "-0";
  return decimalForm(written) === decimalForm(source);
}

const isZeroOrPoint = (c: string) => c === "0" || c === ".";

/** How many significant digits a double's own text (`String(value)`) has. */
export function shortestDigits(written: string): number {
  // A finite double's text ends in a digit; "Infinity" has none.
  const end = written.charCodeAt(written.length - 1);
  if (!(end >= 48 && end <= 57)) return Infinity;
  const exponent = written.indexOf("e");
  let last = exponent < 0 ? written.length : exponent;
  let first = written.startsWith("-") ? 1 : 0;
  while (first < last && isZeroOrPoint(written[first])) first++;
  while (last > first && isZeroOrPoint(written[last - 1])) last--;
  return last - first - (written.lastIndexOf(".", last) > first ? 1 : 0);
}
