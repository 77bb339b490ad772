import type { LogEntry } from "../work/workRecord";
import type { TableRow } from "../work/tableRow";
import type { WorkbenchData } from "./workbenchData";

// A run produces a row, a log entry and a status text per result. Drawing
// the table, the log and the status line for every frame keeps the page's one
// thread too busy to take the next answers. So they are gathered here and
// applied together at a pace a person can follow, five times a second: each
// change redraws and repaints the views, and at ten a second that cost more
// than the run's own work in a window drawn without a graphics card. Every
// other change of the store applies them first, so the order of all changes
// stays as made.
// The table and the log take the gathered rows and entries without copying
// what they held (see TextGroups), so an applied change costs the same
// however long they have grown.
const PACE_MS = 200;

type Apply = (change: (state: WorkbenchData) => Partial<WorkbenchData>) => void;
/** Runs `flush` after about `gapMs`, at a frame. */
export type ScheduleFlush = (flush: () => void, gapMs: number) => void;

export class UpdateBuffer {
  private rows: TableRow[] = [];
  private logs: { tabId: string; entry: LogEntry }[] = [];
  private statusText: string | undefined;
  private hasError = false;
  private pending = false;
  private scheduled = false;

  constructor(
    private readonly apply: Apply,
    private readonly schedule: ScheduleFlush,
  ) {}

  addRow(row: TableRow): void {
    this.rows.push(row);
    this.touch();
  }

  addLog(tabId: string, entry: LogEntry): void {
    this.logs.push({ tabId, entry });
    this.touch();
  }

  setStatus(text: string): void {
    this.statusText = text;
    this.touch();
  }

  setError(): void {
    this.hasError = true;
    this.touch();
  }

  flush(): void {
    if (!this.pending) return;
    const { rows, logs, statusText, hasError } = this;
    this.rows = [];
    this.logs = [];
    this.statusText = undefined;
    this.hasError = false;
    this.pending = false;
    this.apply((state) => {
      const change: Partial<WorkbenchData> = {};
      if (rows.length > 0) change.tableRows = state.tableRows.append(rows);
      if (logs.length > 0) change.works = withLogs(state.works, logs);
      if (statusText !== undefined) change.statusText = statusText;
      if (hasError) change.hasError = true;
      return change;
    });
  }

  private touch(): void {
    this.pending = true;
    if (this.scheduled) return;
    this.scheduled = true;
    this.schedule(() => {
      this.scheduled = false;
      this.flush();
    }, PACE_MS);
  }
}

function withLogs(works: WorkbenchData["works"], logs: { tabId: string; entry: LogEntry }[]): WorkbenchData["works"] {
  const byTab = new Map<string, LogEntry[]>();
  for (const { tabId, entry } of logs) {
    const list = byTab.get(tabId);
    if (list) list.push(entry);
    else byTab.set(tabId, [entry]);
  }
  return works.map((w) => {
    const added = byTab.get(w.id);
    return added ? { ...w, logs: w.logs.append(added) } : w;
  });
}
