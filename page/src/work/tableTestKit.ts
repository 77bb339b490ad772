import type { TableRows } from "./tableRows";

/** Every row of a table as an object of its cells' texts, for comparing in tests. */
export function rowObjects(table: TableRows): Record<string, string>[] {
  return Array.from({ length: table.length }, (_, i) => table.row(i));
}
