import { describe, expect, it } from "vitest";
import { cellText } from "../work/cellText";
import { ExactNumber } from "./exactNumber";
import { jsonText } from "./jsonText";
import { longNumbers } from "./longNumbers";
import { placeExactNumbers } from "./numberPaths";
import { parseJson } from "./parseJson";

/** The value with each exact number as its text. */
const asText = (value: unknown): unknown =>
  value instanceof ExactNumber
    ? value.text
    : Array.isArray(value)
      ? value.map(asText)
      : typeof value === "object" && value !== null
        ? Object.fromEntries(Object.entries(value).map(([k, v]) => [k, asText(v)]))
        : value;

describe("parseJson", () => {
  it.each<[string, string]>([
    ["12345678901234567890", "12345678901234567890"],
    ["-9007199254740993", "-9007199254740993"],
    ["9007199254740992", "9007199254740992"],
    ["1000000000000000000000", "1000000000000000000000"],
    ["0.12345678901234567890123", "0.12345678901234567890123"],
    ["1234567.1234567890123", "1234567.1234567890123"],
    ["1e400", "1e400"],
    ["1e-400", "1e-400"],
    ["1.0000000000000000001", "1.0000000000000000001"],
    // Past the largest double with an exponent of 294, the smallest that can do it.
    ["999999999999999e294", "999999999999999e294"],
    ["-999999999999999E+00294", "-999999999999999E+00294"],
    // Numbers a double keeps are written as today.
    ["1.5", "1.5"],
    ["1.50", "1.5"],
    ["1e21", "1e+21"],
    ["1E300", "1e+300"],
    ["0.1", "0.1"],
    ["-0", "0"],
    ["123456789012345", "123456789012345"],
    ["0.30000000000000004", "0.30000000000000004"],
    ["100000000000000000000", "100000000000000000000"],
    ["1e293", "1e+293"],
    ["1.5e-05", "0.000015"],
    ["-2.5E+07", "-25000000"],
  ])("%s is written %s", (source, written) => {
    expect(cellText(parseJson(source))).toBe(written);
    expect(cellText(parseJson(`{"a":[${source}]}`))).toBe(`{"a":[${written}]}`);
  });

  it("keeps only changed numbers as exact ones and reads everything else as JSON.parse does", () => {
    const text = '{"id":12345678901234567890,"n":2,"s":"12345678901234567890","__proto__":{"x":1},"d":1,"d":2}';
    const value = parseJson(text) as Record<string, unknown>;
    expect(value.id).toEqual(new ExactNumber("12345678901234567890"));
    const { id: _id, ...rest } = value;
    const { id: _plainId, ...plainRest } = JSON.parse(text) as Record<string, unknown>;
    expect(rest).toEqual(plainRest);
    expect(Object.getPrototypeOf(value)).toBe(Object.prototype);
    expect(jsonText(value)).toBe(
      '{"id":12345678901234567890,"n":2,"s":"12345678901234567890","__proto__":{"x":1},"d":2}',
    );
  });

  it.each<[string, unknown]>([
    [
      '{"s":"x,12345678901234567890","n":12345678901234567890}',
      { s: "x,12345678901234567890", n: "12345678901234567890" },
    ],
    ['{"s":"[ 12345678901234567890]"}', { s: "[ 12345678901234567890]" }],
    ['{"m":"\uE000 0","n":[1, 12345678901234567890]}', { m: "\uE000 0", n: [1, "12345678901234567890"] }],
    ['{"m":"\\uE0000","n":12345678901234567890}', { m: "\uE0000", n: "12345678901234567890" }],
    [
      '{"d":12345678901234567890,"d":1,"e":{"__proto__":12345678901234567890}}',
      { d: 1, e: JSON.parse('{"__proto__":"12345678901234567890"}') },
    ],
    [
      '{"1":{"b":1.00000000000000001},"a":[[9007199254740993]]}',
      { 1: { b: "1.00000000000000001" }, a: [["9007199254740993"]] },
    ],
    [
      '{"s":"a\\",12345678901234567890,\\"b","n":-12345678901234567890}',
      { s: 'a",12345678901234567890,"b', n: "-12345678901234567890" },
    ],
    [
      '{"s":"x:12345678901234567890}","t":"1e400 and 1234567890123456.7.8"}',
      { s: "x:12345678901234567890}", t: "1e400 and 1234567890123456.7.8" },
    ],
    [
      '{"s":"ID-12345678901234567890","e":[1e+308,-2.5E-400,1E400]}',
      { s: "ID-12345678901234567890", e: [1e308, "-2.5E-400", "1E400"] },
    ],
    [
      '{"x":[ -0.123456789012345678901234567890 ,\n\t9007199254740993\r\n]}',
      { x: ["-0.123456789012345678901234567890", "9007199254740993"] },
    ],
    [
      '{"a":{"b":[{"c":[[12345678901234567891]]}]},"d":12345678901234567892,"e":[12345678901234567893]}',
      { a: { b: [{ c: [["12345678901234567891"]] }] }, d: "12345678901234567892", e: ["12345678901234567893"] },
    ],
    ['{"n":12345678901234567890,"m":12345678901234567890}', { n: "12345678901234567890", m: "12345678901234567890" }],
    // Integers of 17 significant digits or fewer that a double keeps stay numbers.
    [
      '{"a":12345678901234568,"b":-1234567890123456800,"c":123456789012345680000,"d":123456789012345678}',
      { a: 12345678901234568, b: -1234567890123456800, c: 123456789012345680000, d: "123456789012345678" },
    ],
    // A repeated key: JSON.parse keeps the last value, which may be a number of the same value.
    ['{"id":12345678901234567890,"id":12345678901234567000}', { id: 12345678901234567000 }],
    ['{"a":{"x":1.00000000000000001},"a":{"x":1}}', { a: { x: 1 } }],
    ['{"a":[{"x":1e-400}],"a":[{"x":0}]}', { a: [{ x: 0 }] }],
    ['{"a":{"x":12345678901234567890},"a":{"x":12345678901234567891}}', { a: { x: "12345678901234567891" } }],
    ['{"a":{"x":12345678901234567890},"a":{"y":2}}', { a: { y: 2 } }],
    ['{"id":1,"id":12345678901234567890,"b":{"id":2}}', { id: "12345678901234567890", b: { id: 2 } }],
    // The double of the first writes 1e+20: the one kept in its place is not among the long numbers.
    ['{"a":{"x":100000000000000000001},"a":{"x":1e20}}', { a: { x: 1e20 } }],
    ['{"a":{"x":-100000000000000000001,"y":1},"a":{"y":2,"x":-1E+20}}', { a: { y: 2, x: -1e20 } }],
    ['{"a":{"x":9830571166066562002},"a":{"x":983057116606656e4}}', { a: { x: 983057116606656e4 } }],
    // Keys and texts the walk must read as JSON does.
    [
      '{"a\\"b":12345678901234567890,"\\u0041":[12345678901234567891],"c\\\\":{"d\\/e":1e400}}',
      { 'a"b': "12345678901234567890", A: ["12345678901234567891"], "c\\": { "d/e": "1e400" } },
    ],
    ['{"s":"x\\\\","n":12345678901234567890}', { s: "x\\", n: "12345678901234567890" }],
    ['{"a,b:{[":{"c]}\\"":12345678901234567890}}', { "a,b:{[": { 'c]}"': "12345678901234567890" } }],
    ['{"b":1,"2":{"x":12345678901234567890},"1":3}', { b: 1, 2: { x: "12345678901234567890" }, 1: 3 }],
    ['{"__proto__":{"id":12345678901234567890}}', JSON.parse('{"__proto__":{"id":"12345678901234567890"}}')],
    // Lists, empty ones and texts among them.
    ["[12345678901234567890,[1,[2,12345678901234567891]]]", ["12345678901234567890", [1, [2, "12345678901234567891"]]]],
    ['[{},"x",[],12345678901234567890]', [{}, "x", [], "12345678901234567890"]],
    [
      '{"e":{},"f":[],"g":[{}],"n":[[],[12345678901234567890]],"m":"z"}',
      { e: {}, f: [], g: [{}], n: [[], ["12345678901234567890"]], m: "z" },
    ],
    [
      ' \n{ "a" :\t12345678901234567890 ,\r\n"b" : [ 12345678901234567891 ] ,"c":true} \n',
      { a: "12345678901234567890", b: ["12345678901234567891"], c: true },
    ],
  ])("finds the numbers themselves in %s", (text, shown) => {
    const value = parseJson(text);
    expect(asText(value)).toEqual(shown);
    expect(Object.getPrototypeOf(value)).toBe(Array.isArray(value) ? Array.prototype : Object.prototype);
  });

  // The walk beside JSON.parse's value must find each changed number itself
  // (a wrong turn only sends the text to the slower reader, which the table
  // above cannot tell), and give up where a repeated key hides one.
  it.each<[string, boolean]>([
    ['{"a\\"b":12345678901234567890,"\\u0041":[12345678901234567891],"c\\\\":{"d\\/e":1e400}}', true],
    ['{"s":"x\\\\","t":"[1, 12345678901234567892]","n":12345678901234567890}', true],
    ['[{},"x",[],12345678901234567890]', true],
    ['{"e":{},"f":[],"g":[{}],"n":[[],[12345678901234567890]],"m":"z"}', true],
    ['{"b":1,"2":{"x":12345678901234567890},"1":3,"__proto__":{"id":-12345678901234567890}}', true],
    [' \n{ "a" :\t12345678901234567890 ,\r\n"b" : [ 12345678901234567891 ] } \n', true],
    ['{"a":{"x":12345678901234567890},"a":{"x":12345678901234567891}}', false],
    ['{"a":{"x":1.00000000000000001,"y":1},"a":{"x":1}}', false],
  ])("the walk alone reads %s: %s", (text, walks) => {
    const value: unknown = JSON.parse(text);
    const changed = longNumbers(text).filter((run) => run.changed);
    expect(placeExactNumbers(text, value, changed, true)).toBe(walks);
    if (walks) expect(value).toEqual(parseJson(text));
  });

  it("reads texts that begin alike, one after another, each by its own numbers", () => {
    const read = (text: string) => asText(parseJson(text));
    const inText = '{"s":"[ 12345678901234567890]","n":';
    expect(read(`${inText}12345678901234567891,"m":1}`)).toEqual({
      s: "[ 12345678901234567890]",
      n: "12345678901234567891",
      m: 1,
    });
    expect(read(`${inText}12345678901234567892}`)).toEqual({ s: "[ 12345678901234567890]", n: "12345678901234567892" });
    expect(read('{"a":{"id":12345678901234567890,"b":1}}')).toEqual({ a: { id: "12345678901234567890", b: 1 } });
    expect(read('{"a":{"id":12345678901234567891},"a":{"id":2}}')).toEqual({ a: { id: 2 } });
    expect(read('{"a":{"id":12345678901234567892},"a":[12345678901234567000]}')).toEqual({ a: [12345678901234567000] });
    expect(read('{"a":{"id":12345678901234567893}}')).toEqual({ a: { id: "12345678901234567893" } });
  });

  // After a text with one long number, the next that begins as it did up to
  // that number takes a short road: each of these must still read as alone.
  it.each<[string, unknown]>([
    ['{"a":{"id":12345678901234567891,"b":"x"}}', { a: { id: "12345678901234567891", b: "x" } }],
    ['{"a":{"id":-12345678901234567892}}', { a: { id: "-12345678901234567892" } }],
    [
      '{"a":{"id":12345678901234567893,"s":"12345678901234567890"}}',
      { a: { id: "12345678901234567893", s: "12345678901234567890" } },
    ],
    ['{"a":{"id":100000000000000000001},"a":{"id":1e20}}', { a: { id: 1e20 } }],
    ['{"a":{"id":12345678901234567894},"a":{"id":12345678901234567000}}', { a: { id: 12345678901234567000 } }],
    ['{"a":{"id":12345678901234567895},"a":{"id":2}}', { a: { id: 2 } }],
    ['{"a":{"id":12345678901234563895},"a":{"id":2}}', { a: { id: 2 } }],
    ['{"a":{"id":12345678901234563896},"a":{"id":1.2345678901235e19}}', { a: { id: 1.2345678901235e19 } }],
    ['{"a":{"id":12345678901234563897},"a":null}', { a: null }],
    ['{"a":{"id":12345678901234567896},"a":[1]}', { a: [1] }],
    ['{"a":{"id":9007199254740993}}', { a: { id: "9007199254740993" } }],
    ['{"a":{"id":12345678901234567897.5}}', { a: { id: "12345678901234567897.5" } }],
    ['{"a":{"id":12345678901234567898,"e":1e400}}', { a: { id: "12345678901234567898", e: "1e400" } }],
    [
      '{"a":{"id":12345678901234567899,"c":[12345678901234567890]}}',
      { a: { id: "12345678901234567899", c: ["12345678901234567890"] } },
    ],
    ['{"a":{"id":1,"e":-1E-400}}', { a: { id: 1, e: "-1E-400" } }],
    // Its double writes fewer than 16 digits: a shorter number could give it too.
    ['{"a":{"id":1234567890123460001}}', { a: { id: "1234567890123460001" } }],
    ['{"a":{"id":1234567890123460002},"a":{"id":123456789012346e4}}', { a: { id: 1234567890123460000 } }],
    ['{"a":{"id":1234567890123400001},"a":{"id":1234567.8901234e12}}', { a: { id: 1234567890123400000 } }],
    ['{"a":{"id":1234567890123400002},"a":{"id":1.2345678901234e18}}', { a: { id: 1234567890123400000 } }],
    ['{"a":{"id":1234567890123460004},"s":"1234567"}', { a: { id: "1234567890123460004" }, s: "1234567" }],
    // The text before the number may differ, and the number may stand elsewhere.
    [
      '{"x":"other, longer text","a":{"id":12345678901234567891}}',
      { x: "other, longer text", a: { id: "12345678901234567891" } },
    ],
    ['{"a":{"b":[1,2],"id":12345678901234567892}}', { a: { b: [1, 2], id: "12345678901234567892" } }],
    ['{"a":{"id":5},"b":{"id":12345678901234567893}}', { a: { id: 5 }, b: { id: "12345678901234567893" } }],
    [
      '{"b":12345678901234567894,"a":{"id":12345678901234567000}}',
      { b: "12345678901234567894", a: { id: 12345678901234567000 } },
    ],
    [
      '{"a":{"id":1.234567890123456e19},"b":12345678901234567895}',
      { a: { id: 1.234567890123456e19 }, b: "12345678901234567895" },
    ],
    ['{"a":{"id":"12345678901234567890"}}', { a: { id: "12345678901234567890" } }],
    ['{"a":{"id":12345678901234567890e0}}', { a: { id: "12345678901234567890e0" } }],
  ])("after a text with one long number, reads %s as alone", (text, shown) => {
    parseJson('{"a":{"id":12345678901234567890,"b":1}}');
    expect(asText(parseJson(text))).toEqual(shown);
  });

  it.each<[string, unknown]>([
    [
      '{"x":"longer","a":{"id":22345678901234567890},"b":[32345678901234567891]}',
      { x: "longer", a: { id: "22345678901234567890" }, b: ["32345678901234567891"] },
    ],
    [
      '{"b":[32345678901234567892],"a":{"id":22345678901234567893}}',
      { b: ["32345678901234567892"], a: { id: "22345678901234567893" } },
    ],
    [
      '{"a":{"id":12345678901234567890},"b":[12345678901234567891]}',
      { a: { id: "12345678901234567890" }, b: ["12345678901234567891"] },
    ],
    [
      '{"a":{"id":42345678901234567890},"b":[52345678901234567891],"a":{"id":52345678901234567891}}',
      { a: { id: "52345678901234567891" }, b: ["52345678901234567891"] },
    ],
    [
      '{"a":{"id":62345678901234567890},"b":[72345678901234567891],"c":12345678901234567892}',
      { a: { id: "62345678901234567890" }, b: ["72345678901234567891"], c: "12345678901234567892" },
    ],
    ['{"a":{"id":2},"b":[72345678901234567891]}', { a: { id: 2 }, b: ["72345678901234567891"] }],
  ])("after a text with two long numbers, reads %s as alone", (text, shown) => {
    parseJson('{"a":{"id":12345678901234567890},"b":[12345678901234567891]}');
    expect(asText(parseJson(text))).toEqual(shown);
  });

  it.each([
    "not json",
    '{"id":12345678901234567890,}',
    "[1e400",
    "",
    "[1234567890123456.7.8]",
    '{"a":1,12345678901234567890:2}',
    "[00123456789012345678]",
    "\u00a012345678901234567890",
    "12345678901234567890 1",
  ])("throws the built-in reader's error for %j", (text) => {
    let expected: unknown;
    try {
      JSON.parse(text);
    } catch (error) {
      expected = error;
    }
    expect(() => parseJson(text)).toThrow(String(expected).replace(/^SyntaxError: /, ""));
  });

  it("finds an exact number nested thousands of levels deep", () => {
    const depth = 5000;
    const text = `${'{"a":['.repeat(depth)}12345678901234567890${"]}".repeat(depth)}`;
    let value = parseJson(text);
    for (let i = 0; i < depth; i++) value = (value as { a: unknown[] }).a[0];
    expect(value).toEqual(new ExactNumber("12345678901234567890"));
  });

  it("writes a value nested thousands of levels deep, its exact numbers with their digits", () => {
    let deep: unknown = new ExactNumber("12345678901234567890");
    for (let i = 0; i < 3000; i++) deep = { a: deep };
    const text = jsonText(deep);
    expect(text.startsWith('{"a":{"a":')).toBe(true);
    expect(text).toContain("12345678901234567890");
  });
});
