// Settings hold numbers as the user typed them; these read them the way a
// run needs them. Integers come back as bigint so that range ends beyond
// 2^53 still give exact IDs.

const INTEGER = /^\s*([+-]?)(?:0[xX]([0-9a-fA-F]*)|([0-9]+))/;
const DECIMAL = /^\s*[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?/;

/**
 * Leading white space, an optional sign, then hexadecimal digits after "0x"
 * or decimal digits; reading stops at the first other character.
 * "007" → 7, "12abc" → 12, "1.9" → 1, "0x10" → 16; no digit → null.
 */
export function readInteger(text: string): bigint | null {
  const m = INTEGER.exec(text);
  if (!m) return null;
  const [, sign, hex, dec] = m;
  let value: bigint;
  if (hex !== undefined) {
    // "0x" with no hexadecimal digit after it is not a number at all.
    if (hex === "") return null;
    value = BigInt("0x" + hex);
  } else {
    value = BigInt(dec);
  }
  return sign === "-" ? -value : value;
}

/**
 * The longest leading decimal number: sign, digits, fraction, exponent.
 * "1.5s" → 1.5, "1,5" → 1, ".5" → 0.5; nothing readable → null.
 * Words such as "Infinity" are not numbers here.
 */
export function readDecimal(text: string): number | null {
  const m = DECIMAL.exec(text);
  if (!m) return null;
  const value = Number(m[0].trim());
  return Number.isNaN(value) ? null : value;
}
