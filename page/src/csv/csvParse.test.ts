import { describe, expect, it } from "vitest";
import { TableRows } from "../work/tableRows";
import { rowObjects } from "../work/tableTestKit";
import { parseCsv, prepareCsvText, uniqueHeaderNames } from "./csvParse";

const DELIM = "Unable to auto-detect delimiting character; defaulted to ','";

function parse(text: string) {
  return parseCsv(prepareCsvText(text));
}

describe("parseCsv: files that load", () => {
  it.each([
    ["commas", '"a","b"\n"1","2"\n', ["a", "b"], [{ a: "1", b: "2" }]],
    ["semicolons", "a;b\n1;2\n", ["a", "b"], [{ a: "1", b: "2" }]],
    ["tabs", "a\tb\n1\t2", ["a", "b"], [{ a: "1", b: "2" }]],
    ["pipes", "a|b\n1|2\n", ["a", "b"], [{ a: "1", b: "2" }]],
    ["unit separators", "a\x1fb\n1\x1f2\n", ["a", "b"], [{ a: "1", b: "2" }]],
    ["only a header line", '"id","name"\n', ["id", "name"], []],
    [
      "empty lines between records",
      "a,b\n\n1,2\n\n\n3,4\n",
      ["a", "b"],
      [
        { a: "1", b: "2" },
        { a: "3", b: "4" },
      ],
    ],
    ["a line of two quotes", 'a,b\n""\n1,2\n', ["a", "b"], [{ a: "1", b: "2" }]],
    ["an empty first line", "\na,b\n1,2\n", ["a", "b"], [{ a: "1", b: "2" }]],
    ["values kept as text", "a,b\n007,true\n", ["a", "b"], [{ a: "007", b: "true" }]],
    ["names not trimmed", " a ,b\n1,2\n", [" a ", "b"], [{ " a ": "1", b: "2" }]],
    ["quoted delimiters and line feeds", 'a,b\n"x,y","1\n2"\n', ["a", "b"], [{ a: "x,y", b: "1\n2" }]],
    ["doubled quotes", 'a,b\n"say ""hi""",2\n', ["a", "b"], [{ a: 'say "hi"', b: "2" }]],
    ["spaces after a closing quote", '"a" ,"b"  \n"1","2"\n', ["a", "b"], [{ a: "1", b: "2" }]],
    ["spaces after the last closing quote, with no line feed", '"a","b"\n"1","2"  ', ["a", "b"], [{ a: "1", b: "2" }]],
    // A tab after a closing quote is no space: with commas the quote is
    // malformed, so the tab is the delimiter that splits evenly.
    ["a tab after a closing quote", '"id"\t,"name"\n"1"\t,"2"\n', ["id", ',"name"'], [{ id: "1", ',"name"': ',"2"' }]],
    ["a quote inside an unquoted field", 'a,b\nx"y,2\n', ["a", "b"], [{ a: 'x"y', b: "2" }]],
    ["duplicate names", "x,x,b\n1,2,3\n", ["x", "x_1", "b"], [{ x: "1", x_1: "2", b: "3" }]],
    [
      "a second byte-order mark kept in the first name",
      "\ufeff\ufeffa,b\n1,2\n",
      ["\ufeffa", "b"],
      [{ "\ufeffa": "1", b: "2" }],
    ],
    ["__proto__ as a name", "__proto__,b\n1,2\n", ["__proto__", "b"], [JSON.parse('{"__proto__":"1","b":"2"}')]],
  ])("%s", (_label, text, names, rows) => {
    const result = parse(text);
    expect(
      result.ok && { names: result.names, rows: rowObjects(TableRows.fromRecords(result.names, result.records)) },
    ).toEqual({ names, rows });
  });

  it("loads a file with a byte-order mark and CR LF line ends like the plain file", () => {
    const plain = '"a","b"\n"1","2"\n"3","4"\n';
    expect(parse("\ufeff" + plain.replace(/\n/g, "\r\n"))).toEqual(parse(plain));
    expect(parse(plain.replace(/\n/g, "\r"))).toEqual(parse(plain));
  });

  it("keeps a tie in variation with the earlier candidate unless the later splits into more fields", () => {
    // Commas: 3 fields each row; semicolons: 2 fields each row. Both vary by 0.
    expect(parse("a,b;c,d\n1,2;3,4\n")).toMatchObject({ names: ["a", "b;c", "d"] });
    // Commas vary (3 then 2), semicolons split evenly but into fewer fields:
    // a candidate must beat the best average, so commas stay, and then the
    // field count refuses the file.
    expect(parse("a,b,c;d\n1,2;3\n")).toEqual({
      ok: false,
      error: "Too few fields: expected 3 fields but parsed 2",
    });
  });
});

describe("parseCsv: files that are refused", () => {
  it.each([
    ["a single column", '"id"\n"1"\n"2"\n', DELIM],
    ["only empty records", '""\n\n', DELIM],
    ["a line of spaces among the first ten records", '"a","b"\n"1","2"\n   \n"3","4"\n', DELIM],
    [
      "a line of spaces after the first ten records",
      '"a","b"\n' + '"1","2"\n'.repeat(12) + "   \n" + '"3","4"\n',
      "Too few fields: expected 2 fields but parsed 1",
    ],
    ["too many fields", "a,b\n1,2,3\n", "Too many fields: expected 2 fields but parsed 3"],
    ["too few fields", "a,b,c\n1,2,3\n1,2\n", "Too few fields: expected 3 fields but parsed 2"],
    ["an unterminated quote", 'a,b\n1,"2\n3,4\n', "Quoted field unterminated"],
    ["text after a closing quote", 'a,b\n"1"x,2\n', "Trailing quote on quoted field is malformed"],
    [
      "a no-break space after a closing quote",
      '"id"\u00a0,"name"\n"1","2"\n',
      "Trailing quote on quoted field is malformed",
    ],
    [
      "a tab after a closing quote, tab not splitting evenly",
      'a,b\n"1"\t,"2"\n',
      "Trailing quote on quoted field is malformed",
    ],
    [
      "a line separator after a closing quote at the end",
      '"a","b"\n"1","2"\u2028',
      "Trailing quote on quoted field is malformed",
    ],
    ["a quoting error before a delimiter error", '"a"x\n"1"\n', "Trailing quote on quoted field is malformed"],
    ["short lines lowering the average to 1.99 or less", '"a","b","c"\n"1"\n"2"\n"3"\n"4"\n"5"\n', DELIM],
  ])("%s", (_label, text, error) => {
    expect(parse(text)).toEqual({ ok: false, error });
  });

  it("looks only at the first ten records to choose the delimiter", () => {
    const lines = Array.from({ length: 10 }, (_, i) => `"${i}"`);
    expect(parse([...lines, '"a","b"'].join("\n"))).toEqual({ ok: false, error: DELIM });
  });
});

describe("uniqueHeaderNames", () => {
  it.each([
    [
      ["x", "x", "x"],
      ["x", "x_1", "x_2"],
    ],
    [
      ["a", "a", "a_1"],
      ["a", "a_2", "a_1"],
    ],
    [
      ["a", "a", "a_1", "a"],
      ["a", "a_2", "a_1", "a_3"],
    ],
    [
      ["", ""],
      ["", "_1"],
    ],
  ])("%j → %j", (header, names) => {
    expect(uniqueHeaderNames(header)).toEqual(names);
  });
});
