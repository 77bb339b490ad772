import { csvLineMaker, CREATED_AT } from "../csv/csvFormat";
import { setMember, type TableRow } from "../work/tableRow";
import type { LogType, WorkRecord } from "../work/workRecord";
import { errorText } from "../host/invoke";
import type { IdList } from "./idList";
import { groupedAppender } from "./groupedAppend";
import { requestJson, type TextFetch } from "./request";
import { urlsWithKey } from "./requestUrl";
import { rowBuilder, createdAtStamp } from "./rowBuilding";

// A run's loop, knowing no store: what it needs comes in as dependencies, what
// it learns and makes goes out through hooks, so whoever starts it keeps the
// state and decides how often the views see it.

const PAUSE_POLL_MS = 200;

/** What to run: the tab as it was when the run began, and the settings read from it. */
export interface RunPlan {
  record: WorkRecord;
  ids: IdList;
  headers: Record<string, string> | undefined;
  delayMs: number;
  workers: number;
}

export interface RunDeps {
  fetch: TextFetch;
  now: () => Date;
  appendTextFile: (path: string, content: string) => Promise<void>;
}

export interface RunHooks {
  isPaused(): boolean;
  isStopped(): boolean;
  /** The run's tab as it is now; undefined once it is closed. */
  currentRecord(): WorkRecord | undefined;
  addRow(row: TableRow): void;
  log(message: string, type: LogType): void;
  setStatus(text: string): void;
  setError(): void;
}

export interface RunResult {
  /** IDs taken up, fetched or failed. */
  taken: number;
  /** Failed IDs and failed workers. */
  errorCount: number;
  failedIds: string[];
  /** Failures of a worker itself rather than of one ID. */
  crashes: unknown[];
}

function sleep(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/** The text of any failure; even one whose own conversion to text fails. */
export function failureText(failure: unknown): string {
  try {
    return String(failure);
  } catch {
    return "an error without a text";
  }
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

/**
 * Requests every ID of `plan` with `plan.workers` requests under way at most,
 * until all are taken or `hooks.isStopped()`. `abandon` ends the requests
 * still under way (their IDs fail).
 */
export async function runIds(plan: RunPlan, deps: RunDeps, hooks: RunHooks, abandon: AbortSignal): Promise<RunResult> {
  const { record, ids } = plan;
  const n = ids.length;
  let nextIndex = 0;
  const result: RunResult = { taken: 0, errorCount: 0, failedIds: [], crashes: [] };
  // Made once per run rather than once per result.
  const requestUrl = urlsWithKey(record, record.authKey);
  const loggedUrl = urlsWithKey(record, "***");
  const buildRow = rowBuilder(record.selectedFields);
  let lineFields: readonly string[] | undefined;
  let csvLine = csvLineMaker([]);
  const appendLine = groupedAppender(deps.appendTextFile);

  /**
   * One of the run's request slots. Without a delay, its next request starts
   * in the task that took the last answer, before that answer waits for the
   * line before it to reach the file: waiting for the host there would leave
   * the connection idle while lines go to the file in groups. Lines land,
   * and rows show, in the order answers are recorded; a slot holds at most
   * one line on its way and one answer waiting for it, so that what waits
   * for the file stays as few as the slots, and it ends once its last line
   * has landed.
   */
  async function runWorker(): Promise<void> {
    let recording: Promise<void> = Promise.resolve();
    try {
      let asking = nextAnswer();
      for (;;) {
        const next = await asking;
        if (next === null) return;
        if (!next.ok || plan.delayMs === 0) asking = nextAnswer();
        if (!next.ok) continue;
        const { i, id, response } = next;
        await recording;
        recording = recordResult(i, id, response).catch((failure: unknown) => failId(i, id, failure));
        if (plan.delayMs > 0) {
          await waitDelay();
          asking = nextAnswer();
        }
      }
    } finally {
      await recording;
    }
  }

  type Answer = { ok: true; i: number; id: string; response: unknown } | { ok: false };

  /** Takes the next ID and requests it; null once none is left or the run was stopped. */
  async function nextAnswer(): Promise<Answer | null> {
    while (hooks.isPaused()) {
      if (hooks.isStopped()) return null;
      await sleep(PAUSE_POLL_MS);
    }
    if (hooks.isStopped()) return null;
    const i = nextIndex++;
    if (i >= n) return null;
    const id = ids.at(i);
    hooks.setStatus(
      result.errorCount === 0
        ? `Fetching ${record.name} (${i + 1} / ${n})`
        : `Fetching ${record.name} (${i + 1} / ${n} / Error ${result.errorCount})`,
    );
    try {
      const response = await requestJson(deps.fetch, requestUrl(id), plan.headers, true, abandon);
      return { ok: true, i, id, response };
    } catch (failure) {
      failId(i, id, abandon.aborted && isAbort(failure) ? new Abandoned() : failure);
      if (plan.delayMs > 0) await waitDelay();
      return { ok: false };
    }
  }

  /** The delay after an ID; a stopped run does not wait for it to run out. */
  async function waitDelay(): Promise<void> {
    let left = plan.delayMs;
    while (left > 0 && !hooks.isStopped()) {
      const step = Math.min(left, PAUSE_POLL_MS);
      await sleep(step);
      left -= step;
    }
  }

  function failId(i: number, id: string, failure: unknown): void {
    result.errorCount++;
    hooks.setError();
    result.failedIds.push(id);
    hooks.log(`[${i + 1}/${n}] FAILED (${id}): ${failureText(failure)}`, "error");
  }

  /**
   * Row, CSV line and log entry of one fetched ID. Anything that goes wrong
   * before the line is in the file throws, and the caller fails the ID: a row
   * that never reached the file would be lost from the user's results.
   */
  async function recordResult(i: number, id: string, response: unknown): Promise<void> {
    const row = buildRow(response);
    // Columns, CSV path and created_at follow the tab as it is now.
    const current = hooks.currentRecord();
    if (current?.selectedFields.includes(CREATED_AT)) {
      setMember(row, CREATED_AT, createdAtStamp(deps.now()));
    }
    const entry = `[${i + 1}/${n}] OK: ${loggedUrl(id)}`;
    if (current && current.csvPath !== "") {
      if (current.selectedFields !== lineFields) {
        lineFields = current.selectedFields;
        csvLine = csvLineMaker(lineFields);
      }
      const line = csvLine(row);
      try {
        await appendLine(current.csvPath, line);
      } catch (error) {
        throw new LineNotWritten(errorText(error));
      }
    }
    hooks.addRow(row);
    hooks.log(entry, "success");
  }

  // Workers beyond the number of IDs would end at once.
  const count = Math.min(plan.workers, n);
  const outcomes = await Promise.allSettled(Array.from({ length: count }, () => runWorker()));
  for (const outcome of outcomes) {
    if (outcome.status === "rejected") {
      // Whatever broke, the run does not end as if nothing had.
      result.errorCount++;
      result.crashes.push(outcome.reason);
    }
  }
  result.taken = Math.min(nextIndex, n);
  return result;
}
