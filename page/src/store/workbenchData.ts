import type { TableRows } from "../work/tableRows";
import type { WorkRecord } from "../work/workRecord";

/** What the store holds, without its actions. */
export interface WorkbenchData {
  works: WorkRecord[];
  activeWorkId: string | null;
  tableRows: TableRows;
  isRunning: boolean;
  isPaused: boolean;
  hasError: boolean;
  statusText: string;
}
