import { describe, expect, it } from "vitest";
import { LogList } from "../work/logList";
import { rowObjects } from "../work/tableTestKit";
import { fullConfigForm } from "../work/configFile";
import { INVALID_CONFIG_NOTICE, newWork } from "../work/workRecord";
import { formatLog } from "./logEntry";
import { makeTestStore, messages } from "./testStore";

describe("tabs", () => {
  it("adds tabs at the end and activates them", () => {
    const { state } = makeTestStore();
    state().addWork();
    state().addWork();
    const [a, b] = state().works;
    expect(a).toEqual(newWork(a.id));
    expect(state().activeWorkId).toBe(b.id);
  });

  it.each([
    ["the active of three", 0, 0, 2],
    ["the active last of three", 2, 2, 1],
    ["a tab that is not active", 0, 1, 0],
  ])("closing %s", (_label, active, closed, expectedActive) => {
    const { state } = makeTestStore();
    for (let i = 0; i < 3; i++) state().addWork();
    const ids = state().works.map((w) => w.id);
    state().setActiveWork(ids[active]);
    state().closeWork(ids[closed]);
    expect(state().works.map((w) => w.id)).toEqual(ids.filter((id) => id !== ids[closed]));
    expect(state().activeWorkId).toBe(ids[expectedActive]);
  });

  it("closing the only tab shows the home screen", () => {
    const { state } = makeTestStore();
    state().addWork();
    state().closeWork(state().works[0].id);
    expect(state().activeWorkId).toBeNull();
  });

  it("updateWork makes a new record in a new list and leaves others as they are", () => {
    const { state } = makeTestStore();
    state().addWork();
    state().addWork();
    const before = state().works;
    state().updateWork(before[0].id, { url: "http://x/{id}" });
    const after = state().works;
    expect(after).not.toBe(before);
    expect(after[0]).toEqual({ ...before[0], url: "http://x/{id}" });
    expect(after[1]).toBe(before[1]);
    state().updateWork("no-such-tab", { url: "y" });
    expect(state().works[0].url).toBe("http://x/{id}");
  });

  it("addLog goes to the active tab, defaults to info, and is dropped on the home screen", () => {
    const { store, state } = makeTestStore();
    state().addLog("dropped");
    expect(state().works).toEqual([]);
    state().addWork();
    state().addLog("hello");
    state().addLog("bad", "error");
    expect(messages(store)).toEqual([
      ["info", "hello"],
      ["error", "bad"],
    ]);
    expect(state().works[0].logs.at(0).time).toMatch(/\d/);
  });

  it("notifies subscribers once per change with new and previous state", () => {
    const { store, state } = makeTestStore();
    const seen: [unknown, unknown][] = [];
    store.subscribe((now, before) => seen.push([now.works.length, before.works.length]));
    state().addWork();
    expect(seen).toEqual([[1, 0]]);
  });

  it("Home keeps the tabs and Close All drops them, each in one update that leaves a run's flags", () => {
    const { store, state } = makeTestStore();
    state().addWork();
    state().addWork();
    store.setState({ isRunning: true });
    const works = state().works;
    const seen: [number, string | null][] = [];
    store.subscribe((now) => seen.push([now.works.length, now.activeWorkId]));
    state().showHome();
    expect(state().works).toBe(works);
    state().closeAllWorks();
    expect(seen).toEqual([
      [2, null],
      [0, null],
    ]);
    expect(state().isRunning).toBe(true);
  });
});

