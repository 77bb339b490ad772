import { describe, expect, it } from "vitest";
import { newWork, type LogType, type WorkRecord } from "../work/workRecord";
import type { TableRow } from "../work/tableRow";
import { buildIdList } from "./idList";
import { runIds, type RunDeps, type RunHooks } from "./runLoop";
import { textFetchOf } from "./request";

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
    fetch: textFetchOf(async (url) => (answers[url] ?? (() => new Response("", { status: 404 })))()),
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
    w.deps.fetch = (url, ...rest) => (asked.push(url), fetch(url, ...rest));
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

  it("keeps its request going while a line waits for the file, holding at most one answer meanwhile", async () => {
    const ok = (v: number) => json(`{"data":{"v":${v}}}`);
    const w = world({ "http://127.0.0.1/a": ok(1), "http://127.0.0.1/b": ok(2), "http://127.0.0.1/c": ok(3) });
    const asked: string[] = [];
    const { fetch, appendTextFile } = w.deps;
    w.deps.fetch = (url, ...rest) => (asked.push(url), fetch(url, ...rest));
    let sendFirst: (() => void) | undefined;
    w.deps.appendTextFile = (path, content) =>
      sendFirst === undefined
        ? new Promise((resolve) => (sendFirst = () => resolve(appendTextFile(path, content))))
        : appendTextFile(path, content);
    const run = runIds(plan("a,b,c,d"), w.deps, w.hooks, new AbortController().signal);
    for (let k = 0; k < 10; k++) await tick();
    // a's line is held: b's answer waits for it, c is under way, d is not asked for yet.
    expect(asked.map((url) => url.slice(-1))).toEqual(["a", "b", "c"]);
    expect(w.appended).toEqual([]);
    sendFirst!();
    const result = await run;
    expect(w.appended.join("")).toBe('/r.csv: "1"\n/r.csv: "2"\n/r.csv: "3"\n');
    expect(w.rows).toEqual([{ v: 1 }, { v: 2 }, { v: 3 }]);
    expect(result.failedIds).toEqual(["d"]);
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

// Answers and appends held until the test lets each go.
function heldWorld(hooks: Partial<RunHooks> = {}) {
  const w = world({}, hooks);
  const answers = new Map<string, () => void>();
  w.deps.fetch = textFetchOf(
    (url, init) =>
      new Promise((resolve, reject) => {
        answers.set(url.slice("http://127.0.0.1/".length), () => resolve(json(`{"data":{"v":"${url.slice(-1)}"}}`)()));
        init.signal?.addEventListener("abort", () =>
          reject(Object.assign(new Error("aborted"), { name: "AbortError" })),
        );
      }),
  );
  const sends: { content: string; land: () => void; fail: (reason: string) => void }[] = [];
  const appendsSeen: string[] = [];
  w.deps.appendTextFile = (path, content) =>
    new Promise((resolve, reject) => {
      appendsSeen.push(`${path}: ${content}`);
      sends.push({
        content,
        land: () => (w.appended.push(`${path}: ${content}`), resolve()),
        fail: (reason) => reject(reason),
      });
    });
  async function answer(...which: string[]) {
    for (const id of which) {
      while (!answers.has(id)) await tick();
      answers.get(id)!();
      answers.delete(id);
      for (let k = 0; k < 3; k++) await tick();
    }
  }
  async function settle() {
    for (let k = 0; k < 5; k++) await tick();
  }
  return { ...w, answer, sends, appendsSeen, settle };
}

describe("runIds writing lines in groups", () => {
  it("sends the lines that came during an append together, in answer order, with rows once landed", async () => {
    const w = heldWorld();
    const run = runIds({ ...plan("a,b,c,d"), workers: 4 }, w.deps, w.hooks, new AbortController().signal);
    await w.answer("b");
    expect(w.appendsSeen).toEqual(['/r.csv: "b"\n']);
    await w.answer("d", "a", "c");
    await w.settle();
    // Still one command under way; the others wait for it.
    expect(w.appendsSeen).toEqual(['/r.csv: "b"\n']);
    expect(w.rows).toEqual([]);
    w.sends[0].land();
    await w.settle();
    expect(w.appendsSeen).toEqual(['/r.csv: "b"\n', '/r.csv: "d"\n"a"\n"c"\n']);
    expect(w.rows).toEqual([{ v: "b" }]);
    w.sends[1].land();
    await run;
    expect(w.rows).toEqual([{ v: "b" }, { v: "d" }, { v: "a" }, { v: "c" }]);
    expect(w.logs.map((l) => l[1])).toEqual([
      "[2/4] OK: http://127.0.0.1/b",
      "[4/4] OK: http://127.0.0.1/d",
      "[1/4] OK: http://127.0.0.1/a",
      "[3/4] OK: http://127.0.0.1/c",
    ]);
  });

  it("fails every ID of a group whose append failed with the same reason, and writes the next group", async () => {
    const w = heldWorld();
    const run = runIds({ ...plan("a,b,c,d"), workers: 4 }, w.deps, w.hooks, new AbortController().signal);
    await w.answer("a", "b", "c");
    w.sends[0].land();
    await w.settle();
    await w.answer("d");
    w.sends[1].fail("No space left on device (os error 28)");
    await w.settle();
    w.sends[2].land();
    const result = await run;
    expect(w.appended).toEqual(['/r.csv: "a"\n', '/r.csv: "d"\n']);
    expect(w.logs).toEqual([
      ["success", "[1/4] OK: http://127.0.0.1/a"],
      ["error", "[2/4] FAILED (b): fetched, but not written to the CSV file: No space left on device (os error 28)"],
      ["error", "[3/4] FAILED (c): fetched, but not written to the CSV file: No space left on device (os error 28)"],
      ["success", "[4/4] OK: http://127.0.0.1/d"],
    ]);
    expect(w.rows).toEqual([{ v: "a" }, { v: "d" }]);
    expect(result).toMatchObject({ errorCount: 2, failedIds: ["b", "c"] });
  });

  it("puts a line made after the tab's CSV file changed into a group of its own", async () => {
    let record = plan("").record;
    const w = heldWorld({ currentRecord: () => record });
    const run = runIds({ ...plan("a,b,c,d"), workers: 4 }, w.deps, w.hooks, new AbortController().signal);
    await w.answer("a", "b");
    record = { ...record, csvPath: "/other.csv" };
    await w.answer("c");
    record = { ...record, selectedFields: ["data.v", "data.v"] };
    await w.answer("d");
    for (let k = 0; k < 3; k++) {
      w.sends[k].land();
      await w.settle();
    }
    await run;
    expect(w.appended).toEqual(['/r.csv: "a"\n', '/r.csv: "b"\n', '/other.csv: "c"\n"d","d"\n']);
  });

  it("stopped with lines waiting, ends only once each is in the file", async () => {
    let stopped = false;
    const w = heldWorld({ isStopped: () => stopped });
    let ended = false;
    const abandon = new AbortController();
    const run = runIds({ ...plan("a,b,c,d,e,f"), workers: 3 }, w.deps, w.hooks, abandon.signal).finally(
      () => (ended = true),
    );
    await w.answer("a", "b", "c");
    stopped = true;
    // The requests that were still under way are given up.
    abandon.abort();
    w.sends[0].land();
    await w.settle();
    expect(ended).toBe(false);
    w.sends[1].land();
    const result = await run;
    expect(w.appended).toEqual(['/r.csv: "a"\n', '/r.csv: "b"\n"c"\n']);
    expect(w.rows).toHaveLength(3);
    expect(result).toMatchObject({ taken: 6, errorCount: 3, failedIds: ["d", "e", "f"] });
  });
});
