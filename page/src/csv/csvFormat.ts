import { cellText } from "../work/cellText";
import type { TableRow } from "../work/tableRow";

// The CSV result file: every name and cell quoted, commas between, a line
// feed after every line. Cells never hold a quote or a line break, so each
// result is exactly one line of the file.

const DATA_PREFIX = "data.";
export const CREATED_AT = "created_at";

/** The column (and table row key) of a field path: one leading "data." dropped. */
export function columnName(field: string): string {
  return field.startsWith(DATA_PREFIX) ? field.slice(DATA_PREFIX.length) : field;
}

/** The field path of a column name read back from a file's header. */
export function fieldPathOfColumn(name: string): string {
  if (name === CREATED_AT || name.startsWith(DATA_PREFIX)) return name;
  return DATA_PREFIX + name;
}

// A cell lays its text out on one line: one of millions of characters holds
// the window for seconds and takes gigabytes, and no one reads it in a cell.
// The screen shows its start and its length; the row keeps it whole.
const SHOWN_CELL_LIMIT = 10_000;

/** A text as one line of the screen shows it: its start and its length when too long to lay out. */
export function shownText(text: string): string {
  return text.length <= SHOWN_CELL_LIMIT ? text : cutForScreen(text);
}

function cutForScreen(text: string): string {
  // Never end between the two halves of a surrogate pair.
  const code = text.charCodeAt(SHOWN_CELL_LIMIT - 1);
  const end = code >= 0xd800 && code <= 0xdbff ? SHOWN_CELL_LIMIT - 1 : SHOWN_CELL_LIMIT;
  return `${text.slice(0, end)}… (${text.length.toLocaleString("en-US")} characters)`;
}

// Most cells hold none of these: one test spares three replacements.
const NOT_IN_CELL = /[\r\n"]/;

export function csvCell(value: unknown): string {
  const text = cellText(value);
  if (!NOT_IN_CELL.test(text)) return `"${text}"`;
  return `"${text.replace(/\r/g, "").replace(/\n/g, " ").replace(/"/g, "'")}"`;
}

export function csvHeaderLine(fields: readonly string[]): string {
  return fields.map((f) => `"${columnName(f).replace(/"/g, '""')}"`).join(",") + "\n";
}

export function csvRowLine(row: TableRow, fields: readonly string[]): string {
  return csvLineMaker(fields)(row);
}

/** csvRowLine for many rows with the same fields: the column names are made once. */
export function csvLineMaker(fields: readonly string[]): (row: TableRow) => string {
  const names = fields.map(columnName);
  return (row) => {
    let line = "";
    for (let k = 0; k < names.length; k++) {
      // Only the row's own members: a column named "toString" is no function.
      const name = names[k];
      line += (k === 0 ? "" : ",") + csvCell(Object.hasOwn(row, name) ? row[name] : undefined);
    }
    return line + "\n";
  };
}
