import { describe, expect, it } from "vitest";
import { labelOf, leafPaths, leafText, openAtFirst } from "./sampleTree";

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

describe("openAtFirst", () => {
  const rowsShown = (sample: Record<string, unknown>, open: ReadonlySet<string>) => {
    let rows = Object.keys(sample).length;
    for (const path of open) {
      const node = path.split(".").reduce<unknown>((v, k) => (v as Record<string, unknown>)[k], sample);
      rows += Object.keys(node as object).length;
    }
    return rows;
  };

  it("opens every object of an ordinary sample", () => {
    const sample = { data: { id: 1, user: { name: "a", address: { city: "b" } } }, meta: { page: 1 } };
    expect([...openAtFirst(sample)]).toEqual(["data", "meta", "data.user", "data.user.address"]);
  });

  it("opens a deep sample's first levels only", () => {
    let deep: Record<string, unknown> = { end: 1 };
    for (let i = 10_000; i > 0; i--) deep = { [`n${i}`]: deep };
    const open = openAtFirst(deep);
    expect(open.size).toBeGreaterThan(5);
    expect(open.size).toBeLessThan(50);
  });

  it("opens a wide sample's objects level by level while the rows stay bounded", () => {
    const wide: Record<string, unknown> = {};
    for (let i = 0; i < 1000; i++) wide[`k${i}`] = { a: 1, b: 2, c: { d: 3, e: 4 } };
    const open = openAtFirst(wide);
    expect(open.has("k0")).toBe(true);
    expect(open.has("k999")).toBe(false);
    expect(open.has("k0.c")).toBe(false);
    expect(rowsShown(wide, open)).toBeLessThan(2000);
  });

  it("opens members on a wide object's first page only, as the tree draws those", () => {
    const wide: Record<string, unknown> = {};
    for (let i = 0; i < 2000; i++) wide[`k${i}`] = { a: i };
    const open = openAtFirst(wide);
    expect(open.has("k0")).toBe(true);
    expect([...open].some((path) => Number(path.slice(1)) >= 500)).toBe(false);
  });
});
