import type { TableRow } from "../work/tableRow";
import type { WorkRecord } from "../work/workRecord";

/** What the store holds, without its actions. */
export interface WorkbenchData {
  works: WorkRecord[];
  activeWorkId: string | null;
  tableRows: TableRow[];
  isRunning: boolean;
  isPaused: boolean;
  hasError: boolean;
  statusText: string;
}
