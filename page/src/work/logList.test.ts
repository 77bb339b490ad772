import { describe, expect, it } from "vitest";
import { LogList } from "./logList";
import type { LogEntry } from "./workRecord";

const entry = (i: number, type = "info"): LogEntry => ({
  time: `10:00:${String(i % 60).padStart(2, "0")}`,
  message: `message ${i} ✓`,
  type: type as LogEntry["type"],
});

describe("log list", () => {
  it("gives back every entry, read one by one, by range or in turn, and from the end", () => {
    const entries = Array.from({ length: 3000 }, (_, i) => entry(i, ["info", "success", "error", "toString"][i % 4]));
    const list = LogList.of(entries.slice(0, 1000)).append(entries.slice(1000));
    expect(Array.from(list)).toEqual(entries);
    expect(list.slice(1020, 1030)).toEqual(entries.slice(1020, 1030));
    expect(list.slice(2995, 5000)).toEqual(entries.slice(2995));
    expect([list.at(0), list.at(-1)]).toEqual([entries[0], entries[2999]]);
  });

  it("leaves the shared empty list empty, whatever is appended to it", () => {
    const one = LogList.EMPTY.append([entry(1)]);
    const other = LogList.EMPTY.append([entry(2)]);
    expect([LogList.EMPTY.length, Array.from(one), Array.from(other)]).toEqual([0, [entry(1)], [entry(2)]]);
    expect(other.extends(one)).toBe(false);
  });
});
