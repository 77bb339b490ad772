// The six host commands through the real page bridge: results and error
// texts as the page receives them, appends under load, and the native file
// dialogs answered through X.
import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, writeFileSync, existsSync } from "node:fs";
import { join } from "node:path";
import { startProgram } from "../lib/program.mjs";
import { scratchDir } from "../lib/files.mjs";
import { startCall } from "../lib/pending.mjs";
import * as xdo from "../lib/xdo.mjs";

let program;
before(async () => {
  program = await startProgram();
});
after(() => program?.close());
afterEach(async (t) => {
  if (t.passed === false) await program.keepScreenshot(t.name);
  program.checkOutput(t.name);
});

test("file commands give results and error texts as strings", async (t) => {
  const dir = scratchDir(t);
  const file = join(dir, "a.txt");
  const call = (name, args) => program.invoke(name, args);

  assert.deepEqual(await call("write_text_file", { path: file, content: "ä,b\r\n" }), { value: null });
  assert.deepEqual(await call("append_text_file", { path: file, content: "c\n" }), { value: null });
  assert.deepEqual(await call("read_text_file", { path: file }), { value: "ä,b\r\nc\n" });
  assert.deepEqual(await call("write_text_file", { path: file, content: "z" }), { value: null });
  assert.equal(readFileSync(file, "utf8"), "z", "write cuts a longer file");
  writeFileSync(join(dir, "bom.txt"), "\ufeffx");
  assert.deepEqual(await call("read_text_file", { path: join(dir, "bom.txt") }), { value: "\ufeffx" });

  writeFileSync(join(dir, "bad.txt"), Buffer.from([0x61, 0xff, 0x62]));
  const rejections = [
    [["read_text_file", { path: join(dir, "missing.txt") }], "No such file or directory (os error 2)"],
    [["read_text_file", { path: join(dir, "bad.txt") }], "stream did not contain valid UTF-8"],
    [["append_text_file", { path: join(dir, "no", "x.txt"), content: "x" }], "No such file or directory (os error 2)"],
    [["write_text_file", { path: dir, content: "x" }], "Is a directory (os error 21)"],
    [["read_text_file", {}], "invalid args `path` for command `read_text_file`: command read_text_file missing required key path"],
    [["append_text_file", { content: 1 }], "invalid args `path` for command `append_text_file`: command append_text_file missing required key path"],
    [["write_text_file", { path: file, content: null }], "invalid args `content` for command `write_text_file`: invalid type: unit value, expected a string"],
    [["write_text_file", { path: file, content: 5 }], "invalid args `content` for command `write_text_file`: invalid type: integer `5`, expected a string"],
    [["show_save_dialog", { defaultName: [] }], "invalid args `defaultName` for command `show_save_dialog`: invalid type: sequence, expected a string"],
    [["Read_text_file", { path: file }], "Command Read_text_file not found"],
    [["plugin:nothing|here", {}], "Command plugin:nothing|here not allowed by ACL"],
    // A text that repeats what the page sent reaches it whole, NUL and all.
    [["read_text_file\u0000x", {}], "Command read_text_file\u0000x not found"],
    [["plugin:a\u0000b|c", {}], "Command plugin:a\u0000b|c not allowed by ACL"],
  ];
  for (const [[name, args], text] of rejections) {
    assert.deepEqual(await call(name, args), { rejected: text, kind: "string" }, `${name} ${JSON.stringify(args)}`);
  }
  assert.equal(readFileSync(file, "utf8"), "z", "rejected calls touch nothing");
  assert.equal(existsSync(join(dir, "no")), false, "no folder is made");
});

test("bytes instead of an arguments object are refused by name", async () => {
  const out = await program.session.evaluate(() =>
    window.__SHELL__.invoke("read_text_file", new Uint8Array([1, 2, 3])),
  );
  assert.deepEqual(out, {
    rejected: "invalid args `path` for command `read_text_file`: command read_text_file expected a value for key path but the IPC call used a bytes payload",
    kind: "string",
  });
});

test("appends sent at once without waiting land whole and in order", async (t) => {
  const file = join(scratchDir(t), "burst.csv");
  const count = 2000;
  const out = await program.session.evaluate(
    async (path, n) => {
      const calls = [];
      for (let i = 0; i < n; i++) {
        calls.push(window.__SHELL__.invoke("append_text_file", { path, content: `"${i}","${"x".repeat(i % 97)}"\n` }));
      }
      const results = await Promise.all(calls);
      return results.every((r) => r === null);
    },
    file,
    count,
  );
  assert.deepEqual(out, { value: true });
  const lines = readFileSync(file, "utf8").split("\n");
  assert.equal(lines.pop(), "", "ends with a line feed");
  assert.equal(lines.length, count);
  lines.forEach((line, i) => assert.equal(line, `"${i}","${"x".repeat(i % 97)}"`));
});

async function openDialog(name, args) {
  const known = await xdo.visibleWindowsOf(program.pid);
  const call = await startCall(program.session, name, args);
  const dialog = await xdo.waitForNewWindow(program.pid, known, `the dialog of ${name}`);
  return { call, dialog };
}

test("the save dialog gives the path typed into it", async (t) => {
  const target = join(scratchDir(t), "chosen name.csv");
  const { call, dialog } = await openDialog("show_save_dialog", { defaultName: "Work 1.csv" });
  // The page stays usable while the dialog is open.
  assert.deepEqual(await program.invoke("read_text_file", { path: "/nonexistent/x" }), {
    rejected: "No such file or directory (os error 2)",
    kind: "string",
  });
  assert.equal(await call.settled(), false);
  await xdo.answerSaveDialog(dialog, target);
  const out = await call.result();
  assert.deepEqual(out, { done: true, value: target });
  await xdo.waitGone(dialog);
});

test("two open dialogs at once: one gives the chosen file, the other null when cancelled", async (t) => {
  const config = join(scratchDir(t), "work.config.json");
  writeFileSync(config, "{}");
  const picked = await openDialog("show_open_config_dialog", {});
  const cancelled = await openDialog("show_open_csv_dialog", { extra: "ignored" });
  assert.notEqual(picked.dialog, cancelled.dialog);

  await xdo.cancelDialog(cancelled.dialog);
  assert.deepEqual(await cancelled.call.result(), { done: true, value: null });
  await xdo.waitGone(cancelled.dialog);
  assert.equal(await picked.call.settled(), false, "the other dialog is still waiting");

  await xdo.answerOpenDialog(picked.dialog, config);
  assert.deepEqual(await picked.call.result(), { done: true, value: config });
});
