import type { LogEntry, LogType } from "../work/workRecord";

// Formatting a time of day is slow next to everything else a run does per
// result, and the text changes once a second, so it is made once a second.
let cachedSecond = NaN;
let cachedText = "";

export function timeOfDay(now: Date): string {
  const second = Math.floor(now.getTime() / 1000);
  if (second !== cachedSecond) {
    cachedSecond = second;
    cachedText = now.toLocaleTimeString();
  }
  return cachedText;
}

export function makeLogEntry(now: Date, message: string, type: LogType = "info"): LogEntry {
  return { time: timeOfDay(now), message, type };
}

export function formatLogLine(entry: LogEntry): string {
  return `[${entry.time}][${entry.type.toUpperCase()}] ${entry.message}`;
}

/** A saved log: one line per entry, no line feed after the last. */
export function formatLog(entries: readonly LogEntry[]): string {
  return entries.map(formatLogLine).join("\n");
}
