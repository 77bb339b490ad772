import { TextGroups } from "./textGroups";

export type LogType = "info" | "success" | "error";

export interface LogEntry {
  time: string;
  message: string;
  type: LogType;
}

/**
 * A tab's log, stored compactly (see TextGroups): an entry's time, kind and
 * message are texts of one group. Appending gives a new list and leaves this
 * one as it was, without copying the entries both hold.
 */
export class LogList implements Iterable<LogEntry> {
  private constructor(private readonly groups: TextGroups) {}

  static readonly EMPTY = new LogList(TextGroups.empty());

  static of(entries: Iterable<LogEntry>): LogList {
    return new LogList(TextGroups.of(parts(entries)));
  }

  get length(): number {
    return this.groups.length;
  }

  /** Entry `i`; a negative `i` counts from the end, as `Array.prototype.at` does. */
  at(i: number): LogEntry {
    if (i < 0) i += this.length;
    const g = this.groups;
    return { time: g.text(i, 0) as string, message: g.text(i, 2) as string, type: g.text(i, 1) as LogType };
  }

  /** The characters of entry `i`'s time and message together. */
  textLength(i: number): number {
    return this.groups.textLength(i, 0) + this.groups.textLength(i, 2);
  }

  /** Entries [start, end), as `Array.prototype.slice` takes them. */
  slice(start: number, end = this.length): LogEntry[] {
    const out: LogEntry[] = [];
    for (let i = Math.max(0, start), stop = Math.min(end, this.length); i < stop; i++) out.push(this.at(i));
    return out;
  }

  append(entries: Iterable<LogEntry>): LogList {
    return new LogList(this.groups.append(parts(entries)));
  }

  /** True when this list begins with all of `other`'s entries (it was made by appending to it). */
  extends(other: LogList): boolean {
    return this.groups.extends(other.groups);
  }

  *[Symbol.iterator](): Iterator<LogEntry> {
    for (let i = 0; i < this.length; i++) yield this.at(i);
  }
}

function* parts(entries: Iterable<LogEntry>): Iterable<readonly string[]> {
  for (const { time, type, message } of entries) yield [time, type, message];
}
