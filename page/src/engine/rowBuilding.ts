import { columnName } from "../csv/csvFormat";
import { isExactNumber, isJsonObject } from "../json/exactNumber";
import { jsonText } from "../json/jsonText";
import { setMember, type TableRow } from "../work/tableRow";

/** The value a dot path names through nested objects; lists are never entered. */
export function getByPath(value: unknown, path: string): unknown {
  let current = value;
  for (const key of path.split(".")) {
    if (!isJsonObject(current) || !Object.prototype.hasOwnProperty.call(current, key)) return undefined;
    current = current[key];
  }
  return current;
}

function itemText(item: unknown): string {
  if (typeof item === "object" && item !== null && !isExactNumber(item)) {
    const name = isJsonObject(item) ? item.name : undefined;
    if (name !== undefined && name !== null) {
      return typeof name === "object" ? jsonText(name) : itemText(name);
    }
    return jsonText(item);
  }
  return typeof item === "string" ? item : String(item);
}

/** One table row from a response: lists joined with " | ", other values as they are. */
export function buildRow(response: unknown, fields: readonly string[]): TableRow {
  const row: TableRow = {};
  for (const field of fields) {
    const value = getByPath(response, field);
    setMember(row, columnName(field), Array.isArray(value) ? value.map(itemText).join(" | ") : value);
  }
  return row;
}

/** UTC time in ISO form with a space for the "T": 2026-01-02 03:04:05.006Z. */
export function createdAtStamp(time: Date): string {
  return time.toISOString().replace("T", " ");
}
