// The check of the program's own output: which lines fail a test, and that a
// line is judged only once it is whole.
import { test } from "node:test";
import assert from "node:assert/strict";
import { appendFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { findProblems, ProgramOutput } from "../lib/program-output.mjs";

test("GTK, GLib, GIO and WebKit warnings and criticals fail; messages and other text pass", () => {
  const cases = [
    ["(quennivar:20044): Gtk-CRITICAL **: 08:55:53.500: gtk_widget_event: assertion 'WIDGET_REALIZED_FOR_EVENT (widget, event)' failed", true],
    ["(quennivar:7): Gtk-WARNING **: 10:00:00.000: Negative content width -2 (allocation 1, extents 1x2) while allocating gadget", true],
    ["(quennivar:7): GLib-GObject-CRITICAL **: 10:00:00.000: g_object_unref: assertion 'G_IS_OBJECT (object)' failed", true],
    ["(quennivar:7): GLib-CRITICAL **: 10:00:00.000: g_source_remove: assertion 'tag > 0' failed", true],
    ["(WebKitWebProcess:31): GLib-GIO-WARNING **: 10:00:00.000: Error creating IO channel", true],
    ["(quennivar:7): WebKit-CRITICAL **: 10:00:00.000: webkit_web_view_load_uri: assertion failed", true],
    ["** (quennivar:7): WARNING **: 10:00:00.000: a warning without a domain", true],
    ["** (quennivar:7): CRITICAL **: 10:00:00.000: a critical without a domain", true],
    ["(quennivar:7): Gdk-ERROR **: 10:00:00.000: The program received an X Window System error.", true],
    ["GLib:ERROR:../../../glib/gmain.c:4211:g_main_loop_run: assertion failed: (loop != NULL)", true],
    ["**\r", false],
    ["(quennivar:7): Gtk-Message: 10:00:00.000: Failed to load module \"canberra-gtk-module\"", false],
    ["** Message: 10:00:00.000: a message", false],
    ["(quennivar:7): Gtk-DEBUG: 10:00:00.000: a debug line", false],
    ["the page wrote: Gtk-CRITICAL **: quoted in other text", false],
    ["", false],
  ];
  const text = cases.map(([line]) => line).join("\n");
  assert.deepEqual(
    findProblems(text),
    cases.filter(([, bad]) => bad).map(([line]) => line),
  );
});

test("the output is told in pieces, each line whole and once", (t) => {
  const dir = mkdtempSync(join(tmpdir(), "quennivar-output-test-"));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  const file = join(dir, "program.log");
  writeFileSync(file, "");
  const output = new ProgramOutput(file);

  appendFileSync(file, "starting\n(quennivar:7): Gtk-CRIT");
  assert.doesNotThrow(() => output.check("the first test"), "half a line waits for its end");
  appendFileSync(file, "ICAL **: 10:00:00.000: gtk_widget_event: assertion failed\n");
  assert.throws(() => output.check("the second test"), /during the second test.*\n.*Gtk-CRITICAL/);
  assert.doesNotThrow(() => output.check("the third test"), "a line fails one test only");

  appendFileSync(file, "** (quennivar:7): WARNING **: 10:00:01.000: at the end, without a line feed");
  assert.doesNotThrow(() => output.check("a test"));
  assert.throws(() => output.check("the end", { all: true }), /WARNING \*\*: 10:00:01/);
});
