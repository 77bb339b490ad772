import { TableRows } from "../work/tableRows";
import { failedIdsPath } from "../engine/failedIds";
import { buildIdList } from "../engine/idList";
import { requestJson } from "../engine/request";
import { buildUrl, loggedUrl, requestHeaders } from "../engine/requestUrl";
import { failureText, runIds, type RunHooks, type RunPlan, type RunResult } from "../engine/runLoop";
import { errorText } from "../host/invoke";
import { readDecimal, readInteger } from "../numbers/readNumber";
import type { LogType, WorkRecord } from "../work/workRecord";
import { logKeys, makeLogEntry } from "./logEntry";
import { activeRecord, logThrough, type WorkbenchSlice, type WorkbenchState } from "./workbenchState";

type FetchActions = Pick<WorkbenchState, "fetchSample" | "startFetch" | "togglePause" | "stopFetch">;

/** A run keeps at most this many IDs and requests under way. */
export const MAX_RUN_IDS = 10_000_000;
export const MAX_WORKERS = 256;
/** After Stop, answers still arriving within this time are recorded; later ones are not awaited. */
const STOP_GRACE_MS = 500;

/** A run under way: its number tells a newer run from it. */
interface Run {
  number: number;
  record: WorkRecord;
  /** Ends the requests still under way once a stopped run has waited long enough. */
  abandon: AbortController;
}

export const fetchActions: WorkbenchSlice<FetchActions> = (set, get, { peek, setAhead, buffer, deps, host }) => {
  let runNumber = 0;
  const liveRuns = new Set<Run>();
  const log = logThrough(get);

  /** A run's entries go, like every entry, to the tab active when they are made. */
  function runLog(run: Run, message: string, type: LogType): void {
    const { activeWorkId, works } = peek();
    if (activeWorkId !== null) {
      buffer.addLog(activeWorkId, makeLogEntry(deps.now(), message, type, logKeys(works, [run.record.authKey])));
    }
  }

  function isStopped(run: Run): boolean {
    return !peek().isRunning || run.number !== runNumber;
  }

  function currentRecord(run: Run): WorkRecord | undefined {
    return peek().works.find((w) => w.id === run.record.id);
  }

  function runHooks(run: Run): RunHooks {
    return {
      isPaused: () => peek().isPaused,
      isStopped: () => isStopped(run),
      currentRecord: () => currentRecord(run),
      addRow: (row) => buffer.addRow(row),
      log: (message, type) => runLog(run, message, type),
      setStatus: (text) => buffer.setStatus(text),
      setError: () => buffer.setError(),
    };
  }

  async function endRun(run: Run, result: RunResult): Promise<void> {
    if (result.failedIds.length > 0) {
      const current = currentRecord(run);
      if (current && current.csvPath !== "") {
        const wanted = failedIdsPath(current.csvPath, deps.now());
        try {
          // Two runs ending in one minute would share a name; the later list gets its own.
          const path = await host.findFreePath(wanted);
          await host.writeTextFile(path, result.failedIds.join("\n"));
          log(`${result.failedIds.length} failed IDs saved to ${path}`, "success", [run.record.authKey]);
        } catch (error) {
          log(`Failed to save failed IDs to ${wanted}: ${errorText(error)}`, "error", [run.record.authKey]);
        }
      }
    }
    if (run.number === runNumber) {
      set({ isRunning: false, statusText: `Done. ${result.taken} fetched, ${result.errorCount} errors.` });
    } else {
      buffer.flush();
    }
  }

  return {
    async fetchSample(value) {
      const record = activeRecord(get());
      if (!record) return;
      try {
        const data = await requestJson(deps.fetch, buildUrl(record, value), requestHeaders(record), false);
        get().updateWork(record.id, { sampleData: data });
        log(`Sample fetch OK: ${loggedUrl(record, value)}`, "success");
      } catch (error) {
        log(`Sample fetch failed: ${String(error)}`, "error", [record.authKey]);
        set({ hasError: true });
      }
    },

    async startFetch() {
      const record = activeRecord(get());
      if (!record) return;
      const ids = buildIdList(record);
      if (ids.length === 0) {
        log("No IDs to fetch.", "error");
        return;
      }
      if (record.selectedFields.length === 0) {
        log("No columns defined. Please fetch a sample, select fields, and apply to CSV first.", "error");
        set({ hasError: true });
        return;
      }
      if (ids.length > MAX_RUN_IDS) {
        log(`Too many IDs to fetch: ${ids.count} (at most ${MAX_RUN_IDS} in one run).`, "error");
        return;
      }
      const asked = readInteger(record.concurrency);
      const workers = asked === null || asked <= 0n ? 1 : asked;
      if (workers > MAX_WORKERS) {
        log(`Concurrency too high: ${workers} (at most ${MAX_WORKERS} requests at once).`, "error");
        return;
      }
      const delay = readDecimal(record.delay);
      const plan: RunPlan = {
        record,
        ids,
        headers: requestHeaders(record),
        // A delay that reads as infinite (1e999) would never end: it is no delay.
        delayMs: delay !== null && Number.isFinite(delay) && delay > 0 ? delay * 1000 : 0,
        workers: Number(workers),
      };
      const run: Run = { number: ++runNumber, record, abandon: new AbortController() };
      set({ isRunning: true, hasError: false, tableRows: TableRows.empty(), statusText: "Starting..." });
      liveRuns.add(run);
      const result = await runIds(
        plan,
        { fetch: deps.fetch, now: deps.now, appendTextFile: host.appendTextFile },
        runHooks(run),
        run.abandon.signal,
      );
      liveRuns.delete(run);
      for (const crash of result.crashes) {
        buffer.setError();
        log(`Run failed: ${failureText(crash)}`, "error", [record.authKey]);
      }
      await endRun(run, result);
    },

    togglePause() {
      // The button answers at once: applying the run's gathered rows and
      // entries first would redraw the table and the log before it.
      setAhead((s) => ({ isPaused: !s.isPaused }));
    },

    stopFetch() {
      set({ isRunning: false, isPaused: false, statusText: "Stopped." });
      // A request with no answer would keep the run from ever ending; it is
      // given up (and its ID listed as failed) after a short grace.
      for (const run of liveRuns) setTimeout(() => run.abandon.abort(), STOP_GRACE_MS);
    },
  };
};