describe("loadConfig", () => {
  it("opens a valid file in a new active tab with its log, logging nothing itself", async () => {
    const file = fullConfigForm({
      ...newWork("from-file"),
      name: "Mine",
      logs: LogList.of([{ time: "1", message: "old", type: "info" }]),
    });
    const { store, state } = makeTestStore({ "/w.config.json": file });
    state().addWork();
    const first = state().works[0].id;
    await state().loadConfig("/w.config.json");
    const tab = state().works[1];
    expect(tab.id).not.toBe("from-file");
    expect(tab.id).not.toBe(first);
    expect(tab).toMatchObject({ name: "Mine", configPath: "/w.config.json" });
    expect(state().activeWorkId).toBe(tab.id);
    expect(messages(store)).toEqual([["info", "old"]]);
    expect(messages(store, first)).toEqual([]);
  });

  it("shows a key that a file's log holds in clear as ***, as every entry", async () => {
    const file = fullConfigForm({
      ...newWork("from-file"),
      authKey: "s3cr et",
      logs: LogList.of([
        { time: "1", message: "Failed to parse URL from http://[x/1?apikey=s3cr%20et", type: "error" },
      ]),
    });
    const { store, state } = makeTestStore({ "/w.config.json": file });
    await state().loadConfig("/w.config.json");
    expect(messages(store)).toEqual([["error", "Failed to parse URL from http://[x/1?apikey=***"]]);
    await state().reloadConfig("/w.config.json");
    expect(messages(store)[0]).toEqual(["error", "Failed to parse URL from http://[x/1?apikey=***"]);
  });

  it.each([
    ["an empty file", ""],
    ["white space and line feeds", " \n\n\t "],
    ["an empty object", "{}"],
  ])("loads %s as a work with all defaults", async (_label, text) => {
    const { state } = makeTestStore({ "/c.json": text });
    await state().loadConfig("/c.json");
    const tab = state().works[0];
    expect(tab).toEqual({ ...newWork(tab.id), configPath: "/c.json" });
  });

  it.each([
    ["a list", "[]", "Not a valid config file."],
    ["an unknown key", '{"nope": 1}', "Not a valid config file."],
    ["a byte-order mark before JSON", '\ufeff{"name":"a"}', /^Failed to load config: /],
    ["broken JSON", "{", /^Failed to load config: /],
    ["a missing file", undefined, "Failed to load config: No such file or directory (os error 2)"],
  ])("reports %s in the tab active before and opens nothing", async (_label, text, message) => {
    const { store, state } = makeTestStore(text === undefined ? {} : { "/c.json": text });
    state().addWork();
    await state().loadConfig("/c.json");
    expect(state().works).toHaveLength(1);
    const log = messages(store);
    expect(log).toHaveLength(1);
    expect(log[0][0]).toBe("error");
    expect(log[0][1]).toMatch(message);
  });

  it("from the home screen, an invalid file gives no message and no tab", async () => {
    const { state } = makeTestStore({ "/c.json": "[]" });
    await state().loadConfig("/c.json");
    expect(state().works).toEqual([]);
    expect(state().activeWorkId).toBeNull();
  });

  it("loads the work's CSV file when it names one", async () => {
    const { state } = makeTestStore({
      "/c.json": JSON.stringify({ csvPath: "/r.csv", selectedFields: ["data.old"] }),
      "/r.csv": '"id","name"\n"1","a"\n',
    });
    await state().loadConfig("/c.json");
    expect(state().works[0].selectedFields).toEqual(["data.id", "data.name"]);
    expect(rowObjects(state().tableRows)).toEqual([{ id: "1", name: "a" }]);
  });
});

describe("reloadConfig", () => {
  it("replaces the active tab whole under its own id and logs the load", async () => {
    const { store, state } = makeTestStore({ "/c.json": JSON.stringify({ id: "x", url: "http://h/{id}" }) });
    state().addWork();
    const id = state().activeWorkId!;
    state().updateWork(id, { name: "Edited", selectedFields: ["data.a"] });
    state().addLog("earlier");
    await state().reloadConfig("/c.json");
    const tab = state().works[0];
    expect(tab).toMatchObject({
      id,
      name: "New Work",
      url: "http://h/{id}",
      selectedFields: [],
      configPath: "/c.json",
    });
    expect(messages(store)).toEqual([["success", "Config loaded from /c.json"]]);
  });

  it("marks the path as not valid, and the next save asks for a path", async () => {
    const { host, store, state } = makeTestStore({ "/c.json": "5" });
    state().addWork();
    await state().reloadConfig("/c.json");
    expect(state().works[0].configPath).toBe(INVALID_CONFIG_NOTICE);
    expect(messages(store)).toEqual([["error", "Not a valid config file."]]);
    host.dialogAnswers.push("/new.config.json");
    await state().saveConfig();
    expect(host.calls.find((c) => c.name === "show_save_dialog")?.args).toEqual({
      defaultName: "New Work.config.json",
    });
    expect(state().works[0].configPath).toBe("/new.config.json");
  });

  it("does nothing on the home screen", async () => {
    const { host, state } = makeTestStore({ "/c.json": "{}" });
    await state().reloadConfig("/c.json");
    expect(host.calls).toEqual([]);
  });
});

