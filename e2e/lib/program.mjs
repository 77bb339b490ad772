// Starts the program under test in its own WebDriver session (one session =
// one program instance) and finds its process and X window.
import { execFileSync, spawn } from "node:child_process";
import { realpathSync, mkdirSync, writeFileSync, copyFileSync } from "node:fs";
import { createServer } from "node:net";
import { resolve, join } from "node:path";
import { Session } from "./webdriver.mjs";
import { waitFor } from "./wait.mjs";
import * as xdo from "./xdo.mjs";
import { pidsOf, isAlive, displayOf } from "./procs.mjs";
import { ProgramOutput } from "./program-output.mjs";

const repo = resolve(import.meta.dirname, "../..");
const outputWrapper = resolve(import.meta.dirname, "program-output.sh");

export function programPath() {
  return resolve(repo, process.env.QUENNIVAR_BIN ?? "build/src/quennivar-automation");
}

function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer();
    s.once("error", fail);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

// run.sh starts one WebKitWebDriver for the whole run; a test file started
// by hand (under xvfb-run) gets one of its own.
let ownDriver;
async function driverUrl() {
  if (process.env.E2E_WEBDRIVER) return process.env.E2E_WEBDRIVER;
  if (!ownDriver) {
    const port = await freePort();
    const child = spawn("WebKitWebDriver", [`--host=127.0.0.1`, `--port=${port}`], { stdio: "ignore" });
    const url = `http://127.0.0.1:${port}`;
    ownDriver = { child, url };
    process.once("exit", () => child.kill());
    await waitFor("WebKitWebDriver to listen", () => fetch(`${url}/status`).then((r) => r.ok), { timeout: 10_000 });
  }
  return ownDriver.url;
}

export class Program {
  constructor(session, pid, windowId, output) {
    this.session = session;
    this.pid = pid;
    this.windowId = windowId;
    this.output = output;
  }

  // Fails when the program wrote a GTK, GLib or WebKit warning or critical
  // since the last check: tests sharing one program check after each test,
  // so the test that caused it fails.
  checkOutput(what) {
    this.output.check(what);
  }

  // Gives the window the keyboard, as a desktop's window manager does when
  // a dialog over it closes (under Xvfb there is none: the focus would stay
  // wherever the server put it), and waits until the page sees it: without
  // it the page draws no focus ring.
  async takeFocus() {
    await xdo.focus(this.windowId);
    await waitFor("the page to have the focus", () => this.session.execute("return document.hasFocus();"));
  }

  // Calls one host command through the page's bridge and gives
  // { value } or { rejected: text, kind: typeof the rejection }.
  invoke(name, args) {
    return this.session.evaluate(
      (n, a) => window.__SHELL__.invoke(n, a),
      name,
      args === undefined ? null : args,
    );
  }

  // Keeps a screenshot of the window for a failed test when the run has a
  // folder for them.
  async keepScreenshot(label) {
    const dir = process.env.E2E_ARTIFACTS;
    if (!dir) return;
    try {
      mkdirSync(dir, { recursive: true });
      const name = label.replace(/[^\w.-]+/g, "_");
      // The whole screen too: native dialogs are not in the page's picture.
      execFileSync("import", ["-window", "root", join(dir, `${name}-screen.png`)], { timeout: 10_000 });
      copyFileSync(this.output.file, join(dir, `${name}-output.log`));
      writeFileSync(join(dir, `${name}.png`), await this.session.screenshot());
    } catch {
      // the window may already be gone
    }
  }

  // Ends the program, then fails if it warned since the last check.
  async close() {
    await this.#end();
    this.output.check("the program's run up to its end", { all: true });
  }

  async #end() {
    const { pid } = this;
    try {
      await this.session.delete();
    } catch {
      // fall through to the kill below
    }
    // Deleting the session closes the window and ends the program; make sure.
    try {
      await waitFor("the program to exit", () => !isAlive(pid), { timeout: 5_000 });
    } catch {
      try {
        process.kill(pid, "SIGKILL");
      } catch {
        // already gone
      }
    }
  }
}

export async function startProgram() {
  const exe = realpathSync(programPath());
  const before = new Set(pidsOf(exe));
  const output = ProgramOutput.create();
  const session = await Session.create(await driverUrl(), {
    alwaysMatch: { "webkitgtk:browserOptions": { binary: outputWrapper, args: [output.file, exe] } },
  });
  await session.setTimeouts({ script: 60_000 });
  const pid = await waitFor("the program's process", () =>
    pidsOf(exe).find((p) => !before.has(p) && displayOf(p) === process.env.DISPLAY),
  );
  const windowId = await waitFor("the program's window", async () => (await xdo.visibleWindowsOf(pid))[0], {
    timeout: 15_000,
  });
  const program = new Program(session, pid, windowId, output);
  // The page has mounted when the app root holds something.
  await waitFor(
    "the page to mount",
    () => session.execute("const r = document.getElementById('root'); return document.readyState === 'complete' && !!r && r.childElementCount > 0;"),
    { timeout: 15_000 },
  );
  return program;
}

// Runs `body` with a fresh program and always closes it, keeping a
// screenshot when the body fails.
export async function withProgram(t, body) {
  const program = await startProgram();
  let result;
  try {
    result = await body(program);
  } catch (error) {
    await program.keepScreenshot(t.fullName ?? t.name ?? "failure");
    // What the program warned meanwhile often tells why.
    await program.close().catch((closing) => {
      error.message += `\n${closing.message}`;
    });
    throw error;
  }
  await program.close();
  return result;
}
