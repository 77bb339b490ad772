import { appendTextFile, writeTextFile } from "../host/commands";
import { findFreePath } from "../host/freePath";
import { errorText } from "../host/invoke";
import { csvRowLine, CREATED_AT, setMember } from "../csv/csvFormat";
import { readDecimal, readInteger } from "../numbers/readNumber";
import { logKeys, makeLogEntry } from "../store/logEntry";
import { activeRecord, type StoreKit, type WorkbenchState } from "../store/workbenchState";
import type { LogType, WorkRecord } from "../work/workRecord";
import { failedIdsPath } from "./failedIds";
import { buildIdList, type IdList } from "./idList";
import { requestJson } from "./request";
import { buildUrl, loggedUrl, requestHeaders } from "./requestUrl";
import { buildRow, createdAtStamp } from "./rowBuilding";

type FetchActions = Pick<WorkbenchState, "fetchSample" | "startFetch" | "togglePause" | "stopFetch">;

/** A run keeps at most this many IDs and requests under way. */
export const MAX_RUN_IDS = 10_000_000;
export const MAX_WORKERS = 256;
const PAUSE_POLL_MS = 200;
const MAX_TIMER_MS = 2_147_483_647;

async function sleep(ms: number): Promise<void> {
  // Timers fire at once beyond their largest delay; long waits go in pieces.
  while (ms > 0) {
    const step = Math.min(ms, MAX_TIMER_MS);
    await new Promise((resolve) => setTimeout(resolve, step));
    ms -= step;
  }
}

interface Run {
  number: number;
  record: WorkRecord;
  ids: IdList;
  headers: Record<string, string> | undefined;
  delayMs: number;
  nextIndex: number;
  errorCount: number;
  failedIds: string[];
}

export function fetchActions({ get, peek, set, buffer, deps }: StoreKit): FetchActions {
  let runNumber = 0;
  const log: WorkbenchState["addLog"] = (message, type, keys) => get().addLog(message, type, keys);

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

  async function runWorker(run: Run): Promise<void> {
    const { record, ids } = run;
    const n = ids.length;
    for (;;) {
      while (peek().isPaused) {
        if (isStopped(run)) return;
        await sleep(PAUSE_POLL_MS);
      }
      if (isStopped(run)) return;
      const i = run.nextIndex++;
      if (i >= n) return;
      const id = ids.at(i);
      buffer.setStatus(
        run.errorCount === 0
          ? `Fetching ${record.name} (${i + 1} / ${n})`
          : `Fetching ${record.name} (${i + 1} / ${n} / Error ${run.errorCount})`,
      );
      let response: unknown;
      let failure: unknown;
      let failed = false;
      try {
        response = await requestJson(deps.fetch, buildUrl(record, id), run.headers, true);
      } catch (error) {
        failed = true;
        failure = error;
      }
      if (failed) {
        run.errorCount++;
        buffer.setError();
        run.failedIds.push(id);
        runLog(run, `[${i + 1}/${n}] FAILED (${id}): ${String(failure)}`, "error");
      } else {
        recordResult(run, i, id, response);
      }
      if (run.delayMs > 0) await sleep(run.delayMs);
    }
  }

  function recordResult(run: Run, i: number, id: string, response: unknown): void {
    const row = buildRow(response, run.record.selectedFields);
    // Columns, CSV path and created_at follow the tab as it is now.
    const current = currentRecord(run);
    if (current?.selectedFields.includes(CREATED_AT)) {
      setMember(row, CREATED_AT, createdAtStamp(deps.now()));
    }
    buffer.addRow(row);
    if (current && current.csvPath !== "") {
      appendTextFile(current.csvPath, csvRowLine(row, current.selectedFields)).catch(() =>
        runLog(run, `Failed to write row ${i + 1} to CSV`, "error"),
      );
    }
    runLog(run, `[${i + 1}/${run.ids.length}] OK: ${loggedUrl(run.record, id)}`, "success");
  }

  async function endRun(run: Run): Promise<void> {
    if (run.failedIds.length > 0) {
      const current = currentRecord(run);
      if (current && current.csvPath !== "") {
        const wanted = failedIdsPath(current.csvPath, deps.now());
        try {
          // Two runs ending in one minute would share a name; the later list gets its own.
          const path = await findFreePath(wanted);
          await writeTextFile(path, run.failedIds.join("\n"));
          log(`${run.failedIds.length} failed IDs saved to ${path}`, "success", [run.record.authKey]);
        } catch (error) {
          log(`Failed to save failed IDs to ${wanted}: ${errorText(error)}`, "error", [run.record.authKey]);
        }
      }
    }
    if (run.number === runNumber) {
      const fetched = Math.min(run.nextIndex, run.ids.length);
      set({ isRunning: false, statusText: `Done. ${fetched} fetched, ${run.errorCount} errors.` });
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
        log(
          "No columns defined. Please fetch a sample, select fields, and apply to CSV first.",
          "error",
        );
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
      const run: Run = {
        number: ++runNumber,
        record,
        ids,
        headers: requestHeaders(record),
        delayMs: delay !== null && delay > 0 ? delay * 1000 : 0,
        nextIndex: 0,
        errorCount: 0,
        failedIds: [],
      };
      set({ isRunning: true, hasError: false, tableRows: [], statusText: "Starting..." });
      // Workers beyond the number of IDs would end at once.
      const count = Math.min(Number(workers), ids.length);
      const outcomes = await Promise.allSettled(Array.from({ length: count }, () => runWorker(run)));
      for (const outcome of outcomes) {
        if (outcome.status === "rejected") log(`Run failed: ${String(outcome.reason)}`, "error", [record.authKey]);
      }
      await endRun(run);
    },

    togglePause() {
      set((s) => ({ isPaused: !s.isPaused }));
    },

    stopFetch() {
      set({ isRunning: false, isPaused: false, statusText: "Stopped." });
    },
  };
}
