import { csvBase, localStamp } from "../csv/sideFiles";

/** results.csv at 03:04 on 2 January 2026 → results_failed_20260102_0304.txt */
export function failedIdsPath(csvPath: string, time: Date): string {
  return `${csvBase(csvPath)}_failed_${localStamp(time)}.txt`;
}
