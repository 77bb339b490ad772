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

export function csvCell(value: unknown): string {
  const text = cellText(value).replace(/\r/g, "").replace(/\n/g, " ").replace(/"/g, "'");
  return `"${text}"`;
}

export function csvHeaderLine(fields: readonly string[]): string {
  return fields.map((f) => `"${columnName(f).replace(/"/g, '""')}"`).join(",") + "\n";
}

export function csvRowLine(row: TableRow, fields: readonly string[]): string {
  return (
    fields
      .map((f) => {
        // Only the row's own members: a column named "toString" is no function.
        const name = columnName(f);
        return csvCell(Object.hasOwn(row, name) ? row[name] : undefined);
      })
      .join(",") + "\n"
  );
}
