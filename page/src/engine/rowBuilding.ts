import { columnName } from "../csv/csvFormat";
import { isExactNumber, isJsonObject } from "../json/exactNumber";
import { jsonText } from "../json/jsonText";
import { setMember, type TableRow } from "../work/tableRow";

/** The value a dot path names through nested objects; lists are never entered. */
export function getByPath(value: unknown, path: string): unknown {
  return valueAt(value, path.split("."));
}

function valueAt(value: unknown, keys: readonly string[]): unknown {
  let current = value;
  for (const key of keys) {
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
  return rowBuilder(fields)(response);
}

/** buildRow for many responses with the same fields: the paths are read once. */
export function rowBuilder(fields: readonly string[]): (response: unknown) => TableRow {
  const columns = fields.map((field) => ({ keys: field.split("."), name: columnName(field) }));
  return (response) => {
    const row: TableRow = {};
    for (const { keys, name } of columns) {
      const value = valueAt(response, keys);
      setMember(row, name, Array.isArray(value) ? value.map(itemText).join(" | ") : value);
    }
    return row;
  };
}

/** UTC time in ISO form with a space for the "T": 2026-01-02 03:04:05.006Z. */
export function createdAtStamp(time: Date): string {
  return time.toISOString().replace("T", " ");
}
