// What a double keeps of the digits of a number text.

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

/**
 * How many significant digits an integer written in digits alone has (a
 * trailing zero is not one); 0 for any other number text. Of `text` from
 * `from` to `to` (the whole by default): no need to cut the number out.
 */
export function integerDigits(text: string, from = 0, to = text.length): number {
  let first = text.charCodeAt(from) === 45 ? from + 1 : from;
  let last = to;
  for (let at = first; at < last; at++) {
    const c = text.charCodeAt(at);
    if (c < 48 || c > 57) return 0;
  }
  while (last > first && text.charCodeAt(last - 1) === 48) last--;
  while (first < last && text.charCodeAt(first) === 48) first++;
  return last - first;
}

/**
 * Whether the double's own text (`String(value)`) has fewer than 16
 * significant digits. Between 1e15 and 1e21 without writing it: it has
 * (JavaScript writes a double with the fewest digits that read back as it)
 * when the nearest multiple of a power of ten that leaves 15 digits reads
 * back as it, and a product of two integers a double holds is rounded as
 * reading the product's digits is.
 */
export function fewerThan16Digits(value: number): boolean {
  const size = Math.abs(value);
  if (!(size >= 1e15 && size < 1e21)) return shortestDigits(String(value)) < 16;
  let step = 10;
  while (size >= step * 1e15) step *= 10;
  const near = Math.round(size / step);
  return near * step === size || (near - 1) * step === size || (near + 1) * step === size;
}

/**
 * For an integer in digits of 16 digits or more: whether its 16th digit
 * alone shows that no text of 15 significant digits reads as its double.
 * Two texts that read as one double lie less than 0.23 of a unit of their
 * 15th digit apart (a double's step is at most 2^-52 of it), and a 16th
 * digit of 3 to 6 keeps the number 0.3 of that unit from either.
 */
export function far15DigitsAway(source: string): boolean {
  const digit = source.charCodeAt(source.charCodeAt(0) === 45 ? 16 : 15);
  return digit >= 51 && digit <= 54;
}
