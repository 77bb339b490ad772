/** One row of the result table, keyed by column name. */
export type TableRow = Record<string, unknown>;

/** Sets a member without letting a name such as "__proto__" reach the prototype. */
export function setMember(row: TableRow, key: string, value: unknown): void {
  if (key === "__proto__") {
    Object.defineProperty(row, key, { value, enumerable: true, writable: true, configurable: true });
  } else {
    row[key] = value;
  }
}
