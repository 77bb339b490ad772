// Run through run.sh. Each way of appending N lines is timed in the page,
// with the main-thread CPU time the web process and the program's own (UI)
// process spent meanwhile, read from /proc; beside it the same page idle for
// as long, so that what the polling and the idle window cost is seen too.
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { startProgram } from "../../e2e/lib/program.mjs";
import { inPageJob } from "../window-run/inPage.mjs";
import { webProcessOf } from "../window-run/webProcess.mjs";

const { values: opts } = parseArgs({
  options: { lines: { type: "string", default: "40000" } },
  strict: false,
});
const LINES = Number(opts.lines);
const dir = mkdtempSync(join(tmpdir(), "quennivar-bench-append-"));
const load = () =>
  loadavg()
    .map((l) => l.toFixed(1))
    .join(" ");
const TICK_US = 1e6 / 100;

// utime + stime of a process's main thread (its task of the same id), in µs.
function mainThreadUs(pid) {
  const fields = readFileSync(`/proc/${pid}/task/${pid}/stat`, "utf8")
    .split(") ")[1]
    .split(" ");
  return (Number(fields[11]) + Number(fields[12])) * TICK_US;
}

// In the page: `lines` lines appended to `path`, `group` lines a command;
// `serial` waits for each command before the next. Gives the milliseconds
// until the last has landed and how long the calls themselves kept the
// page's thread.
async function appendLines(path, lines, group, serial) {
  const line =
    '"item-00000","00000","owner-00000","tag-a | tag-b | tag-c | tag-d"\n';
  const invoke = window.__SHELL__.invoke;
  const t0 = performance.now();
  let inCalls = 0;
  const pending = [];
  for (let i = 0; i < lines; i += group) {
    const content = line.repeat(Math.min(group, lines - i));
    const c0 = performance.now();
    const call = invoke("append_text_file", { path, content });
    inCalls += performance.now() - c0;
    if (serial) await call;
    else pending.push(call);
  }
  await Promise.all(pending);
  return { ms: performance.now() - t0, callMs: inCalls };
}

// In the page: only the message the bridge would make of each command, as
// text, nothing posted.
async function messagesOnly(path, lines, group) {
  const line =
    '"item-00000","00000","owner-00000","tag-a | tag-b | tag-c | tag-d"\n';
  const t0 = performance.now();
  let inCalls = 0;
  let total = 0;
  for (let i = 0; i < lines; i += group) {
    const content = line.repeat(Math.min(group, lines - i));
    const c0 = performance.now();
    const message =
      "0123456789abcdef0123456789abcdef" +
      "j" +
      JSON.stringify(["append_text_file", { path, content }]);
    total += message.charCodeAt(message.length >> 1);
    inCalls += performance.now() - c0;
  }
  return { ms: performance.now() - t0, callMs: inCalls, total };
}

async function idle(ms) {
  await new Promise((r) => setTimeout(r, ms));
  return { ms, callMs: 0 };
}

const program = await startProgram();
try {
  const { session } = program;
  const web = webProcessOf(program.pid);
  const path = join(dir, "lines.csv");

  async function measure(fn, ...args) {
    const w0 = mainThreadUs(web);
    const u0 = mainThreadUs(program.pid);
    const out = await inPageJob(session, 600_000, fn, ...args);
    return {
      ...out,
      webUs: mainThreadUs(web) - w0,
      uiUs: mainThreadUs(program.pid) - u0,
    };
  }

  await measure(appendLines, path, 1000, 1, false);
  // [name, lines a command, each awaited]
  const cases = [
    ["1 line a command, each awaited", 1, true],
    ["1 line a command, all under way", 1, false],
    ["32 lines a command, each awaited", 32, true],
    ["256 lines a command, each awaited", 256, true],
    ["2048 lines a command, each awaited", 2048, true],
    ["message text only, 2048 lines", 2048, true],
  ];
  console.log(`${LINES} lines of 68 bytes (load ${load()})`);
  console.log(
    "per command: wall, the page's own call, main-thread CPU of the web process / of the UI process; " +
      "per line: the same CPU, and as a ratio to one line a command, each awaited",
  );
  for (let pass = 1; pass <= 2; pass++) {
    let single;
    for (const [name, group, serial] of cases) {
      const out = await measure(
        name.startsWith("message") ? messagesOnly : appendLines,
        path,
        LINES,
        group,
        serial,
      );
      const still = await measure(idle, out.ms);
      single ??= out;
      const commands = Math.ceil(LINES / group);
      const f = (x) => x.toFixed(1).padStart(7);
      const r = (x, y) => (y > 0 ? (x / y).toFixed(2) : "-").padStart(5);
      console.log(
        `${name.padEnd(36)} per command: wall ${f((out.ms * 1000) / commands)} µs, call ${f((out.callMs * 1000) / commands)}, ` +
          `web ${f(out.webUs / commands)}, ui ${f(out.uiUs / commands)}; per line: web ${f(out.webUs / LINES)} ` +
          `(${r(out.webUs, single.webUs)}×), ui ${f(out.uiUs / LINES)} (${r(out.uiUs, single.uiUs)}×)` +
          ` (idle as long, per line: web ${f(still.webUs / LINES)}, ui ${f(still.uiUs / LINES)})`,
      );
    }
    console.log(`load ${load()}; file ${statSync(path).size} bytes`);
  }
} finally {
  await program.close?.();
  rmSync(dir, { recursive: true, force: true });
}