describe("saveConfig", () => {
  it("writes the saved form to the tab's path without a dialog", async () => {
    const { host, store, state } = makeTestStore();
    state().addWork();
    const id = state().activeWorkId!;
    state().updateWork(id, { configPath: "/w.json", selectedFields: ["data.a"] });
    await state().saveConfig();
    const written = JSON.parse(host.files.get("/w.json")!);
    expect(Object.keys(written)).toHaveLength(17);
    expect(written.configPath).toBe("/w.json");
    expect(host.calls.some((c) => c.name === "show_save_dialog")).toBe(false);
    expect(messages(store)).toEqual([["success", "Config saved to /w.json"]]);
  });

  it("writes the earlier configPath into a file saved under a new path", async () => {
    const { host, state } = makeTestStore();
    state().addWork();
    host.dialogAnswers.push("/picked.json");
    await state().saveConfig();
    expect(JSON.parse(host.files.get("/picked.json")!).configPath).toBe("");
    expect(state().works[0].configPath).toBe("/picked.json");
  });

  it("a cancelled dialog writes and logs nothing", async () => {
    const { host, store, state } = makeTestStore();
    state().addWork();
    await state().saveConfig();
    expect(host.files.size).toBe(0);
    expect(messages(store)).toEqual([]);
  });

  it("a failed write is logged and leaves configPath", async () => {
    const { host, store, state } = makeTestStore();
    state().addWork();
    host.dialogAnswers.push("/nodir/w.json");
    host.failNext("write_text_file", "/nodir/w.json", "No such file or directory (os error 2)");
    await state().saveConfig();
    expect(state().works[0].configPath).toBe("");
    expect(messages(store)).toEqual([["error", "Failed to save config: No such file or directory (os error 2)"]]);
  });
});

describe("saveLog", () => {
  it("writes one line per entry without a final line feed, then logs Log saved.", async () => {
    const { host, store, state } = makeTestStore();
    state().addWork();
    state().addLog("one");
    state().addLog("two", "success");
    state().addLog("three", "error");
    const entries = state().works[0].logs;
    host.dialogAnswers.push("/log.txt");
    await state().saveLog();
    const text = host.files.get("/log.txt")!;
    expect(text).toBe(formatLog(entries));
    expect(text.split("\n")).toEqual([
      `[${entries.at(0).time}][INFO] one`,
      `[${entries.at(1).time}][SUCCESS] two`,
      `[${entries.at(2).time}][ERROR] three`,
    ]);
    expect(host.calls.find((c) => c.name === "show_save_dialog")?.args).toEqual({ defaultName: "fetch_log.txt" });
    expect(messages(store).at(-1)).toEqual(["success", "Log saved."]);
  });

  it("an empty log gives an empty file", async () => {
    const { host, state } = makeTestStore();
    state().addWork();
    host.dialogAnswers.push("/log.txt");
    await state().saveLog();
    expect(host.files.get("/log.txt")).toBe("");
  });

  it("a failed write is logged", async () => {
    const { host, store, state } = makeTestStore();
    state().addWork();
    host.dialogAnswers.push("/log.txt");
    host.failNext("write_text_file", "/log.txt", "Permission denied (os error 13)");
    await state().saveLog();
    expect(messages(store)).toEqual([["error", "Failed to save log: Permission denied (os error 13)"]]);
  });
});
