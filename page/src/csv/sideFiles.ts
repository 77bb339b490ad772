// Files the program writes beside a CSV file are named after it.

/** The CSV path less a final ".csv" in any letter case, or the whole path. */
export function csvBase(csvPath: string): string {
  return csvPath.slice(-4).toLowerCase() === ".csv" ? csvPath.slice(0, -4) : csvPath;
}

const two = (n: number) => String(n).padStart(2, "0");

/** Local date and time to the minute: 20260102_0304. */
export function localStamp(time: Date): string {
  const date = `${String(time.getFullYear()).padStart(4, "0")}${two(time.getMonth() + 1)}${two(time.getDate())}`;
  return `${date}_${two(time.getHours())}${two(time.getMinutes())}`;
}

/** Where result lines of earlier columns go when a new header replaces theirs. */
export function earlierLinesPath(csvPath: string, time: Date): string {
  return `${csvBase(csvPath)}_earlier_${localStamp(time)}.csv`;
}
