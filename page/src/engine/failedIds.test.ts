import { describe, expect, it } from "vitest";
import { failedIdsPath } from "./failedIds";

describe("failedIdsPath", () => {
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
