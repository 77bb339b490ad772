import { describe, expect, it } from "vitest";
import { fullConfigForm, isValidConfig, mergeConfig, parseConfigText, savedConfigForm } from "./configFile";
import { newWork } from "./workRecord";

const ID = "11111111-2222-4333-8444-555555555555";

const everyKey = {
  id: "x",
  name: "n",
  url: "u",
  variableMode: "Range",
  singleId: "1",
  rangeStart: "1",
  rangeEnd: "2",
  listvalues: "",
  concurrency: "3",
  delay: "0",
  addAuthKey: true,
  authKeyType: "Token",
  authKey: "k",
  addQuery: false,
  queryString: "q=1",
  csvPath: "/a.csv",
  configPath: "/a.config.json",
  sampleData: { any: [1, 2] },
  selectedFields: ["data.a"],
  logs: [{ time: "10:00:00", message: "m", type: "info" }],
};

describe("isValidConfig", () => {
  it.each([
    ["an empty object", {}, true],
    ["every allowed key", everyKey, true],
    ["an unknown key beside every allowed key", { ...everyKey, extra: 1 }, false],
    ["a list", [], false],
    ["null", null, false],
    ["a text", "x", false],
    ["a number", 3, false],
    ["selectedFields as a text", { selectedFields: "data.a" }, false],
    ["selectedFields holding a number", { selectedFields: ["a", 1] }, false],
    ["url as a number", { url: 5 }, false],
    ["addQuery as a text", { addQuery: "true" }, false],
    ["a log entry without time", { logs: [{ message: "m", type: "info" }] }, false],
    ["a log entry that is a text", { logs: ["m"] }, false],
    ["id of any type", { id: 42 }, true],
    ["sampleData of any type", { sampleData: "text" }, true],
    ["a variableMode outside its values", { variableMode: "Other" }, true],
    ["an inherited name as key", { constructor: "x" }, false],
    ["__proto__ as a key", JSON.parse('{"__proto__": {}}'), false],
  ])("%s → %s", (_label, value, valid) => {
    expect(isValidConfig(value)).toBe(valid);
  });
});

describe("parseConfigText", () => {
  it.each(["", "  \n\t", "\u00a0\n", "\ufeff", "\ufeff \n"])("%j stands for an empty object", (text) => {
    expect(parseConfigText(text)).toEqual({});
  });

  it("fails on a byte-order mark in front of JSON", () => {
    expect(() => parseConfigText('\ufeff{"name":"a"}')).toThrow(SyntaxError);
  });

  it("takes the last value of a key written twice", () => {
    expect(parseConfigText('{"name":"a","name":"b"}')).toEqual({ name: "b" });
  });
});

describe("mergeConfig", () => {
  it("lays the file over the defaults in record order and keeps the tab's id", () => {
    const record = mergeConfig({ url: "http://h/{id}", name: "N", id: "other" }, ID);
    expect(record).toEqual({ ...newWork(ID), url: "http://h/{id}", name: "N" });
    expect(Object.keys(record)).toEqual(Object.keys(newWork(ID)));
  });

  it("keeps the fields, sample and log of a full-form file", () => {
    const record = mergeConfig(everyKey, ID);
    expect(record.selectedFields).toEqual(["data.a"]);
    expect(record.sampleData).toEqual({ any: [1, 2] });
    expect(record.logs).toHaveLength(1);
    expect(record.id).toBe(ID);
  });
});

describe("written forms", () => {
  it("saved form of a new work: 17 members, two-space indentation, no trailing line feed", () => {
    const text = savedConfigForm(newWork(ID));
    expect(text).toBe(
      [
        "{",
        `  "id": "${ID}",`,
        '  "name": "New Work",',
        '  "url": "",',
        '  "queryString": "",',
        '  "variableMode": "Single",',
        '  "singleId": "",',
        '  "rangeStart": "",',
        '  "rangeEnd": "",',
        '  "listvalues": "",',
        '  "concurrency": "",',
        '  "delay": "",',
        '  "addAuthKey": false,',
        '  "authKeyType": "Token",',
        '  "authKey": "",',
        '  "addQuery": false,',
        '  "csvPath": "",',
        '  "configPath": ""',
        "}",
      ].join("\n"),
    );
  });

  it("full form: 20 members in record order, sample null and empty lists", () => {
    const text = fullConfigForm(newWork(ID));
    const parsed = JSON.parse(text);
    expect(Object.keys(parsed)).toEqual(Object.keys(newWork(ID)));
    expect(text).toContain('  "selectedFields": [],\n');
    expect(text).toContain('  "sampleData": null,\n');
    expect(text.endsWith('  "logs": []\n}')).toBe(true);
  });

  it("nests values one element per line and writes non-ASCII text as it is", () => {
    const record = { ...newWork(ID), name: 'Café "x"', selectedFields: ["a", "b"], sampleData: { k: [1, {}] } };
    const text = fullConfigForm(record);
    expect(text).toContain('  "name": "Café \\"x\\"",');
    expect(text).toContain('  "selectedFields": [\n    "a",\n    "b"\n  ],');
    expect(text).toContain('  "sampleData": {\n    "k": [\n      1,\n      {}\n    ]\n  },');
  });

  it("a work loaded from a full-form file saves without fields, sample and log", () => {
    const record = mergeConfig(JSON.parse(fullConfigForm({ ...newWork("a"), selectedFields: ["x"] })), ID);
    expect(Object.keys(JSON.parse(savedConfigForm(record)))).toHaveLength(17);
  });
});
