import { tableCellText } from "./cellText";
import { setMember, type TableRow } from "./tableRow";
import { TextGroups } from "./textGroups";

// The names of a table's columns in the order first met, shared by its
// snapshots: a name once given keeps its place.
class Columns {
  readonly names: string[] = [];
  private readonly places = new Map<string, number>();

  place(name: string): number | undefined {
    return this.places.get(name);
  }

  add(name: string): number {
    let at = this.places.get(name);
    if (at === undefined) {
      at = this.names.push(name) - 1;
      this.places.set(name, at);
    }
    return at;
  }
}

/**
 * The result table's rows, stored compactly (see TextGroups): a row is the
 * texts of its cells, one per column known when it was added. A cell holds
 * the text the table shows; a column a row lacks reads as empty, as it shows.
 * Appending gives a new table and leaves this one as it was, without copying
 * the rows both hold.
 */
export class TableRows {
  private constructor(
    private readonly columns: Columns,
    private readonly groups: TextGroups,
  ) {}

  /** A new table: its columns are its own, not those of any other. */
  static empty(): TableRows {
    return TableRows.of([]);
  }

  static of(rows: Iterable<TableRow>): TableRows {
    const columns = new Columns();
    return new TableRows(columns, TextGroups.of(cellsOf(rows, columns)));
  }

  /** A table of text records, each holding a cell per name. */
  static fromRecords(names: readonly string[], records: Iterable<readonly string[]>): TableRows {
    const columns = new Columns();
    for (const name of names) columns.add(name);
    return new TableRows(columns, TextGroups.of(records));
  }

  get length(): number {
    return this.groups.length;
  }

  /** The text of row `i`'s cell in column `name`; empty where the row has none. */
  cell(i: number, name: string): string {
    const at = this.columns.place(name);
    return at === undefined ? "" : (this.groups.text(i, at) ?? "");
  }

  /** Row `i` as an object of its cells' texts, keyed by column name. */
  row(i: number): Record<string, string> {
    const out: Record<string, string> = {};
    const n = this.groups.size(i);
    for (let c = 0; c < n; c++) setMember(out, this.columns.names[c], this.groups.text(i, c) as string);
    return out;
  }

  append(rows: Iterable<TableRow>): TableRows {
    return new TableRows(this.columns, this.groups.append(cellsOf(rows, this.columns)));
  }
}

function* cellsOf(rows: Iterable<TableRow>, columns: Columns): Iterable<string[]> {
  for (const row of rows) {
    const cells: string[] = [];
    for (const name of Object.keys(row)) cells[columns.add(name)] = tableCellText(row[name]);
    // A column this row lacks but an earlier one had reads as empty.
    for (let c = 0; c < cells.length; c++) cells[c] ??= "";
    yield cells;
  }
}
