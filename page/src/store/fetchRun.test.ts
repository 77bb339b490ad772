// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { rowObjects } from "../work/tableTestKit";
import type { Invoke } from "../host/invoke";
import { makeTestStore, messages } from "./testStore";
import type { WorkRecord } from "../work/workRecord";
import { fullConfigForm, parseConfigText } from "../work/configFile";
import { leafText } from "../views/sampleTree";
import { BIG_NUMBERS_BODY, closedPort, startTestServer, type TestServer } from "../engine/testServer";

let server: TestServer;
beforeAll(async () => {
  server = await startTestServer();
});
afterAll(() => server.close());

const NOW = new Date(2026, 0, 2, 3, 4, 5);

function setUp(changes: Partial<WorkRecord>, files: Record<string, string> = {}) {
  const t = makeTestStore(files, { now: () => NOW });
  t.state().addWork();
  const id = t.state().activeWorkId!;
  t.state().updateWork(id, {
    name: "W",
    url: `${server.base}/{id}`,
    variableMode: "List",
    selectedFields: ["data.id", "data.name"],
    csvPath: "/r.csv",
    ...changes,
  });
  return { ...t, id };
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
const requestsSince = (from: number) => server.seen.slice(from).map((r) => r.url);
// Bounded by the test's own timeout, not by a guess at how fast a busy machine is.
async function until(done: () => boolean) {
  while (!done()) await sleep(5);
}

describe("a run", () => {
  it("fetches every ID, fills the table, appends one CSV line each and logs each result", async () => {
    const { host, store, state } = setUp(
      { variableMode: "Range", rangeStart: "1", rangeEnd: "3", url: `${server.base}/item/{id}`, concurrency: "1" },
      { "/r.csv": '"id","name"\n' },
    );
    await state().startFetch();
    expect(rowObjects(state().tableRows)).toEqual([
      { id: "1", name: "n1" },
      { id: "2", name: "n2" },
      { id: "3", name: "n3" },
    ]);
    expect(host.files.get("/r.csv")).toBe('"id","name"\n"1","n1"\n"2","n2"\n"3","n3"\n');
    expect(messages(store)).toEqual([1, 2, 3].map((i) => ["success", `[${i}/3] OK: ${server.base}/item/${i}`]));
    expect(state()).toMatchObject({ isRunning: false, hasError: false, statusText: "Done. 3 fetched, 0 errors." });
    expect([...host.files.keys()]).toEqual(["/r.csv"]);
  });

  it("counts, lists and logs failures, writes them to a side file and goes on", async () => {
    const { host, store, state } = setUp({
      listvalues: "item/1\nstatus/404/2\ntext/3\nitem/4",
      concurrency: "1",
      csvPath: "/a/r.csv",
    });
    await state().startFetch();

    const log = messages(store);
    expect(log[1]).toEqual(["error", "[2/4] FAILED (status/404/2): Error: HTTP 404"]);
    expect(log[2][1]).toMatch(/^\[3\/4\] FAILED \(text\/3\): SyntaxError: /);
    expect(log[4]).toEqual(["success", "2 failed IDs saved to /a/r_failed_20260102_0304.txt"]);
    expect(host.files.get("/a/r_failed_20260102_0304.txt")).toBe("status/404/2\ntext/3");
    expect(state()).toMatchObject({ hasError: true, statusText: "Done. 4 fetched, 2 errors." });
    expect(state().tableRows).toHaveLength(2);
  });

  it("fails an ID whose connection is refused", async () => {
    const port = await closedPort();
    const { store, state } = setUp({ url: `http://127.0.0.1:${port}/{id}`, listvalues: "x", csvPath: "" });
    await state().startFetch();
    expect(messages(store)).toEqual([["error", "[1/1] FAILED (x): TypeError: fetch failed"]]);
  });

  it("a later run ending in the same minute keeps the earlier failed-ID file", async () => {
    const { host, state } = setUp({ listvalues: "status/500/1", csvPath: "/b/r.csv" });
    await state().startFetch();
    await state().startFetch();
    expect(host.files.get("/b/r_failed_20260102_0304.txt")).toBe("status/500/1");
    expect(host.files.get("/b/r_failed_20260102_0304_2.txt")).toBe("status/500/1");
  });

  it("logs a failed failed-ID write and still ends", async () => {
    const { host, store, state } = setUp({ listvalues: "status/500/1", csvPath: "/c/r.csv" });
    host.failNext("write_text_file", "/c/r_failed_20260102_0304.txt", "Permission denied (os error 13)");
    await state().startFetch();
    expect(messages(store).at(-1)).toEqual([
      "error",
      "Failed to save failed IDs to /c/r_failed_20260102_0304.txt: Permission denied (os error 13)",
    ]);
    expect(state().isRunning).toBe(false);
  });

  it("records results in the order requests complete", async () => {
    const { host, store, state } = setUp({ listvalues: "held/1, held/2, held/3", concurrency: "3" });
    const run = state().startFetch();
    await server.whenHeld(3);
    for (const [i, id] of ["2", "3", "1"].entries()) {
      server.release(id);
      await until(() => messages(store).length > i);
    }
    await run;
    expect(rowObjects(state().tableRows).map((r) => r.id)).toEqual(["2", "3", "1"]);
    expect(host.files.get("/r.csv")).toBe('"2","n2"\n"3","n3"\n"1","n1"\n');
    expect(messages(store).map((m) => m[1].slice(0, 5))).toEqual(["[2/3]", "[3/3]", "[1/3]"]);
  });

  it("keeps as many requests under way as the concurrency asks, no more", async () => {
    const before = server.maxInFlight;
    expect(before).toBeLessThanOrEqual(3);
    // Each answer waits until four requests are under way, so a fifth worker would show.
    const list = Array.from({ length: 12 }, (_, i) => `gate/4/${i}`).join(",");
    const { state } = setUp({ listvalues: list, concurrency: "4" });
    await state().startFetch();
    expect(server.maxInFlight).toBe(4);
    expect(state().tableRows).toHaveLength(12);
  });

  it.each(["0", "-2", "abc", ""])("concurrency %j runs one worker", async (concurrency) => {
    const { state } = setUp({ listvalues: "slow/50/1, slow/10/2", concurrency });
    await state().startFetch();
    expect(rowObjects(state().tableRows).map((r) => r.id)).toEqual(["1", "2"]);
  });

  it("waits the delay after every request, the last one included", async () => {
    const { state } = setUp({ listvalues: "item/1, item/2", concurrency: "1", delay: "0.15" });
    const from = server.seen.length;
    const started = Date.now();
    await state().startFetch();
    const elapsed = Date.now() - started;
    const [a, b] = server.seen.slice(from);
    expect(b.at - a.at).toBeGreaterThanOrEqual(140);
    expect(elapsed).toBeGreaterThanOrEqual(290);
  });

  it("shows the ID just started, with the error count once one failed", async () => {
    const { store, state } = setUp({ listvalues: "status/500/1, item/2", concurrency: "1", delay: "0.05" });
    const seen: string[] = [];
    store.subscribe((s) => {
      if (seen.at(-1) !== s.statusText) seen.push(s.statusText);
    });
    await state().startFetch();
    expect(seen).toEqual([
      "Starting...",
      "Fetching W (1 / 2)",
      "Fetching W (2 / 2 / Error 1)",
      "Done. 2 fetched, 1 errors.",
    ]);
  });

  it("sends the bearer header only in Token mode and shows the key parameter as ***", async () => {
    const token = setUp({ listvalues: "item/1", addAuthKey: true, authKeyType: "Token", authKey: "tok" });
    let from = server.seen.length;
    await token.state().startFetch();
    expect(server.seen[from].headers.authorization).toBe("Bearer tok");

    const param = setUp({ listvalues: "item/1", addAuthKey: true, authKeyType: "QueryParam", authKey: "k3y" });
    from = server.seen.length;
    await param.state().startFetch();
    expect(server.seen[from].url).toBe("/item/1?apikey=k3y");
    expect(server.seen[from].headers.authorization).toBeUndefined();
    expect(messages(param.store)).toEqual([["success", `[1/1] OK: ${server.base}/item/1?apikey=***`]]);
  });
});

describe("a long run", () => {
  it("keeps every row and entry in completion order while changing the store in batches", async () => {
    const n = 2000;
    const t = makeTestStore({}, { now: () => NOW, scheduleFlush: (f) => setTimeout(f, 50) });
    t.state().addWork();
    const id = t.state().activeWorkId!;
    t.state().updateWork(id, {
      url: `${server.base}/item/{id}`,
      variableMode: "Range",
      rangeStart: "1",
      rangeEnd: String(n),
      concurrency: "8",
      selectedFields: ["data.id"],
      csvPath: "/long.csv",
    });
    let changes = 0;
    t.store.subscribe(() => changes++);
    const run = t.state().startFetch();
    await sleep(30);
    t.state().addLog("from outside");
    await run;
    const rows = rowObjects(t.state().tableRows).map((r) => Number(r.id));
    expect(rows.slice().sort((a, b) => a - b)).toEqual(Array.from({ length: n }, (_, i) => i + 1));
    const log = messages(t.store);
    const okIds = log.filter((m) => m[0] === "success").map((m) => Number(/item\/(\d+)$/.exec(m[1])![1]));
    expect(okIds).toEqual(rows);
    const lines = t.host.files.get("/long.csv")!.trimEnd().split("\n");
    expect(lines.map((l) => Number(l.slice(1, -1)))).toEqual(rows);
    // The outside entry sits among the run's entries where it was made, not at the end.
    const outside = log.findIndex((m) => m[1] === "from outside");
    expect(outside).toBeGreaterThan(-1);
    expect(outside).toBeLessThan(log.length - 1);
    expect(changes).toBeLessThan(n / 5);
  }, 60_000);
});

describe("the tab during a run", () => {
  it("created_at follows the tab's current columns", async () => {
    const { host, state, id } = setUp({ listvalues: "slow/60/1", selectedFields: ["data.id"] });
    const run = state().startFetch();
    state().updateWork(id, { selectedFields: ["data.id", "created_at"] });
    await run;
    const stamp = NOW.toISOString().replace("T", " ");
    expect(rowObjects(state().tableRows)).toEqual([{ id: "1", created_at: stamp }]);
    expect(host.files.get("/r.csv")).toBe(`"1","${stamp}"\n`);
  });

  it("closing the run's tab keeps filling the table but writes no CSV line and no failed-ID file", async () => {
    const { host, state, id } = setUp({ listvalues: "slow/60/1, status/500/2", concurrency: "2" });
    const run = state().startFetch();
    state().closeWork(id);
    await run;
    expect(rowObjects(state().tableRows)).toEqual([{ id: "1", name: "n1" }]);
    expect(host.files.size).toBe(0);
    expect(state().statusText).toBe("Done. 2 fetched, 1 errors.");
  });

  it("an ID whose line could not be appended fails: counted, logged with the reason, listed for a re-run", async () => {
    const { host, store, state } = setUp({ listvalues: "item/1, item/2", concurrency: "1", csvPath: "/full/r.csv" });
    host.failNext("append_text_file", "/full/r.csv", "No space left on device (os error 28)");
    await state().startFetch();
    expect(messages(store)).toEqual([
      [
        "error",
        "[1/2] FAILED (item/1): fetched, but not written to the CSV file: No space left on device (os error 28)",
      ],
      ["success", `[2/2] OK: ${server.base}/item/2`],
      ["success", "1 failed IDs saved to /full/r_failed_20260102_0304.txt"],
    ]);
    expect(host.files.get("/full/r_failed_20260102_0304.txt")).toBe("item/1");
    expect(host.files.get("/full/r.csv")).toBe('"2","n2"\n');
    expect(state()).toMatchObject({ hasError: true, statusText: "Done. 2 fetched, 1 errors." });
  });

  it.each<[string, Invoke]>([
    ["rejects", () => Promise.reject("the host bridge is not available")],
    [
      "throws",
      () => {
        throw new Error("the host bridge is not available");
      },
    ],
  ])("an append the page cannot hand to the host fails its ID when the bridge %s", async (how, broken) => {
    const { host, store, state } = setUp({ listvalues: "item/1, item/2", concurrency: "2", csvPath: `/${how}/r.csv` });
    const fake = host.invoke;
    host.invoke = (name, args) => (name === "append_text_file" ? broken(name, args) : fake(name, args));
    await state().startFetch();
    const failures = messages(store).filter((m) => m[0] === "error");
    expect(failures.map((m) => m[1]).sort()).toEqual(
      ["item/1", "item/2"].map(
        (id, i) =>
          `[${i + 1}/2] FAILED (${id}): fetched, but not written to the CSV file: the host bridge is not available`,
      ),
    );
    expect(host.files.get(`/${how}/r_failed_20260102_0304.txt`)?.split("\n").sort()).toEqual(["item/1", "item/2"]);
    expect(state().statusText).toBe("Done. 2 fetched, 2 errors.");
  });

  it("a value that cannot be recorded fails its ID alone and the run goes on", async () => {
    const { host, store, state } = setUp({
      listvalues: "deep/100000/1, item/2",
      concurrency: "1",
      selectedFields: ["data.id", "data.tags"],
      csvPath: "/deep/r.csv",
    });
    await state().startFetch();
    const log = messages(store);
    expect(log[0][0]).toBe("error");
    expect(log[0][1]).toMatch(/^\[1\/2\] FAILED \(deep\/100000\/1\): /);
    expect(log[1]).toEqual(["success", `[2/2] OK: ${server.base}/item/2`]);
    expect(rowObjects(state().tableRows)).toEqual([{ id: "2", tags: "a | b" }]);
    expect(host.files.get("/deep/r.csv")).toBe('"2","a | b"\n');
    expect(host.files.get("/deep/r_failed_20260102_0304.txt")).toBe("deep/100000/1");
    expect(state()).toMatchObject({ hasError: true, statusText: "Done. 2 fetched, 1 errors." });
  });

  it("log entries go to the tab active when they are made", async () => {
    const { store, state, id } = setUp({ listvalues: "slow/80/1", concurrency: "1" });
    const run = state().startFetch();
    state().addWork();
    const other = state().activeWorkId!;
    await run;
    expect(messages(store, id)).toEqual([]);
    expect(messages(store, other)).toEqual([["success", `[1/1] OK: ${server.base}/slow/80/1`]]);
  });
});

describe("pause and stop", () => {
  it("pause holds workers at their next check and resume goes on", async () => {
    const { state } = setUp({ listvalues: "held/41, item/2, item/3", concurrency: "1" });
    const from = server.seen.length;
    const run = state().startFetch();
    // The first request is under way as soon as startFetch has been called.
    state().togglePause();
    await server.whenHeld(1);
    server.release("41");
    await until(() => state().tableRows.length === 1);
    // Time enough for a worker that ignored the pause to ask for the next ID.
    await sleep(200);
    expect(requestsSince(from)).toEqual(["/held/41"]);
    expect(state()).toMatchObject({ isRunning: true, isPaused: true });
    expect(state().tableRows).toHaveLength(1);
    state().togglePause();
    await run;
    expect(requestsSince(from)).toEqual(["/held/41", "/item/2", "/item/3"]);
    expect(state().statusText).toBe("Done. 3 fetched, 0 errors.");
  });

  it("pause shows at once, leaving the gathered rows and entries to their own batch; none is lost", async () => {
    const flushes: (() => void)[] = [];
    const t = makeTestStore({}, { now: () => NOW, scheduleFlush: (flush) => flushes.push(flush) });
    const { state } = t;
    state().addWork();
    state().updateWork(state().activeWorkId!, {
      url: `${server.base}/{id}`,
      variableMode: "List",
      listvalues: "item/1, held/61",
      concurrency: "1",
      selectedFields: ["data.id"],
      csvPath: "/r.csv",
    });
    const run = state().startFetch();
    await server.whenHeld(1);
    await until(() => (t.host.files.get("/r.csv") ?? "") !== "");
    await sleep(20);
    state().togglePause();
    expect(state().isPaused).toBe(true);
    expect(state().tableRows.length).toBe(0);
    for (const flush of flushes.splice(0)) flush();
    expect(state().tableRows).toHaveLength(1);
    server.release("61");
    state().togglePause();
    await run;
    expect(rowObjects(state().tableRows).map((row) => row.id)).toEqual(["1", "61"]);
    expect(messages(t.store).filter(([type]) => type === "success")).toHaveLength(2);
  });

  it.each(["1e999", "-1e999", "Infinity"])("a delay of %s is no delay", async (delay) => {
    const { state } = setUp({ listvalues: "item/1, item/2", concurrency: "1", delay });
    const started = Date.now();
    await state().startFetch();
    expect(Date.now() - started).toBeLessThan(1000);
    expect(state().statusText).toBe("Done. 2 fetched, 0 errors.");
  });

  it("stop ends a run within a second, even in a long delay", async () => {
    const { host, store, state } = setUp({
      listvalues: "status/500/1, item/2",
      concurrency: "1",
      delay: "3600",
      csvPath: "/stop/r.csv",
    });
    const run = state().startFetch();
    await until(() => messages(store).length === 1);
    state().stopFetch();
    const stopped = Date.now();
    await run;
    expect(Date.now() - stopped).toBeLessThan(1000);
    expect(state().statusText).toBe("Done. 1 fetched, 1 errors.");
    expect(host.files.get("/stop/r_failed_20260102_0304.txt")).toBe("status/500/1");
  });

  it("stop ends a run within a second even when a request never answers; that ID is listed as failed", async () => {
    const { host, store, state } = setUp({
      listvalues: "item/1, slow/60000/2, item/3",
      concurrency: "1",
      csvPath: "/hung/r.csv",
    });
    const run = state().startFetch();
    while (state().statusText !== "Fetching W (2 / 3)") await sleep(10);
    state().stopFetch();
    const stopped = Date.now();
    await run;
    expect(Date.now() - stopped).toBeLessThan(1000);
    expect(state().statusText).toBe("Done. 2 fetched, 1 errors.");
    expect(host.files.get("/hung/r.csv")).toBe('"1","n1"\n');
    expect(host.files.get("/hung/r_failed_20260102_0304.txt")).toBe("slow/60000/2");
    expect(messages(store)[1]).toEqual(["error", "[2/3] FAILED (slow/60000/2): stopped before the answer came"]);
  });

  it("stop while paused ends the run", async () => {
    const { state } = setUp({ listvalues: "item/1, item/2", concurrency: "1", delay: "0.05" });
    const run = state().startFetch();
    state().togglePause();
    state().stopFetch();
    await run;
    expect(state()).toMatchObject({ isRunning: false, isPaused: false, statusText: "Done. 1 fetched, 0 errors." });
  });

  it("stop during a slow request still records it; Run again at once leaves the new run alone", async () => {
    const { store, state } = setUp({ listvalues: "held/11, item/2", concurrency: "1" });
    const from = server.seen.length;
    const first = state().startFetch();
    state().stopFetch();
    expect(state()).toMatchObject({ isRunning: false, statusText: "Stopped." });
    state().updateWork(state().activeWorkId!, { listvalues: "held/13" });
    const second = state().startFetch();
    await server.whenHeld(2);
    server.release("11");
    await first;
    // The first run took no further ID and its end left the second run's flags alone.
    expect(requestsSince(from)).toEqual(["/held/11", "/held/13"]);
    expect(state()).toMatchObject({ isRunning: true, statusText: "Fetching W (1 / 1)" });
    server.release("13");
    await second;
    expect(rowObjects(state().tableRows).map((r) => r.id)).toEqual(["11", "13"]);
    expect(state().statusText).toBe("Done. 1 fetched, 0 errors.");
    expect(messages(store).map((m) => m[1])).toEqual([
      `[1/2] OK: ${server.base}/held/11`,
      `[1/1] OK: ${server.base}/held/13`,
    ]);
  });
});

describe("refusals", () => {
  it.each<[string, Partial<WorkRecord>, string, boolean]>([
    ["no IDs", { variableMode: "Range", rangeStart: "5", rangeEnd: "3" }, "No IDs to fetch.", false],
    ["a list of only separators", { listvalues: ",\n," }, "No IDs to fetch.", false],
    [
      "no columns",
      { listvalues: "1", selectedFields: [] },
      "No columns defined. Please fetch a sample, select fields, and apply to CSV first.",
      true,
    ],
    [
      "too many IDs",
      { variableMode: "Range", rangeStart: "1", rangeEnd: "10000001" },
      "Too many IDs to fetch: 10000001 (at most 10000000 in one run).",
      false,
    ],
    [
      "a range too long for a double's digits",
      { variableMode: "Range", rangeStart: "1", rangeEnd: "1000000000000000000000000000000" },
      "Too many IDs to fetch: 1000000000000000000000000000000 (at most 10000000 in one run).",
      false,
    ],
    [
      "too many workers",
      { listvalues: "1", concurrency: "257" },
      "Concurrency too high: 257 (at most 256 requests at once).",
      false,
    ],
  ])("%s", async (_label, changes, message, hasError) => {
    const { host, store, state } = setUp(changes);
    store.setState({ statusText: "before" });
    const from = server.seen.length;
    await state().startFetch();
    expect(messages(store)).toEqual([["error", message]]);
    expect(state()).toMatchObject({ isRunning: false, hasError, statusText: "before" });
    expect(server.seen.length).toBe(from);
    expect(host.calls).toEqual([]);
  });

  it("does nothing on the home screen", async () => {
    const { state } = makeTestStore();
    await state().startFetch();
    expect(state().statusText).toBe("");
  });
});

describe("fetchSample", () => {
  it.each([
    ["item/5", { data: { id: 5, name: "n5", tags: ["a", "b"] } }],
    ["status/404/5", { error: "404" }],
  ])("keeps the JSON body of %s as the sample, whatever its status", async (value, sample) => {
    const { store, state } = setUp({});
    await state().fetchSample(value);
    expect(state().works[0].sampleData).toEqual(sample);
    expect(messages(store)).toEqual([["success", `Sample fetch OK: ${server.base}/${value}`]]);
    expect(state().hasError).toBe(false);
  });

  it("a body that is not JSON keeps the earlier sample and sets hasError", async () => {
    const { store, state, id } = setUp({});
    state().updateWork(id, { sampleData: { old: 1 } });
    await state().fetchSample("text/1");
    expect(state().works[0].sampleData).toEqual({ old: 1 });
    expect(messages(store)[0][1]).toMatch(/^Sample fetch failed: SyntaxError: /);
    expect(state().hasError).toBe(true);
  });

  it("stores the sample in the tab it was asked for, even after a tab change", async () => {
    const { state, id } = setUp({});
    const fetching = state().fetchSample("slow/60/9");
    state().addWork();
    await fetching;
    expect(state().works.find((w) => w.id === id)?.sampleData).toMatchObject({ data: { id: 9 } });
  });
});

describe("what the log shows", () => {
  const savedLog = async (t: ReturnType<typeof setUp>) => {
    t.host.dialogAnswers.push("/log.txt");
    await t.state().saveLog();
    return t.host.files.get("/log.txt")!;
  };

  it.each<[string, Partial<WorkRecord>]>([
    ["a bearer key with a line break", { authKeyType: "Token", authKey: "s3cr\net" }],
    [
      "a query key in a URL that cannot be parsed",
      { authKeyType: "QueryParam", authKey: "s3cr et", url: "http://[bad/{id}" },
    ],
  ])("never holds %s, in the view or the saved log", async (_label, changes) => {
    const t = setUp({ listvalues: "item/1", addAuthKey: true, ...changes });
    await t.state().fetchSample("item/1");
    await t.state().startFetch();
    const entries = messages(t.store);
    expect(entries.map(([type]) => type)).toEqual(["error", "error", "success"]);
    expect(entries.slice(0, 2).every(([, message]) => message.includes("***"))).toBe(true);
    const log = await savedLog(t);
    expect(log).not.toContain("s3cr");
  });

  it("keeps each entry on one line of the saved log, line breaks written as \\n", async () => {
    const forged = "\n[1:23:45 PM][SUCCESS] Done. all good";
    const t = setUp({ listvalues: "status/500/1", csvPath: `/r${forged}.csv` });
    await t.state().startFetch();
    const entries = t.state().works[0].logs;
    expect(entries.at(-1)!.message).toMatch(/^1 failed IDs saved to \/r\n/);
    const lines = (await savedLog(t)).split("\n");
    expect(lines).toHaveLength(entries.length);
    expect(lines.at(-1)).toMatch(
      /\]\[SUCCESS\] 1 failed IDs saved to \/r\\n\[1:23:45 PM\]\[SUCCESS\] Done\. all good_failed_/,
    );
  });
});

