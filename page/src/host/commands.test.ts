import { afterEach, describe, expect, it } from "vitest";
import { createHostCommands } from "./commands";
import { createFakeHost } from "./fakeHost";
import { numberedPath } from "./freePath";
import { invoke, setInvoke } from "./invoke";

afterEach(() => {
  setInvoke(null);
  delete window.__SHELL__;
});

describe("host commands", () => {
  it("send each command's name and argument keys to the bridge", async () => {
    const seen: unknown[] = [];
    window.__SHELL__ = {
      invoke: async (name, args) => {
        seen.push([name, args]);
        return name === "read_text_file" ? "text" : name.startsWith("show_") ? "/p" : null;
      },
    };
    const { readTextFile, writeTextFile, appendTextFile, showSaveDialog, showOpenCsvDialog, showOpenConfigDialog } =
      createHostCommands();
    expect(await readTextFile("/a")).toBe("text");
    await writeTextFile("/a", "c");
    await appendTextFile("/a", "d");
    expect(await showSaveDialog("x.csv")).toBe("/p");
    expect(await showOpenCsvDialog()).toBe("/p");
    expect(await showOpenConfigDialog()).toBe("/p");
    expect(seen).toEqual([
      ["read_text_file", { path: "/a" }],
      ["write_text_file", { path: "/a", content: "c" }],
      ["append_text_file", { path: "/a", content: "d" }],
      ["show_save_dialog", { defaultName: "x.csv" }],
      ["show_open_csv_dialog", {}],
      ["show_open_config_dialog", {}],
    ]);
  });

  it.each([
    ["a text", "No such file or directory (os error 2)"],
    ["an Error", new Error("No such file or directory (os error 2)")],
  ])("reject with the host's error text when the bridge rejects with %s", async (_label, rejection) => {
    window.__SHELL__ = { invoke: () => Promise.reject(rejection) };
    await expect(createHostCommands().readTextFile("/missing")).rejects.toBe("No such file or directory (os error 2)");
  });

  it("reject with a text when there is no bridge", async () => {
    await expect(invoke("read_text_file", { path: "/a" })).rejects.toBeTypeOf("string");
  });

  it("give null for a cancelled dialog", async () => {
    expect(await createHostCommands(createFakeHost().invoke).showSaveDialog("a")).toBeNull();
  });
});

describe("withAppendsHeld", () => {
  it("keeps appends asked for during the task out of the file until it ends, in order", async () => {
    const host = createFakeHost({ "/r.csv": '"a"\n"1"\n' });
    const { appendTextFile, readTextFile, withAppendsHeld, writeTextFile } = createHostCommands(host.invoke);
    const landed = appendTextFile("/r.csv", '"2"\n');
    let during: Promise<void>[] = [];
    await withAppendsHeld("/r.csv", async () => {
      const text = await readTextFile("/r.csv");
      during = [appendTextFile("/r.csv", '"3"\n'), appendTextFile("/r.csv", '"4"\n')];
      await Promise.resolve();
      expect(host.files.get("/r.csv")).toBe(text);
      await writeTextFile("/r.csv", '"b"\n');
    });
    await Promise.all([landed, ...during]);
    expect(host.files.get("/r.csv")).toBe('"b"\n"3"\n"4"\n');
  });

  it("runs tasks on one path one after another", async () => {
    const { withAppendsHeld } = createHostCommands(createFakeHost().invoke);
    const order: string[] = [];
    const slow = withAppendsHeld("/x", async () => {
      order.push("a start");
      await new Promise((r) => setTimeout(r, 20));
      order.push("a end");
    });
    const fast = withAppendsHeld("/x", async () => {
      order.push("b");
    });
    await Promise.all([slow, fast]);
    expect(order).toEqual(["a start", "a end", "b"]);
  });
});

describe("findFreePath", () => {
  it.each([
    ["/d/r_failed_20260102_0304.txt", 2, "/d/r_failed_20260102_0304_2.txt"],
    ["/d/r.csv", 1, "/d/r.csv"],
    ["/d.x/r", 3, "/d.x/r_3"],
    ["C:\\d\\.hidden", 2, "C:\\d\\.hidden_2"],
  ])("numbers %s as %s → %s", (path, n, expected) => {
    expect(numberedPath(path, n)).toBe(expected);
  });

  it("skips files that exist or cannot be read, and names it has handed out", async () => {
    const host = createFakeHost({ "/d/a.txt": "x" });
    host.failNext("read_text_file", "/d/a_2.txt", "stream did not contain valid UTF-8");
    const { findFreePath } = createHostCommands(host.invoke);
    expect(await findFreePath("/d/a.txt")).toBe("/d/a_3.txt");
    host.failNext("read_text_file", "/d/a_2.txt", "Permission denied (os error 13)");
    expect(await findFreePath("/d/a.txt")).toBe("/d/a_4.txt");
  });

  it("gives two calls at once two names", async () => {
    const { findFreePath } = createHostCommands(createFakeHost().invoke);
    const names = await Promise.all([findFreePath("/e/b.txt"), findFreePath("/e/b.txt")]);
    expect(names).toEqual(["/e/b.txt", "/e/b_2.txt"]);
  });
});
