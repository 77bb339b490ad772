import { describe, expect, it } from "vitest";
import { CHUNK, TextGroups } from "./textGroups";

const group = (i: number) => [`a${i}`, "", `c${i}`.repeat(i % 3)];
const groups = (from: number, to: number) => Array.from({ length: to - from }, (_, k) => group(from + k));
const all = (list: TextGroups) => Array.from({ length: list.length }, (_, i) => list.group(i));

describe("text groups", () => {
  it.each([
    ["nothing", 0],
    ["one group", 1],
    ["one short of a chunk", CHUNK - 1],
    ["a chunk", CHUNK],
    ["one past a chunk", CHUNK + 1],
    ["several chunks and a part", 3 * CHUNK + 17],
  ])("give back every text of %s, stored at once or one group at a time", (_label, n) => {
    expect(all(TextGroups.of(groups(0, n)))).toEqual(groups(0, n));
    let list = TextGroups.empty();
    for (let i = 0; i < n; i++) list = list.append([group(i)]);
    expect(all(list)).toEqual(groups(0, n));
  });

  it.each([
    ["empty texts and empty groups", [[], [""], ["", ""], []]],
    ["texts beyond one byte a character", [["Zoë", "名前", "😀x"], ["\u0000", "\ud800"], ["a\nb"]]],
    ["a long text", [["x".repeat(100_000)], ["y"]]],
  ])("keep %s as they were", (_label, given) => {
    const many = Array.from({ length: CHUNK + 2 }, (_, i) => given[i % given.length]);
    const list = TextGroups.of(many);
    expect(all(list)).toEqual(many);
    expect(list.size(CHUNK + 1)).toBe(many[CHUNK + 1].length);
  });

  it("read nothing beyond a group, and refuse a group beyond the list", () => {
    const list = TextGroups.of([["a", "b"], ["c"]]);
    expect([list.text(0, 2), list.text(1, 1), list.text(1, -1)]).toEqual([undefined, undefined, undefined]);
    expect(() => list.text(2, 0)).toThrow(RangeError);
    expect(() => list.text(-1, 0)).toThrow(RangeError);
    expect(() => TextGroups.empty().size(0)).toThrow(RangeError);
  });

  it("leave a list as it was when later lists are made from it, across a chunk's end", () => {
    const first = TextGroups.of(groups(0, CHUNK - 2));
    const second = first.append(groups(CHUNK - 2, CHUNK + 5));
    // Appending to a list that another list already extends must not change that other list.
    const fork = first.append([["fork"]]);
    const third = second.append(groups(CHUNK + 5, CHUNK + 9));
    expect(all(first)).toEqual(groups(0, CHUNK - 2));
    expect(all(second)).toEqual(groups(0, CHUNK + 5));
    expect(all(third)).toEqual(groups(0, CHUNK + 9));
    expect(all(fork)).toEqual([...groups(0, CHUNK - 2), ["fork"]]);
  });

  it("tell whether a list begins with another as stored", () => {
    const first = TextGroups.of(groups(0, 3));
    const second = first.append(groups(3, 5));
    const fork = first.append(groups(3, 5));
    expect([second.extends(first), first.extends(first), first.extends(second)]).toEqual([true, true, false]);
    // Equal texts stored apart are another list; so is a second list appended to the same one, stored apart.
    const apart = [fork.extends(first), fork.extends(second), TextGroups.of(groups(0, 3)).extends(first)];
    expect(apart).toEqual([false, false, false]);
    expect(first.extends(TextGroups.empty())).toBe(true);
  });
});
