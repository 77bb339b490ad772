import { describe, expect, it } from "vitest";
import { parseJson } from "../json/parseJson";
import { TableRows } from "./tableRows";
import { rowObjects } from "./tableTestKit";

describe("table rows", () => {
  it("hold each cell as the text the table shows", () => {
    const deep = JSON.parse(`${'{"a":'.repeat(100_000)}1${"}".repeat(100_000)}`) as unknown;
    const table = TableRows.of([
      { n: 0, f: false, z: null, u: undefined, o: { a: [1] }, s: "Zoë 名前", big: parseJson("12345678901234567890") },
      { n: 1, deep },
    ]);
    expect(rowObjects(table)).toEqual([
      { n: "0", f: "false", z: "", u: "", o: '{"a":[1]}', s: "Zoë 名前", big: "12345678901234567890" },
      { n: "1", f: "", z: "", u: "", o: "", s: "", big: "", deep: "(a value nested too deeply to show)" },
    ]);
  });

  it.each([
    ["a column the rows lack", 0, "missing", ""],
    ["a name every object inherits", 0, "constructor", ""],
    ["a column added by a later row", 0, "created_at", ""],
    ["a column its row added", 1, "created_at", "t"],
    ["a column a later row lacks", 1, "name", ""],
    ["__proto__", 1, "__proto__", "p"],
  ])("read %s as the table shows it", (_label, row, name, text) => {
    const table = TableRows.of([{ id: 1, name: "a" }]).append([
      JSON.parse('{"id":2,"created_at":"t","__proto__":"p"}'),
    ]);
    expect(table.cell(row, name)).toBe(text);
  });

  it("keep a table as it was when rows, even with new columns, are appended to it", () => {
    const before = TableRows.fromRecords(["id"], [["1"], ["2"]]);
    const after = before.append([{ id: 3, extra: "e" }]);
    expect(rowObjects(before)).toEqual([{ id: "1" }, { id: "2" }]);
    expect(rowObjects(after)).toEqual([{ id: "1" }, { id: "2" }, { id: "3", extra: "e" }]);
    expect(before.length).toBe(2);
  });

  it("start each empty table with columns of its own", () => {
    TableRows.empty().append([{ a: 1 }]);
    const other = TableRows.empty().append([{ b: 2 }]);
    expect(rowObjects(other)).toEqual([{ b: "2" }]);
  });
});
