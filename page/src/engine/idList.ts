import { readInteger } from "../numbers/readNumber";
import type { WorkRecord } from "../work/workRecord";

/** The IDs of a run. A range is not spelled out in memory: IDs are made as taken. */
export interface IdList {
  readonly length: number;
  /** The exact number of IDs, also beyond what `length` holds digit for digit. */
  readonly count: bigint;
  at(index: number): string;
}

function fromArray(ids: string[]): IdList {
  return { length: ids.length, count: BigInt(ids.length), at: (i) => ids[i] };
}

function range(start: bigint, end: bigint): IdList {
  if (end < start) return fromArray([]);
  const count = end - start + 1n;
  const safe = start >= BigInt(Number.MIN_SAFE_INTEGER) && end <= BigInt(Number.MAX_SAFE_INTEGER);
  const first = Number(start);
  return {
    length: Number(count),
    count,
    at: safe ? (i) => String(first + i) : (i) => String(start + BigInt(i)),
  };
}

export function buildIdList(record: WorkRecord): IdList {
  switch (record.variableMode) {
    case "Single":
      return fromArray([record.singleId]);
    case "Range": {
      const start = readInteger(record.rangeStart);
      const end = readInteger(record.rangeEnd);
      return start === null || end === null ? fromArray([]) : range(start, end);
    }
    case "List":
      return fromArray(listValues(record.listvalues));
    default:
      return fromArray([]);
  }
}

function listValues(text: string): string[] {
  return text
    .split(/[\n,]+/)
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");
}

/**
 * How many IDs a List mode text gives, without making them: each piece
 * between line feeds and commas that holds more than white space.
 */
export function countListValues(text: string): number {
  const piece = /[^\s,][^\n,]*/g;
  let count = 0;
  while (piece.exec(text) !== null) count++;
  return count;
}
