import { describe, expect, it } from "vitest";
import { readDecimal, readInteger } from "./readNumber";

describe("readInteger", () => {
  it.each([
    ["007", 7n],
    ["0x10", 16n],
    ["0X1f", 31n],
    ["-0x10", -16n],
    ["12abc", 12n],
    ["   12abc", 12n],
    ["\n\t 5", 5n],
    ["1.9", 1n],
    ["1e3", 1n],
    ["-2", -2n],
    ["+4", 4n],
    ["0", 0n],
    ["9007199254740993", 9007199254740993n],
  ])("%j reads %s", (text, expected) => {
    expect(readInteger(text)).toBe(expected);
  });

  it.each(["", "   ", "abc", "-", "+", "0x", "0xg", "x10", "- 5", ".5"])("%j is not a number", (text) => {
    expect(readInteger(text)).toBeNull();
  });
});

describe("readDecimal", () => {
  it.each([
    ["1.5s", 1.5],
    ["1,5", 1],
    [".5", 0.5],
    ["  0.25", 0.25],
    ["2.", 2],
    ["1e3", 1000],
    ["1e", 1],
    ["-1.5", -1.5],
    ["0", 0],
    ["12abc", 12],
  ])("%j reads %s", (text, expected) => {
    expect(readDecimal(text)).toBe(expected);
  });

  it.each(["", "abc", ".", "-", "Infinity", "NaN", "e3"])("%j is not a number", (text) => {
    expect(readDecimal(text)).toBeNull();
  });
});
