import type { LogEntry, LogType, WorkRecord } from "../work/workRecord";
import { maskKeys } from "./keyMask";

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

/** The keys no entry may show: every tab's, and those of requests under way. */
export function logKeys(works: readonly WorkRecord[], more: readonly string[] = []): string[] {
  const keys: string[] = [];
  for (const work of works) keys.push(work.authKey);
  for (const key of more) keys.push(key);
  return keys;
}

export function makeLogEntry(now: Date, message: string, type: LogType, keys: Iterable<string>): LogEntry {
  return { time: timeOfDay(now), message: maskKeys(message, keys), type };
}

// Characters that some reader of a text file takes for the end of a line.
const LINE_BREAKS = /[\n\v\f\r\u0085\u2028\u2029]/g;
const LINE_BREAK_ESCAPES: Record<string, string> = { "\n": "\\n", "\v": "\\v", "\f": "\\f", "\r": "\\r" };

/** One line of a saved log: line breaks in the message are written as escapes (\n). */
export function formatLogLine(entry: LogEntry): string {
  const message = entry.message.replace(
    LINE_BREAKS,
    (c) => LINE_BREAK_ESCAPES[c] ?? `\\u${c.charCodeAt(0).toString(16).padStart(4, "0")}`,
  );
  return `[${entry.time}][${entry.type.toUpperCase()}] ${message}`;
}

/** A saved log: one line per entry, no line feed after the last. */
export function formatLog(entries: Iterable<LogEntry>): string {
  return Array.from(entries, formatLogLine).join("\n");
}
