import { describe, expect, it } from "vitest";
import { far15DigitsAway, fewerThan16Digits, integerDigits } from "./doubleDigits";

/** Significant digits of the double's own text, counted on the text itself. */
const writtenDigits = (value: number) =>
  String(value).replace(/e.*$/, "").replace(/[-.]/g, "").replace(/^0+/, "").replace(/0+$/, "").length;

/** The double next to `value`, one step away from zero or towards it. */
function nextTo(value: number, step: 1 | -1): number {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value);
  view.setBigUint64(0, view.getBigUint64(0) + BigInt(step));
  return view.getFloat64(0);
}

// A fixed sequence, so that a failure shows the same values each run.
function* digitTexts(count: number, length: number): Generator<string> {
  let seed = 12345 + length;
  for (let n = 0; n < count; n++) {
    let text = "";
    for (let k = 0; k < length; k++) {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      text += k === 0 ? 1 + (seed % 9) : seed % 10;
    }
    yield text;
  }
}

describe("fewerThan16Digits", () => {
  const values: number[] = [1e15, 1e16 - 2, 1e16, 1e20, 1e21, 2 ** 53, 2 ** 53 + 2, 123456789012345e6];
  for (let power = 50; power <= 71; power++) values.push(2 ** power);
  // Doubles that 15 digits write, and those next to them, in every size the
  // shortcut handles.
  for (let zeros = 1; zeros <= 7; zeros++) {
    for (const digits of digitTexts(300, 15)) values.push(Number(digits + "0".repeat(zeros)));
  }
  for (let length = 16; length <= 22; length++) {
    for (const digits of digitTexts(300, length)) values.push(Number(digits));
  }
  const all = values.flatMap((value) => [value, nextTo(value, 1), nextTo(value, -1)]).flatMap((v) => [v, -v]);

  it("agrees with the digits of the double's own text", () => {
    const wrong = all.filter((value) => fewerThan16Digits(value) !== writtenDigits(value) < 16);
    expect(wrong.map(String)).toEqual([]);
    // Both answers occur among these values, near each other.
    expect(all.filter((value) => fewerThan16Digits(value)).length).toBeGreaterThan(1000);
    expect(all.filter((value) => !fewerThan16Digits(value)).length).toBeGreaterThan(1000);
  });
});

describe("far15DigitsAway", () => {
  it("is never wrong about a double that 15 digits write, and often answers", () => {
    const texts: string[] = [];
    for (let length = 16; length <= 22; length++) {
      for (const digits of digitTexts(3000, length)) texts.push(digits, `-${digits}`);
    }
    const far = texts.filter(far15DigitsAway);
    expect(far.filter((text) => writtenDigits(Number(text)) < 16)).toEqual([]);
    expect(far.length).toBeGreaterThan(texts.length / 4);
  });

  // A 16th digit of 2 or 7 may still lie within a double's step of 15 digits.
  it.each(["9830571166066562002", "-9374521743428482047", "9271296885896317960", "9973841541545257999"])(
    "leaves %s, whose double 15 digits write, undecided",
    (text) => {
      expect(writtenDigits(Number(text))).toBeLessThan(16);
      expect(far15DigitsAway(text)).toBe(false);
    },
  );
});

describe("integerDigits", () => {
  it.each<[string, number]>([
    ["12345678901234567890", 19],
    ["-1234567890123456789", 19],
    ["100000000000000000000", 1],
    ["123456789012345678000", 18],
    ["1234567890123456.7", 0],
    ["12345678901234567e3", 0],
    ["1.2345678901234567E3", 0],
    ["-0", 0],
  ])("%s: %i", (source, digits) => {
    expect(integerDigits(source)).toBe(digits);
  });
});