describe("numbers a double cannot hold", () => {
  const fields = ["data.id", "data.seq", "data.amount", "data.plain", "data.e", "data.wide", "data.tags"];
  const written = [
    "12345678901234567890",
    "9007199254740993",
    "0.12345678901234567890123",
    "1.5",
    "1e+21",
    "1000000000000000000000",
    '12345678901234567890 | {"n":9007199254740993}',
  ];

  it("reach the table and the CSV file with the digits the API wrote", async () => {
    const { host, state } = setUp({ listvalues: "digits/1", selectedFields: fields }, { "/r.csv": "" });
    await state().startFetch();
    const table = state().tableRows;
    expect(fields.map((f) => table.cell(0, f.slice(5)))).toEqual(written);
    expect(host.files.get("/r.csv")).toBe(written.map((w) => `"${w.replace(/"/g, "'")}"`).join(",") + "\n");
  });

  it("keep their digits in the sample tree and through a saved full configuration", async () => {
    const { state } = setUp({});
    await state().fetchSample("digits/1");
    const sample = state().works[0].sampleData as { data: Record<string, unknown> };
    expect(leafText(sample.data.id)).toBe("12345678901234567890");
    const saved = fullConfigForm(state().works[0]);
    expect(JSON.stringify(JSON.parse(saved).sampleData)).toBe(JSON.stringify(JSON.parse(BIG_NUMBERS_BODY)));
    for (const digits of [
      '"id": 12345678901234567890',
      '"seq": 9007199254740993',
      '"amount": 0.12345678901234567890123',
    ]) {
      expect(saved).toContain(digits);
    }
    const loaded = parseConfigText(saved) as { sampleData: unknown };
    expect(fullConfigForm({ ...state().works[0], sampleData: loaded.sampleData })).toBe(saved);
  });
});
