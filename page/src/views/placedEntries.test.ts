import { describe, expect, it } from "vitest";
import { LogList } from "../work/logList";
import type { LogEntry } from "../work/workRecord";
import { MAX_HEIGHT } from "./layoutLimit";
import { LINE, PlacedEntries } from "./placedEntries";

const entry = (message: string): LogEntry => ({ time: "10:00:00", message, type: "info" });
// "[10:00:00] " takes 11 characters of the line.
const lines = (n: number) => LogList.of(Array.from({ length: n }, (_, i) => entry(`m${i}`)));

/** A drawn list: entries first..end-1 with the heights given, as the log view draws them. */
function drawn(first: number, heights: number[]): HTMLElement {
  const list = document.createElement("div");
  list.appendChild(document.createElement("div"));
  heights.forEach((h, k) => {
    const el = document.createElement("div");
    el.dataset.index = String(first + k);
    Object.defineProperty(el, "offsetHeight", { value: h });
    list.appendChild(el);
  });
  return list;
}

describe("placed log entries", () => {
  it("guess an entry's lines from its length at the width in characters", () => {
    const placed = new PlacedEntries();
    placed.sync(LogList.of([entry("x".repeat(9)), entry("x".repeat(10)), entry("x".repeat(50))]), 20);
    expect(placed.window(0, 1000)).toMatchObject({ first: 0, end: 3, padTop: 0, padBottom: 0 });
    expect(placed.endWindow(0)).toMatchObject({ first: 2, padTop: 3 * LINE });
    // One line each while the width is unknown.
    placed.sync(LogList.of([entry("x".repeat(50))]), Infinity);
    expect(placed.endWindow(LINE)).toMatchObject({ first: 0, end: 1 });
  });

  it("show the last entries at the end, with the room of all before them", () => {
    const placed = new PlacedEntries();
    const logs = lines(1000);
    placed.sync(logs, 80);
    expect(placed.endWindow(5 * LINE)).toEqual({ first: 994, end: 1000, padTop: 994 * LINE, padBottom: 0, anchor: -1 });
  });

  it("keep drawn heights as entries are added, and move the view by the growth above its top entry", () => {
    const placed = new PlacedEntries();
    const logs = lines(1000);
    placed.sync(logs, 80);
    const at = placed.window(500 * LINE, 4 * LINE);
    expect(at).toMatchObject({ anchor: 500, first: 492, end: 513, padTop: 492 * LINE, padBottom: 487 * LINE });
    // Entries 495 and 502 wrap: the first moves entry 500 down, the second does not.
    const heights = Array.from({ length: at.end - at.first }, (_, k) => ([495, 502].includes(at.first + k) ? 3 : 1));
    expect(
      placed.measure(
        drawn(
          at.first,
          heights.map((h) => h * LINE),
        ),
        at.anchor,
      ),
    ).toBe(2 * LINE);
    expect(placed.window(502 * LINE, 4 * LINE)).toMatchObject({ anchor: 500 });
    // A hidden list (no layout) teaches nothing.
    expect(placed.measure(drawn(0, [0, 0]), 600)).toBe(0);

    placed.sync(logs.append([entry("new")]), 80);
    expect(placed.endWindow(0)).toMatchObject({ first: 1000, padTop: 1004 * LINE });
    // Another list, or another width, places every entry again.
    placed.sync(lines(1000), 80);
    expect(placed.endWindow(0)).toMatchObject({ padTop: 999 * LINE });
    placed.sync(logs, 80);
    placed.measure(drawn(495, [3 * LINE]), 0);
    placed.sync(logs, 40);
    expect(placed.endWindow(0)).toMatchObject({ padTop: 999 * LINE });
  });
});

describe("a log taller than the web view lays out", () => {
  it("is drawn shrunk: its end shows, and every entry is reached by scrolling", () => {
    const placed = new PlacedEntries();
    // Two million entries take seconds to store on a busy machine: the test has time for that.
    const n = 2_000_000;
    const logs = LogList.of(new Array<LogEntry>(n).fill(entry("m")));
    placed.sync(logs, 80);
    const end = placed.endWindow(5 * LINE);
    expect(end).toMatchObject({ end: n, padBottom: 0 });
    expect(end.padTop).toBeLessThanOrEqual(MAX_HEIGHT);
    const scale = MAX_HEIGHT / (n * LINE);
    const half = placed.window(MAX_HEIGHT / 2, 5 * LINE);
    expect(half.first).toBeLessThanOrEqual(n / 2);
    expect(half.end).toBeGreaterThan(n / 2);
    expect(half.padTop + half.padBottom).toBeLessThanOrEqual(MAX_HEIGHT);
    expect(half.padTop).toBeCloseTo(half.first * LINE * scale);
    // Scaled places have no growth to make up for.
    expect(half.anchor).toBe(-1);
    expect(placed.window(MAX_HEIGHT - 5 * LINE, 5 * LINE).end).toBe(n);
  }, 30_000);
});
