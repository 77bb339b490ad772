import { describe, expect, it } from "vitest";
import { newWork, type WorkRecord } from "../work/workRecord";
import { failedIdsPath } from "./failedIds";
import { buildIdList, countListValues } from "./idList";
import { buildUrl, loggedUrl, requestHeaders } from "./requestUrl";
import { buildRow, createdAtStamp, getByPath } from "./rowBuilding";

function work(changes: Partial<WorkRecord>): WorkRecord {
  return { ...newWork("t"), ...changes };
}

function ids(changes: Partial<WorkRecord>): string[] {
  const list = buildIdList(work(changes));
  return Array.from({ length: list.length }, (_, i) => list.at(i));
}

describe("buildIdList", () => {
  it.each<[string, Partial<WorkRecord>, string[]]>([
    ["single, as typed", { variableMode: "Single", singleId: " 42 " }, [" 42 "]],
    ["single, empty", { variableMode: "Single", singleId: "" }, [""]],
    ["range 007 to 009", { variableMode: "Range", rangeStart: "007", rangeEnd: "009" }, ["7", "8", "9"]],
    ["range 0x10 to 0x12", { variableMode: "Range", rangeStart: "0x10", rangeEnd: "0x12" }, ["16", "17", "18"]],
    ["range -2 to 1", { variableMode: "Range", rangeStart: "-2", rangeEnd: "1" }, ["-2", "-1", "0", "1"]],
    ["range 12abc to 13", { variableMode: "Range", rangeStart: " 12abc", rangeEnd: "13" }, ["12", "13"]],
    ["range 5 to 3", { variableMode: "Range", rangeStart: "5", rangeEnd: "3" }, []],
    ["range with a start that is no number", { variableMode: "Range", rangeStart: "x", rangeEnd: "3" }, []],
    [
      "range beyond 2^53",
      { variableMode: "Range", rangeStart: "9007199254740992", rangeEnd: "9007199254740994" },
      ["9007199254740992", "9007199254740993", "9007199254740994"],
    ],
    [
      "list with commas and line feeds",
      { variableMode: "List", listvalues: "1001, foo,\n\nbar" },
      ["1001", "foo", "bar"],
    ],
    [
      "list keeping order, repeats and inner spaces",
      { variableMode: "List", listvalues: "b\r\na b\nb\t,\ta" },
      ["b", "a b", "b", "a"],
    ],
    ["list of only commas and line feeds", { variableMode: "List", listvalues: ",\n,,\n" }, []],
    ["another mode", { variableMode: "Other", singleId: "1" }, []],
  ])("%s", (_label, changes, expected) => {
    expect(ids(changes)).toEqual(expected);
  });

  it.each(["1001, foo,\n\nbar", "b\r\na b\nb\t,\ta", ",\n,,\n", " \u00a0\ufeff,\u2028, x\u3000y ,\r", ""])(
    "counts the IDs of the list %j as a run would take them",
    (listvalues) => {
      expect(countListValues(listvalues)).toBe(buildIdList(work({ variableMode: "List", listvalues })).length);
    },
  );

  it("counts a long range without spelling it out", () => {
    const list = buildIdList(work({ variableMode: "Range", rangeStart: "1", rangeEnd: "1e12" }));
    expect(list.length).toBe(1);
    const huge = buildIdList(work({ variableMode: "Range", rangeStart: "0", rangeEnd: "999999999999" }));
    expect(huge.length).toBe(1e12);
    expect(huge.at(123456789)).toBe("123456789");
  });
});

describe("buildUrl and loggedUrl", () => {
  const key = { addAuthKey: true, authKeyType: "QueryParam", authKey: "s3cr3t" };
  it.each<[string, Partial<WorkRecord>, string, string, string]>([
    ["first marker only", { url: "http://h/{id}/{id}" }, "7", "http://h/7/{id}", "http://h/7/{id}"],
    ["no marker", { url: "http://h/all" }, "7", "http://h/all", "http://h/all"],
    ["ID with $ patterns", { url: "http://h/{id}" }, "$&$1$$", "http://h/$&$1$$", "http://h/$&$1$$"],
    [
      "query added",
      { url: "http://h/{id}", addQuery: true, queryString: "a=1" },
      "1",
      "http://h/1?a=1",
      "http://h/1?a=1",
    ],
    ["query off", { url: "http://h/{id}", addQuery: false, queryString: "a=1" }, "1", "http://h/1", "http://h/1"],
    ["empty query", { url: "http://h/{id}", addQuery: true, queryString: "" }, "1", "http://h/1", "http://h/1"],
    [
      "URL with a query gets &",
      { url: "http://h/x?id={id}", addQuery: true, queryString: "a=1" },
      "1",
      "http://h/x?id=1&a=1",
      "http://h/x?id=1&a=1",
    ],
    ["URL with a query, no extras", { url: "http://h/x?id={id}" }, "1", "http://h/x?id=1", "http://h/x?id=1"],
    ["key parameter", { url: "http://h/{id}", ...key }, "1", "http://h/1?apikey=s3cr3t", "http://h/1?apikey=***"],
    [
      "query then key",
      { url: "http://h/{id}", addQuery: true, queryString: "a=1", ...key },
      "1",
      "http://h/1?a=1&apikey=s3cr3t",
      "http://h/1?a=1&apikey=***",
    ],
    ["empty key adds nothing", { url: "http://h/{id}", ...key, authKey: "" }, "1", "http://h/1", "http://h/1"],
    [
      "token mode adds no parameter",
      { url: "http://h/{id}", ...key, authKeyType: "Token" },
      "1",
      "http://h/1",
      "http://h/1",
    ],
    ["key switched off", { url: "http://h/{id}", ...key, addAuthKey: false }, "1", "http://h/1", "http://h/1"],
    [
      "nothing encoded",
      { url: "http://h/{id}", addQuery: true, queryString: "q=a b&c" },
      "x y",
      "http://h/x y?q=a b&c",
      "http://h/x y?q=a b&c",
    ],
  ])("%s", (_label, changes, id, url, logged) => {
    expect(buildUrl(work(changes), id)).toBe(url);
    expect(loggedUrl(work(changes), id)).toBe(logged);
  });

  it.each<[Partial<WorkRecord>, Record<string, string> | undefined]>([
    [{ addAuthKey: true, authKeyType: "Token", authKey: "k" }, { Authorization: "Bearer k" }],
    [{ addAuthKey: true, authKeyType: "Token", authKey: "" }, undefined],
    [{ addAuthKey: false, authKeyType: "Token", authKey: "k" }, undefined],
    [{ addAuthKey: true, authKeyType: "QueryParam", authKey: "k" }, undefined],
  ])("headers for %j", (changes, headers) => {
    expect(requestHeaders(work(changes))).toEqual(headers);
  });
});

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

describe("stamps and side paths", () => {
  it("created_at is UTC ISO with a space", () => {
    expect(createdAtStamp(new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 6)))).toBe("2026-01-02 03:04:05.006Z");
  });

  it.each([
    ["results.csv", "results_failed_20260102_0304.txt"],
    ["/d/R.CSV", "/d/R_failed_20260102_0304.txt"],
    ["/d/r.Csv", "/d/r_failed_20260102_0304.txt"],
    ["/d/results", "/d/results_failed_20260102_0304.txt"],
    ["/d/x.csv.bak", "/d/x.csv.bak_failed_20260102_0304.txt"],
  ])("failed IDs of %s go to %s", (csv, path) => {
    expect(failedIdsPath(csv, new Date(2026, 0, 2, 3, 4, 59))).toBe(path);
  });
});
