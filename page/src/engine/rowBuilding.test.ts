import { describe, expect, it } from "vitest";
import { buildRow, createdAtStamp, getByPath } from "./rowBuilding";

describe("getByPath", () => {
  const value = { data: { user: { name: "Ann", "a.b": 1 }, items: [{ id: 1 }], n: null, z: 0 } };
  it.each<[string, unknown]>([
    ["data.user.name", "Ann"],
    ["data.user", { name: "Ann", "a.b": 1 }],
    ["data.n", null],
    ["data.z", 0],
    ["data.items.0.id", undefined],
    ["data.user.a.b", undefined],
    ["data.missing.x", undefined],
    ["data.user.name.length", undefined],
    ["data.constructor", undefined],
    ["data.user.toString", undefined],
  ])("%s", (path, expected) => {
    expect(getByPath(value, path)).toEqual(expected);
  });

  it("finds nothing inside a list at the top", () => {
    expect(getByPath([{ a: 1 }], "0.a")).toBeUndefined();
  });
});

describe("buildRow", () => {
  it.each<[string, unknown, string[], Record<string, unknown>]>([
    ["a list of texts", { data: { tags: ["a", "b"] } }, ["data.tags"], { tags: "a | b" }],
    ["an empty list", { data: { tags: [] } }, ["data.tags"], { tags: "" }],
    [
      "objects with and without a name",
      { data: { l: [{ name: "x", id: 1 }, { id: 2, b: [1, 2] }, { name: null, id: 3 }, [1, "a"]] } },
      ["data.l"],
      { l: 'x | {"id":2,"b":[1,2]} | {"name":null,"id":3} | [1,"a"]' },
    ],
    ["mixed items", { data: { l: [1, 2.5, true, null, "t"] } }, ["data.l"], { l: "1 | 2.5 | true | null | t" }],
    ["a name that is an object", { data: { l: [{ name: { first: "A" } }] } }, ["data.l"], { l: '{"first":"A"}' }],
    [
      "other values unchanged",
      { data: { n: 3, b: false, o: { a: 1 }, z: null } },
      ["data.n", "data.b", "data.o", "data.z", "data.gone"],
      { n: 3, b: false, o: { a: 1 }, z: null, gone: undefined },
    ],
    ["a field outside data", { x: 1, data: { x: 2 } }, ["x"], { x: 1 }],
    ["a later field with the same key wins", { x: 1, data: { x: 2 } }, ["x", "data.x"], { x: 2 }],
    ["and the other way round", { x: 1, data: { x: 2 } }, ["data.x", "x"], { x: 1 }],
    ["created_at from the response", { created_at: "r" }, ["created_at"], { created_at: "r" }],
  ])("%s", (_label, response, fields, row) => {
    expect(buildRow(response, fields)).toEqual(row);
  });

  it("keeps a __proto__ field as a member", () => {
    const row = buildRow(JSON.parse('{"data":{"__proto__":"x"}}'), ["data.__proto__"]);
    expect(Object.getPrototypeOf(row)).toBe(Object.prototype);
    expect(Object.keys(row)).toEqual(["__proto__"]);
  });
});

describe("createdAtStamp", () => {
  it("created_at is UTC ISO with a space", () => {
    expect(createdAtStamp(new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 6)))).toBe("2026-01-02 03:04:05.006Z");
  });
});
