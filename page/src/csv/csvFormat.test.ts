import { describe, expect, it } from "vitest";
import { cellText } from "../work/cellText";
import { columnName, csvCell, csvHeaderLine, csvRowLine, fieldPathOfColumn } from "./csvFormat";

describe("column names and field paths", () => {
  it.each([
    ["data.user.name", "user.name"],
    ["data.data.x", "data.x"],
    ["created_at", "created_at"],
    ["x", "x"],
    ["mydata.x", "mydata.x"],
  ])("field %s is column %s", (field, name) => {
    expect(columnName(field)).toBe(name);
  });

  it.each([
    ["id", "data.id"],
    ["data.x", "data.x"],
    ["created_at", "created_at"],
    ["user.name", "data.user.name"],
    ["", "data."],
  ])("column %s reads back as field %s", (name, field) => {
    expect(fieldPathOfColumn(name)).toBe(field);
  });
});

describe("csvHeaderLine", () => {
  it("quotes the column names, commas between, a line feed at the end", () => {
    expect(csvHeaderLine(["data.id", "data.user.name", "created_at"])).toBe('"id","user.name","created_at"\n');
  });

  it("doubles a double quote inside a name", () => {
    expect(csvHeaderLine(['data.a"b'])).toBe('"a""b"\n');
  });
});

describe("csvCell", () => {
  it.each([
    ["text", "text", '"text"'],
    ["a line break", "a\nb", '"a b"'],
    ["a CR LF", "a\r\nb", '"a b"'],
    ["a carriage return", "a\rb", '"ab"'],
    ["a double quote", 'say "hi"', "\"say 'hi'\""],
    ["null", null, '""'],
    ["a missing value", undefined, '""'],
    ["a number", 3, '"3"'],
    ["a fraction", 0.5, '"0.5"'],
    ["true", true, '"true"'],
    ["false", false, '"false"'],
    ["an object", { a: 1, b: "x" }, "\"{'a':1,'b':'x'}\""],
  ])("%s", (_label, value, cell) => {
    expect(csvCell(value)).toBe(cell);
  });

  it("shows an object as compact JSON in the table", () => {
    expect(cellText({ a: [1, 2] })).toBe('{"a":[1,2]}');
  });
});

describe("csvRowLine", () => {
  it("gives one cell per field, by column name, missing members empty", () => {
    const row = { id: 1, "user.name": "Ann", created_at: "2026-01-02 03:04:05.006Z" };
    expect(csvRowLine(row, ["data.id", "data.user.name", "data.gone", "created_at"])).toBe(
      '"1","Ann","","2026-01-02 03:04:05.006Z"\n',
    );
  });

  it("leaves a cell empty for a column named like an inherited member", () => {
    expect(csvRowLine({ id: 1 }, ["toString", "data.constructor", "__proto__", "data.id"])).toBe('"","","","1"\n');
  });
});
