import { describe, expect, it } from "vitest";
import { LineIndex } from "./lineIndex";

/** The index beside plain sums of the same counts. */
function check(index: LineIndex, counts: number[]) {
  expect(index.length).toBe(counts.length);
  let sum = 0;
  for (let i = 0; i < counts.length; i++) {
    expect(index.before(i)).toBe(sum);
    expect(index.lines(i)).toBe(counts[i]);
    for (let line = sum; line < sum + counts[i]; line++) expect(index.indexAt(line)).toBe(i);
    sum += counts[i];
  }
  expect(index.total()).toBe(sum);
  if (counts.length > 0) expect(index.indexAt(sum + 5)).toBe(counts.length - 1);
}

describe("line index", () => {
  it.each([
    ["one entry", [1]],
    ["ones", Array.from({ length: 37 }, () => 1)],
    ["mixed counts across a power of two", Array.from({ length: 70 }, (_, i) => 1 + ((i * 7) % 5))],
  ])("sums, places and finds %s as plain sums do", (_, counts) => {
    const index = new LineIndex();
    for (const c of counts) index.push(c);
    check(index, counts);
  });

  it("changes one entry's count among thousands, past the room it began with, and starts again empty", () => {
    const index = new LineIndex();
    const counts = Array.from({ length: 3000 }, (_, i) => 1 + (i % 3));
    for (const c of counts) index.push(c);
    for (const [i, c] of [
      [0, 4],
      [1023, 9],
      [1024, 1],
      [2999, 2],
    ]) {
      index.set(i, c);
      counts[i] = c;
    }
    index.push(5);
    counts.push(5);
    check(index, counts);
    index.clear();
    check(index, []);
    index.push(2);
    check(index, [2]);
  });
});
