import { describe, expect, it } from "vitest";
import { newWork, type LogType, type WorkRecord } from "../work/workRecord";
import type { TableRow } from "../work/tableRow";
import { buildIdList } from "./idList";
import { runIds, type RunDeps, type RunHooks } from "./runLoop";

// The run loop alone: no store, no host, no server. A fake fetch answers by
// URL; the hooks record what the loop reports.

function plan(listvalues: string, changes: Partial<WorkRecord> = {}) {
  const record = {
    ...newWork("w"),
    name: "W",
    url: "http://127.0.0.1/{id}",
    variableMode: "List",
    listvalues,
    selectedFields: ["data.v"],
    csvPath: "/r.csv",
    ...changes,
  };
  return { record, ids: buildIdList(record), headers: undefined, delayMs: 0, workers: 1 };
}

function world(answers: Record<string, () => Response>, hooks: Partial<RunHooks> = {}) {
  const rows: TableRow[] = [];
  const logs: [LogType, string][] = [];
  const appended: string[] = [];
  const statuses: string[] = [];
  let errors = 0;
  const deps: RunDeps = {
    fetch: async (url) => (answers[url] ?? (() => new Response("", { status: 404 })))(),
    now: () => new Date(2026, 0, 2, 3, 4, 5),
    appendTextFile: async (path, content) => void appended.push(`${path}: ${content}`),
  };
  const record = plan("").record;
  const fullHooks: RunHooks = {
    isPaused: () => false,
    isStopped: () => false,
    currentRecord: () => record,
    addRow: (row) => void rows.push(row),
    log: (message, type) => void logs.push([type, message]),
    setStatus: (text) => void statuses.push(text),
    setError: () => void errors++,
    ...hooks,
  };
  return { deps, hooks: fullHooks, rows, logs, appended, statuses, errors: () => errors };
}

const json = (body: string) => () => new Response(body, { status: 200 });
const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("runIds", () => {
  it("records each answer as a row, a CSV line and an entry, and fails the others with their reason", async () => {
    const w = world({
      "http://127.0.0.1/a": json('{"data":{"v":1}}'),
      "http://127.0.0.1/c": json('{"data":{"v":"x"}}'),
    });
    const result = await runIds(plan("a,b,c"), w.deps, w.hooks, new AbortController().signal);
    expect(w.rows).toEqual([{ v: 1 }, { v: "x" }]);
    expect(w.appended).toEqual(['/r.csv: "1"\n', '/r.csv: "x"\n']);
    expect(w.logs).toEqual([
      ["success", "[1/3] OK: http://127.0.0.1/a"],
      ["error", "[2/3] FAILED (b): Error: HTTP 404"],
      ["success", "[3/3] OK: http://127.0.0.1/c"],
    ]);
    expect(w.statuses).toEqual(["Fetching W (1 / 3)", "Fetching W (2 / 3)", "Fetching W (3 / 3 / Error 1)"]);
    expect(result).toEqual({ taken: 3, errorCount: 1, failedIds: ["b"], crashes: [] });
    expect(w.errors()).toBe(1);
  });

  it("asks for the next ID while the last line is on its way to the file, and ends once it is there", async () => {
    const w = world({ "http://127.0.0.1/a": json('{"data":{"v":1}}'), "http://127.0.0.1/b": json('{"data":{"v":2}}') });
    const asked: string[] = [];
    const { fetch, appendTextFile } = w.deps;
    w.deps.fetch = (url, init) => (asked.push(url), fetch(url, init));
    const noop = () => {};
    let sendFirst = noop;
    w.deps.appendTextFile = (path, content) =>
      sendFirst === noop
        ? new Promise((resolve) => (sendFirst = () => resolve(appendTextFile(path, content))))
        : appendTextFile(path, content);
    let ended = false;
    const run = runIds(plan("a,b"), w.deps, w.hooks, new AbortController().signal).finally(() => (ended = true));
    while (asked.length < 2) await tick();
    // Time enough for the second line to overtake the first, or the run to end without it.
    for (let k = 0; k < 5; k++) await tick();
    expect(w.appended).toEqual([]);
    expect(ended).toBe(false);
    sendFirst();
    await run;
    expect(w.appended).toEqual(['/r.csv: "1"\n', '/r.csv: "2"\n']);
    expect(w.rows).toEqual([{ v: 1 }, { v: 2 }]);
  });

  it("fails an ID whose line could not be appended, and makes no row of it", async () => {
    const w = world({ "http://127.0.0.1/a": json('{"data":{"v":1}}') });
    w.deps.appendTextFile = () => Promise.reject("disk full");
    const result = await runIds(plan("a"), w.deps, w.hooks, new AbortController().signal);
    expect(w.rows).toEqual([]);
    expect(w.logs).toEqual([["error", "[1/1] FAILED (a): fetched, but not written to the CSV file: disk full"]]);
    expect(result.failedIds).toEqual(["a"]);
  });

  it("takes no ID once stopped, and reports a broken worker instead of ending as if nothing had", async () => {
    const stopped = world({}, { isStopped: () => true });
    expect(await runIds(plan("a,b"), stopped.deps, stopped.hooks, new AbortController().signal)).toEqual({
      taken: 0,
      errorCount: 0,
      failedIds: [],
      crashes: [],
    });
    const broken = world(
      {},
      {
        setStatus: () => {
          throw new Error("view gone");
        },
      },
    );
    const result = await runIds(plan("a"), broken.deps, broken.hooks, new AbortController().signal);
    expect(result.errorCount).toBe(1);
    expect(String(result.crashes[0])).toBe("Error: view gone");
  });
});
