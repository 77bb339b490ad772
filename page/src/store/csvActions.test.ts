import { describe, expect, it } from "vitest";
import { rowObjects } from "../work/tableTestKit";
import { TableRows } from "../work/tableRows";
import { makeTestStore, messages } from "./testStore";

const NOW = new Date(2026, 0, 2, 3, 4, 5);

function storeWithTab(files: Record<string, string> = {}) {
  const t = makeTestStore(files, { now: () => NOW });
  t.state().addWork();
  const id = t.state().activeWorkId!;
  return { ...t, id };
}

describe("loadCsv", () => {
  it("takes the header as fields and the rows as the table", async () => {
    const { store, state, id } = storeWithTab({
      "/r.csv": '"id","user.name","created_at","data.x"\n"1","Ann","t","x1"\n',
    });
    await state().loadCsv("/r.csv");
    expect(state().works[0]).toMatchObject({
      csvPath: "/r.csv",
      selectedFields: ["data.id", "data.user.name", "created_at", "data.x"],
    });
    expect(rowObjects(state().tableRows)).toEqual([{ id: "1", "user.name": "Ann", created_at: "t", "data.x": "x1" }]);
    expect(messages(store, id)).toEqual([["success", "CSV loaded from /r.csv (1 rows)"]]);
  });

  it("a header-only file gives 0 rows and sets the columns", async () => {
    const { store, state } = storeWithTab({ "/r.csv": '"a","b"\n' });
    await state().loadCsv("/r.csv");
    expect(state().works[0].selectedFields).toEqual(["data.a", "data.b"]);
    expect(messages(store)).toEqual([["success", "CSV loaded from /r.csv (0 rows)"]]);
  });

  it.each(["", " \n", "\ufeff\r\n"])(
    "a blank file %j sets the path, empties the table, keeps the columns",
    async (text) => {
      const { store, state, id } = storeWithTab({ "/r.csv": text });
      state().updateWork(id, { selectedFields: ["data.keep"] });
      store.setState({ tableRows: TableRows.of([{ a: 1 }]) });
      await state().loadCsv("/r.csv");
      expect(state().works[0]).toMatchObject({ csvPath: "/r.csv", selectedFields: ["data.keep"] });
      expect(state().tableRows.length).toBe(0);
      expect(messages(store)).toEqual([["info", "CSV loaded from /r.csv (empty)"]]);
    },
  );

  it("a parse error changes nothing", async () => {
    const { store, state, id } = storeWithTab({ "/r.csv": '"id"\n"1"\n' });
    state().updateWork(id, { csvPath: "/old.csv", selectedFields: ["data.keep"] });
    store.setState({ tableRows: TableRows.of([{ a: 1 }]) });
    await state().loadCsv("/r.csv");
    expect(state().works[0]).toMatchObject({ csvPath: "/old.csv", selectedFields: ["data.keep"] });
    expect(rowObjects(state().tableRows)).toEqual([{ a: "1" }]);
    expect(messages(store)).toEqual([
      ["error", "CSV parse error: Unable to auto-detect delimiting character; defaulted to ','"],
    ]);
  });

  it("a file that cannot be read is logged", async () => {
    const { store, state } = storeWithTab();
    await state().loadCsv("/missing.csv");
    expect(messages(store)).toEqual([["error", "Failed to load CSV: No such file or directory (os error 2)"]]);
  });

  it("a header name with a doubled quote loads back as written", async () => {
    const { state } = storeWithTab({ "/r.csv": '"a""b","c"\n"1","2"\n' });
    await state().loadCsv("/r.csv");
    expect(state().works[0].selectedFields).toEqual(['data.a"b', "data.c"]);
  });
});

