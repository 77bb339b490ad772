import { describe, expect, it } from "vitest";
import { newWork, type WorkRecord } from "../work/workRecord";
import { buildIdList, countListValues } from "./idList";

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
