import { TableRows } from "../work/tableRows";
import { create } from "zustand";
import { createHostCommands } from "../host/commands";
import { invoke } from "../host/invoke";
import { textFetchOf } from "../engine/request";
import { workerTextFetch } from "../engine/workerFetch";
import { configActions } from "./configActions";
import { csvActions } from "./csvActions";
import { fetchActions } from "./fetchActions";
import { fileDialogActions } from "./fileDialogActions";
import { headerEditActions } from "./headerEditActions";
import { tabActions } from "./tabActions";
import { bufferedUpdates } from "./bufferedUpdates";
import type { WorkbenchDeps, WorkbenchState } from "./workbenchState";

export type { TableRow } from "../work/tableRow";
export type { WorkbenchState } from "./workbenchState";

function scheduleFrame(flush: () => void, gapMs: number): void {
  if (typeof requestAnimationFrame !== "function") {
    setTimeout(flush, gapMs);
    return;
  }
  // Frames stop while the window is hidden; the timer keeps a hidden run's
  // table and log from waiting for the window to show again.
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    flush();
  };
  const atFrame = () => requestAnimationFrame(once);
  if (gapMs <= 16) atFrame();
  else setTimeout(atFrame, gapMs - 16);
  setTimeout(once, gapMs + 250);
}

export const defaultDeps: WorkbenchDeps = {
  fetch: workerTextFetch(textFetchOf((url, init) => globalThis.fetch(url, init))),
  randomUUID: () => globalThis.crypto.randomUUID(),
  now: () => new Date(),
  scheduleFlush: scheduleFrame,
  invoke,
};

/** A workbench store; the page uses `useWorkbench`, tests make their own. */
export function createWorkbench(overrides: Partial<WorkbenchDeps> = {}) {
  const deps: WorkbenchDeps = { ...defaultDeps, ...overrides };
  const host = createHostCommands(deps.invoke);
  const useStore = create<WorkbenchState>()(
    bufferedUpdates(deps.scheduleFlush, (set, get, buffered) => {
      const store = Object.assign(buffered, { deps, host });
      return {
        works: [],
        activeWorkId: null,
        tableRows: TableRows.empty(),
        isRunning: false,
        isPaused: false,
        hasError: false,
        statusText: "",
        ...tabActions(set, get, store),
        ...configActions(set, get, store),
        ...csvActions(set, get, store),
        ...fetchActions(set, get, store),
        ...fileDialogActions(set, get, store),
        ...headerEditActions(set, get, store),
      };
    }),
  );
  // Tests reach the store's own commands, e.g. to append while an action holds appends.
  return Object.assign(useStore, { host });
}

export const useWorkbench = createWorkbench();
