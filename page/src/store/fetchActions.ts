import { appendTextFile, writeTextFile } from "../host/commands";
import { findFreePath } from "../host/freePath";
import { errorText } from "../host/invoke";
import { csvRowLine, CREATED_AT, setMember } from "../csv/csvFormat";
import { readDecimal, readInteger } from "../numbers/readNumber";
import { logKeys, makeLogEntry } from "./logEntry";
import { activeRecord, type StoreKit, type WorkbenchState } from "./workbenchState";
import type { LogType, WorkRecord } from "../work/workRecord";
import { failedIdsPath } from "../engine/failedIds";
import { buildIdList, type IdList } from "../engine/idList";
import { requestJson } from "../engine/request";
import { buildUrl, loggedUrl, requestHeaders } from "../engine/requestUrl";
import { buildRow, createdAtStamp } from "../engine/rowBuilding";

type FetchActions = Pick<WorkbenchState, "fetchSample" | "startFetch" | "togglePause" | "stopFetch">;

/** A run keeps at most this many IDs and requests under way. */
export const MAX_RUN_IDS = 10_000_000;
export const MAX_WORKERS = 256;
const PAUSE_POLL_MS = 200;
/** After Stop, answers still arriving within this time are recorded; later ones are not awaited. */
const STOP_GRACE_MS = 500;

function sleep(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/** The text of any failure; even one whose own conversion to text fails. */
function failureText(failure: unknown): string {
  try {
    return String(failure);
  } catch {
    return "an error without a text";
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
  /** Ends the requests still under way once a stopped run has waited long enough. */
  abandon: AbortController;
}

/** Why an ID that was fetched still failed: its line never reached the file. */
class Abandoned {
  toString(): string {
    return "stopped before the answer came";
  }
}

function isAbort(failure: unknown): boolean {
  return typeof failure === "object" && failure !== null && (failure as { name?: unknown }).name === "AbortError";
}

class LineNotWritten {
  constructor(readonly reason: string) {}
  toString(): string {
    return `fetched, but not written to the CSV file: ${this.reason}`;
  }
}

export function fetchActions({ get, peek, set, buffer, deps }: StoreKit): FetchActions {
  let runNumber = 0;
  const liveRuns = new Set<Run>();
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
      try {
        const response = await requestJson(deps.fetch, buildUrl(record, id), run.headers, true, run.abandon.signal);
        await recordResult(run, i, id, response);
      } catch (failure) {
        failId(run, i, id, run.abandon.signal.aborted && isAbort(failure) ? new Abandoned() : failure);
      }
      await waitDelay(run);
    }
  }

  /** The delay after an ID; a stopped run does not wait for it to run out. */
  async function waitDelay(run: Run): Promise<void> {
    let left = run.delayMs;
    while (left > 0 && !isStopped(run)) {
      const step = Math.min(left, PAUSE_POLL_MS);
      await sleep(step);
      left -= step;
    }
  }

  function failId(run: Run, i: number, id: string, failure: unknown): void {
    run.errorCount++;
    buffer.setError();
    run.failedIds.push(id);
    runLog(run, `[${i + 1}/${run.ids.length}] FAILED (${id}): ${failureText(failure)}`, "error");
  }

  /**
   * Row, CSV line and log entry of one fetched ID. Anything that goes wrong
   * before the line is in the file throws, and the caller fails the ID: a row
   * that never reached the file would be lost from the user's results.
   */
  async function recordResult(run: Run, i: number, id: string, response: unknown): Promise<void> {
    const row = buildRow(response, run.record.selectedFields);
    // Columns, CSV path and created_at follow the tab as it is now.
    const current = currentRecord(run);
    if (current?.selectedFields.includes(CREATED_AT)) {
      setMember(row, CREATED_AT, createdAtStamp(deps.now()));
    }
    const entry = `[${i + 1}/${run.ids.length}] OK: ${loggedUrl(run.record, id)}`;
    if (current && current.csvPath !== "") {
      const line = csvRowLine(row, current.selectedFields);
      try {
        await appendTextFile(current.csvPath, line);
      } catch (error) {
        throw new LineNotWritten(errorText(error));
      }
    }
    buffer.addRow(row);
    runLog(run, entry, "success");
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
      const run: Run = {
        number: ++runNumber,
        record,
        ids,
        headers: requestHeaders(record),
        // A delay that reads as infinite (1e999) would never end: it is no delay.
        delayMs: delay !== null && Number.isFinite(delay) && delay > 0 ? delay * 1000 : 0,
        nextIndex: 0,
        errorCount: 0,
        failedIds: [],
        abandon: new AbortController(),
      };
      set({ isRunning: true, hasError: false, tableRows: [], statusText: "Starting..." });
      // Workers beyond the number of IDs would end at once.
      const count = Math.min(Number(workers), ids.length);
      liveRuns.add(run);
      const outcomes = await Promise.allSettled(Array.from({ length: count }, () => runWorker(run)));
      liveRuns.delete(run);
      for (const outcome of outcomes) {
        if (outcome.status === "rejected") {
          // Whatever broke, the run does not end as if nothing had.
          run.errorCount++;
          buffer.setError();
          log(`Run failed: ${failureText(outcome.reason)}`, "error", [record.authKey]);
        }
      }
      await endRun(run);
    },

    togglePause() {
      set((s) => ({ isPaused: !s.isPaused }));
    },

    stopFetch() {
      set({ isRunning: false, isPaused: false, statusText: "Stopped." });
      // A request with no answer would keep the run from ever ending; it is
      // given up (and its ID listed as failed) after a short grace.
      for (const run of liveRuns) setTimeout(() => run.abandon.abort(), STOP_GRACE_MS);
    },
  };
}
