// The program's own output (its stderr and stdout, and those of the WebKit
// processes it starts), one file per program, read in pieces so that what a
// test caused is told to that test. WebKitWebDriver, Xvfb and the session
// bus write elsewhere (run.sh keeps their logs apart), so their noise never
// lands here.
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// GLib's log lines: "(prog:pid): Gtk-CRITICAL **: 10:00:00.000: text", and
// "** (prog:pid): WARNING **: ..." for messages without a domain; g_assert
// and g_error end in "ERROR:" lines. Debug, info and message levels pass.
const GLIB_PROBLEM = /^(?:\*\* )?\([^()\n]*:\d+\): (?:[\w.-]+-)?(?:WARNING|CRITICAL|ERROR) \*\*/;
const ASSERTION = /^(?:\*\*\s*)?(?:[\w.-]+:)?ERROR:[^\n]*:\d+:/;

// Messages the environment of these tests causes and a user's desktop does
// not; each with the reason it is not the program's fault. Empty so far.
const ALLOWED = [];

// The lines of `text` that are GTK, GLib, GIO or WebKit warnings, criticals
// or errors, leaving out the allowed ones.
export function findProblems(text) {
  return text
    .split("\n")
    .map((line) => line.replace(/\r$/, ""))
    .filter((line) => GLIB_PROBLEM.test(line) || ASSERTION.test(line))
    .filter((line) => !ALLOWED.some((pattern) => pattern.test(line)));
}

let dir;
let count = 0;
// run.sh names a folder for the whole run (E2E_PROGRAM_OUTPUT); a test file
// started on its own gets one that goes when it ends.
function outputDir() {
  if (dir) return dir;
  if (process.env.E2E_PROGRAM_OUTPUT) {
    dir = process.env.E2E_PROGRAM_OUTPUT;
    mkdirSync(dir, { recursive: true });
  } else {
    dir = mkdtempSync(join(tmpdir(), "quennivar-e2e-output-"));
    const own = dir;
    process.once("exit", () => rmSync(own, { recursive: true, force: true }));
  }
  return dir;
}

export class ProgramOutput {
  static create() {
    const file = join(outputDir(), `program-${process.pid}-${++count}.log`);
    writeFileSync(file, "");
    return new ProgramOutput(file);
  }

  constructor(file) {
    this.file = file;
    this.read = 0;
  }

  // The whole lines the program wrote since the last call (all of it once
  // the program has ended).
  take({ all = false } = {}) {
    if (!existsSync(this.file)) return "";
    const bytes = readFileSync(this.file);
    const end = all ? bytes.length : bytes.lastIndexOf(0x0a) + 1;
    if (end <= this.read) return "";
    const text = bytes.subarray(this.read, end).toString("utf8");
    this.read = end;
    return text;
  }

  // Fails with the offending lines when the program wrote a warning or
  // critical since the last check; `what` names the step that caused it.
  check(what, { all = false } = {}) {
    const problems = findProblems(this.take({ all }));
    if (problems.length) {
      throw new Error(`the program warned during ${what} (${this.file}):\n${problems.join("\n")}`);
    }
  }
}
