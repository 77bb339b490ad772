import { describe, expect, it } from "vitest";
import { labelOf, leafPaths, leafText } from "./sampleTree";

describe("sample tree", () => {
  it.each([
    ["a data object", { data: { id: 1, user: { name: "a" } }, ok: true }, ["data.id", "data.user.name", "ok"]],
    ["no data object", { id: 1, tags: ["a"] }, ["id", "tags"]],
    ["an empty object adds nothing", { a: {}, b: null }, ["b"]],
    ["no sample", null, []],
    ["a false sample", 0, []],
    ["a top-level list", [1, 2], []],
    ["a top-level text", "abc", []],
  ])("leaf paths of %s", (_label, sample, paths) => {
    expect(leafPaths(sample)).toEqual(paths);
  });

  it.each([
    ["text", "a b", "a b"],
    ["number", 1.5e21, "1.5e+21"],
    ["zero", 0, "0"],
    ["false", false, "false"],
    ["null", null, "null"],
    ["list", [1, null, { a: 1 }, [2, 3]], "1,,[object Object],2,3"],
  ])("leaf text of a %s", (_label, value, text) => {
    expect(leafText(value)).toBe(text);
  });

  it.each([
    ["data.user.name", "name"],
    ["id", "id"],
    ["a.b.c.d", "d"],
  ])("label of %s is %s", (path, label) => {
    expect(labelOf(path)).toBe(label);
  });
});