describe("applySelectedFields", () => {
  it.each([
    ["no CSV path", "", ["data.a"]],
    ["no chosen fields", "/r.csv", []],
  ])("with %s empties the table and writes and logs nothing", async (_label, csvPath, fields) => {
    const { host, store, state, id } = storeWithTab();
    state().updateWork(id, { csvPath, selectedFields: fields });
    store.setState({ tableRows: TableRows.of([{ a: 1 }]) });
    await state().applySelectedFields();
    expect(state().tableRows.length).toBe(0);
    expect(host.calls).toEqual([]);
    expect(messages(store)).toEqual([]);
  });

  it.each([
    ["an empty file", ""],
    ["a file holding only a header", '"old"\n'],
    ["a missing file", undefined],
  ])("on %s leaves exactly the new header line", async (_label, text) => {
    const { host, store, state, id } = storeWithTab(text === undefined ? {} : { "/r.csv": text });
    state().updateWork(id, { csvPath: "/r.csv", selectedFields: ["data.id", "created_at"] });
    await state().applySelectedFields(["data.old"]);
    expect(host.files.get("/r.csv")).toBe('"id","created_at"\n');
    expect([...host.files.keys()]).toEqual(["/r.csv"]);
    expect(messages(store)).toEqual([["success", "CSV header saved to /r.csv"]]);
  });

  it("moves existing result lines to a new file beside it before writing the header", async () => {
    const old = '"a"\n"1"\n"2"\n';
    const { host, store, state, id } = storeWithTab({
      "/d/r.csv": old,
      "/d/r_earlier_20260102_0304.csv": "taken",
    });
    state().updateWork(id, { csvPath: "/d/r.csv", selectedFields: ["data.b"] });
    await state().applySelectedFields(["data.a"]);
    expect(host.files.get("/d/r.csv")).toBe('"b"\n');
    expect(host.files.get("/d/r_earlier_20260102_0304.csv")).toBe("taken");
    expect(host.files.get("/d/r_earlier_20260102_0304_2.csv")).toBe(old);
    expect(messages(store)).toEqual([
      ["info", "2 earlier result lines moved to /d/r_earlier_20260102_0304_2.csv"],
      ["success", "CSV header saved to /d/r.csv"],
    ]);
  });

  it.each([
    ["one result line and no header (Create New CSV, then a one-ID run)", '"1","n1"\n', 1],
    ["result lines and no header", '"1","n1"\n"2","n2"\n\n"3","n3"\n', 3],
    ["a first line that is another header", '"x","y"\n"1","n1"\n', 2],
  ])(
    "keeps every line of a file whose first line is not the header being replaced: %s",
    async (_label, text, count) => {
      const { host, store, state, id } = storeWithTab({ [`/e${count}/r.csv`]: text });
      state().updateWork(id, { csvPath: `/e${count}/r.csv`, selectedFields: ["data.id", "data.name"] });
      state().updateWork(id, { selectedFields: ["data.id"] });
      await state().applySelectedFields(["data.id", "data.name"]);
      expect(host.files.get(`/e${count}/r.csv`)).toBe('"id"\n');
      expect(host.files.get(`/e${count}/r_earlier_20260102_0304.csv`)).toBe(text);
      expect(messages(store)).toEqual([
        ["info", `${count} earlier result lines moved to /e${count}/r_earlier_20260102_0304.csv`],
        ["success", `CSV header saved to /e${count}/r.csv`],
      ]);
    },
  );

  it("leaves result lines in place when the file already has this header", async () => {
    const text = '"b"\n"1"\n';
    const { host, state, id } = storeWithTab({ "/r.csv": text });
    state().updateWork(id, { csvPath: "/r.csv", selectedFields: ["data.b"] });
    await state().applySelectedFields();
    expect(host.files.get("/r.csv")).toBe(text);
    expect(host.files.size).toBe(1);
  });

  it("leaves the file alone when it cannot be read", async () => {
    const { host, store, state, id } = storeWithTab({ "/r.csv": '"a"\n"1"\n' });
    state().updateWork(id, { csvPath: "/r.csv", selectedFields: ["data.b"] });
    host.failNext("read_text_file", "/r.csv", "stream did not contain valid UTF-8");
    await state().applySelectedFields();
    expect(host.files.get("/r.csv")).toBe('"a"\n"1"\n');
    expect(messages(store)).toEqual([["error", "Failed to write CSV header: stream did not contain valid UTF-8"]]);
  });

  it("a failed header write is logged after the table was emptied", async () => {
    const { host, store, state, id } = storeWithTab();
    state().updateWork(id, { csvPath: "/nodir/r.csv", selectedFields: ["data.b"] });
    store.setState({ tableRows: TableRows.of([{ a: 1 }]) });
    host.failNext("write_text_file", "/nodir/r.csv", "No such file or directory (os error 2)");
    await state().applySelectedFields();
    expect(state().tableRows.length).toBe(0);
    expect(messages(store)).toEqual([["error", "Failed to write CSV header: No such file or directory (os error 2)"]]);
  });

  it("lines a run appends meanwhile land after the new header, none lost", async () => {
    const { host, store, state, id } = storeWithTab({ "/r.csv": '"a"\n"1"\n' });
    state().updateWork(id, { csvPath: "/r.csv", selectedFields: ["data.b"] });
    const applying = state().applySelectedFields(["data.a"]);
    const appended = store.host.appendTextFile("/r.csv", '"2"\n');
    await Promise.all([applying, appended]);
    expect(host.files.get("/r.csv")).toBe('"b"\n"2"\n');
    expect(host.files.get("/r_earlier_20260102_0304.csv")).toBe('"a"\n"1"\n');
  });
});
