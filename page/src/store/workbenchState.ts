import type { StoreApi } from "zustand";
import type { HostCommands } from "../host/commands";
import type { Invoke } from "../host/invoke";
import type { LogType, WorkRecord } from "../work/workRecord";
import type { ScheduleFlush, UpdateBuffer } from "./updateBuffer";
import type { WorkbenchData } from "./workbenchData";
import type { TextFetch } from "../engine/request";

export type { WorkbenchData } from "./workbenchData";

/** The store: its data and the actions that change it. */
export interface WorkbenchState extends WorkbenchData {
  setActiveWork(id: string): void;
  /** The home screen: no tab active, every tab kept. */
  showHome(): void;
  addWork(): void;
  closeWork(id: string): void;
  /** Every tab closed and the home screen shown, in one update. */
  closeAllWorks(): void;
  updateWork(id: string, changes: Partial<WorkRecord>): void;
  /** Every tab's key, and any of `keys`, shows as "***" in the entry. */
  addLog(message: string, type?: LogType, keys?: readonly string[]): void;
  loadConfig(path: string): Promise<void>;
  reloadConfig(path: string): Promise<void>;
  saveConfig(): Promise<void>;
  saveLog(): Promise<void>;
  fetchSample(value: string): Promise<void>;
  startFetch(): Promise<void>;
  togglePause(): void;
  stopFetch(): void;
  loadCsv(path: string): Promise<void>;
  /** `previousFields`: the tab's columns before the fields being applied. */
  applySelectedFields(previousFields?: readonly string[]): Promise<void>;
  /**
   * Makes `fields` the header line of the CSV file at `path`, in place of the
   * header of `previousFields`. Every other line already in the file (all of
   * them when the first is not that header) is first moved to a new file
   * beside it (the log says where); a file already starting with the new
   * header is left as it is. Rejects with the error text when the file could
   * not be read or written.
   */
  replaceCsvHeader(path: string, fields: string[], previousFields: readonly string[]): Promise<void>;
  /** The bar's Load: a configuration file chosen in a dialog opens in a new tab. */
  loadConfigFromDialog(): Promise<void>;
  /** The work form's config folder button: a chosen file replaces the active tab's work. */
  reloadConfigFromDialog(): Promise<void>;
  /** The work form's config "+": a new file holding the active tab's work as it is now. */
  createNewConfig(): Promise<void>;
  /** The work form's CSV "+": a new empty file, chosen in a save dialog. */
  createNewCsv(): Promise<void>;
  /** The work form's CSV folder button: a chosen file is loaded into the active tab. */
  loadCsvFromDialog(): Promise<void>;
  /** The table's header edits; the CSV file's header line follows the fields (see headerEditActions.ts). */
  addCreatedAtColumn(work: WorkRecord): Promise<void>;
  renameColumn(work: WorkRecord, index: number, field: string): void;
  removeColumn(work: WorkRecord, index: number): Promise<void>;
  commitRename(path: string, before: string[], after: string[]): Promise<void>;
}

export interface WorkbenchDeps {
  fetch: TextFetch;
  randomUUID: () => string;
  now: () => Date;
  /** Runs `flush` after about `gapMs`: at the next animation frame in the page. */
  scheduleFlush: ScheduleFlush;
  /** The host call: the shell's bridge in the page, a fake host in tests. */
  invoke: Invoke;
}

type StateChange = Partial<WorkbenchState>;
export type SetState = (partial: StateChange | ((state: WorkbenchState) => StateChange)) => void;
export type GetState = () => WorkbenchState;

/** The store as its slices see it: with its dependencies and the run updates the buffering middleware gathers. */
export interface WorkbenchApi extends StoreApi<WorkbenchState> {
  deps: WorkbenchDeps;
  /** The host commands over `deps.invoke`, this store's own. */
  host: HostCommands;
  buffer: UpdateBuffer;
  /** Current state as it stands, buffered run updates left pending. */
  peek: GetState;
  /**
   * A change that goes ahead of the buffered run updates and leaves them
   * pending: only for state no row, entry or status text depends on, so that
   * it shows without waiting for the table and the log to take a batch.
   */
  setAhead: SetState;
}

/**
 * A slice of the store, as zustand's slices are made: from the store's `set`
 * (which applies buffered run updates first, then the change), `get` (the
 * same, then the state) and the store itself.
 */
export type WorkbenchSlice<T> = (set: SetState, get: GetState, store: WorkbenchApi) => T;

/** The store's `addLog`, looked up when called: for the action modules. */
export function logThrough(get: GetState): WorkbenchState["addLog"] {
  return (message, type, keys) => get().addLog(message, type, keys);
}

export function activeRecord(state: WorkbenchData): WorkRecord | undefined {
  return state.activeWorkId === null ? undefined : state.works.find((w) => w.id === state.activeWorkId);
}

export function replaceRecord(works: WorkRecord[], id: string, changes: Partial<WorkRecord>): WorkRecord[] {
  const index = works.findIndex((w) => w.id === id);
  if (index < 0) return works;
  const next = works.slice();
  next[index] = { ...works[index], ...changes };
  return next;
}
