/** One row of the result table, keyed by column name. */
export type TableRow = Record<string, unknown>;
