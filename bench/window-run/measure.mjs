// A run in the real window against a loopback JSON API, each figure beside
// the floor measured in the same run: the same web view fetching the same
// IDs with the same number of requests under way, appending each line
// through the bridge, nothing drawn. Then the memory the web process keeps
// per result once a run has ended and settled. Run through run.sh.
import { spawn, execFileSync } from "node:child_process";
import { createInterface } from "node:readline";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, statSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { startProgram } from "../../e2e/lib/program.mjs";
import { recordFor } from "../../e2e/lib/api-server.mjs";
import { inPageJob, floorRun, realRun } from "./inPage.mjs";
import { makeRunTab, setRun } from "./setup.mjs";
import { webProcessOf, settledPss, peakPssDuring, peakRss, pssOf, mainThreadCpuUs } from "./webProcess.mjs";
import { runWithPauses, spread } from "./pause.mjs";
import { listTab } from "./listTab.mjs";
import { longLine } from "./longLine.mjs";

const { values: opts } = parseArgs({
  options: {
    ids: { type: "string", default: process.env.IDS ?? "10000" },
    "list-ids": { type: "string", default: "1000000" },
    skip: { type: "string", default: "" },
    repeat: { type: "string", default: "1" },
  },
});
const IDS = Number(opts.ids);
const LIST_IDS = Number(opts["list-ids"]);
const skip = new Set(opts.skip.split(",").filter(Boolean));
const REPEAT = Math.max(1, Number(opts.repeat));
const dir = mkdtempSync(join(tmpdir(), "quennivar-bench-window-"));
const load = () => loadavg().map((l) => l.toFixed(1)).join(" ");

function startApi(env = {}) {
  const child = spawn(process.execPath, [join(import.meta.dirname, "api.mjs")], {
    env: { ...process.env, ...env },
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    child.once("error", reject);
    createInterface({ input: child.stdout }).once("line", (port) =>
      resolve({ origin: `http://127.0.0.1:${port}`, close: () => child.kill() }),
    );
  });
}

const lineCount = (path) => {
  const text = readFileSync(path, "latin1");
  let n = 0;
  for (let i = text.indexOf("\n"); i >= 0; i = text.indexOf("\n", i + 1)) n++;
  return n;
};

function curl(origin, workers) {
  const urls = join(dir, "urls.txt");
  const out = join(dir, `curl-${workers}.txt`);
  writeFileSync(urls, Array.from({ length: IDS }, (_, i) => `${origin}/items/${i + 1}`).join("\n") + "\n");
  const t0 = performance.now();
  execFileSync("bash", ["-c", `xargs -P ${workers} -n 100 curl -s -w '\\n' < '${urls}' > '${out}'`]);
  const ms = performance.now() - t0;
  if (lineCount(out) !== IDS) throw new Error(`curl wrote ${lineCount(out)} lines of ${IDS}`);
  return ms;
}

// The text one result puts in the table and the log, in characters (one
// byte each in the page's strings): the four cells and the entry's message
// and time.
function textPerResult(origin) {
  let chars = 0;
  for (let id = 1; id <= IDS; id++) {
    const d = recordFor(id).data;
    chars += d.name.length + d.id.length + d.owner.login.length + d.tags.join(" | ").length;
    chars += `[${id}/${IDS}] OK: ${origin}/items/${id}`.length + "10:40:00 AM".length;
  }
  return chars / IDS;
}

const api = await startApi();
const program = await startProgram();
const rows = [];
const notes = [];
try {
  const { session } = program;
  const url = `${api.origin}/items/{id}`;
  const csv = join(dir, "run.csv");
  await makeRunTab(program, url, csv);
  const web = webProcessOf(program.pid);
  const runLimit = 120_000 + IDS * 20;

  // The web process's main-thread CPU time per result, in µs, of every
  // full-size floor and run: less moved by the machine's load than times.
  const cpu = { floor: { 32: [], 6: [] }, run: { 32: [], 6: [] } };
  async function onMainThread(kind, workers, ids, body) {
    const before = mainThreadCpuUs(web);
    const out = await body();
    if (ids === IDS) cpu[kind][workers].push((mainThreadCpuUs(web) - before) / ids);
    return out;
  }

  async function floor(workers, ids = IDS) {
    const path = join(dir, `floor-${workers}.csv`);
    writeFileSync(path, "");
    const ms = await onMainThread("floor", workers, ids, () => inPageJob(session, runLimit, floorRun, url, 1, ids, workers, path));
    if (lineCount(path) !== ids) throw new Error(`the floor landed ${lineCount(path)} lines of ${ids}`);
    rmSync(path);
    return ms;
  }

  // Every ID of the run a whole line of `path`, beyond the `before` it had.
  async function checkLanded(out, path, before, ids) {
    if (!out.status.includes(`Done. ${ids} fetched, 0 errors.`)) throw new Error(`the run ended with "${out.status}"`);
    // The last appends may still be on their way when the status changes.
    const deadline = Date.now() + 30_000;
    while (lineCount(path) - before < ids && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
    const landed = lineCount(path) - before;
    if (landed !== ids) throw new Error(`the run landed ${landed} lines of ${ids}`);
  }

  const paceTold = new Set();
  async function real(workers, ids = IDS) {
    await setRun(session, 1, ids, workers);
    const before = lineCount(csv);
    const out = await onMainThread("run", workers, ids, () => inPageJob(session, runLimit, realRun, 0));
    await checkLanded(out, csv, before, ids);
    if (ids === IDS && !paceTold.has(workers) && paceTold.add(workers)) notes.push(`run at ${workers}: the status line changed ${(out.statusChanges / (out.ms / 1000)).toFixed(1)} times a second`);
    return out.ms;
  }

  async function runs() {
    // First runs of each kind make the web view's caches, compiled code and
    // connections; they are not what a result keeps.
    const warm = Math.min(1000, IDS);
    await floor(32, warm);
    await real(32, warm);
    const base1 = await settledPss(web);
    const run32 = await real(32);
    const base2 = await settledPss(web);
    const floor32 = await floor(32);
    const base3 = await settledPss(web);
    const floor6 = await floor(6);
    const run6 = await real(6);
    const curl32 = curl(api.origin, 32);
    const curl6 = curl(api.origin, 6);

    rows.push(["floor, 32 at once", floor32, floor32]);
    rows.push(["run, concurrency 32", run32, floor32]);
    rows.push(["xargs -P 32 curl", curl32, floor32]);
    rows.push(["floor, 6 at once", floor6, floor6]);
    rows.push(["run, concurrency 6", run6, floor6]);
    rows.push(["xargs -P 6 curl", curl6, floor6]);

    const kb = (b) => (b / 1024).toFixed(2);
    const text = textPerResult(api.origin);
    const kept = (base2 - base1) / IDS;
    const mib = (b) => (b / 1048576).toFixed(1);
    notes.push(`web process PSS less file pages: ${mib(base1)} MiB before the run, ${mib(base2)} after it, ${mib(base3)} after the floor`);
    notes.push(`kept per result: run ${kb(kept)} KB (its row and log text ${text.toFixed(0)} B, beyond that ${kb(kept - text)} KB); floor ${kb((base3 - base2) / IDS)} KB`);
    notes.push(`csv file: ${statSync(csv).size} bytes; load average at end ${load()}`);

    // On a shared machine one pair can be off by half either way: each
    // further pass measures the floor and the run again, side by side.
    const ratios = { 32: [floor32 / run32], 6: [floor6 / run6] };
    for (let pass = 2; pass <= REPEAT; pass++) {
      for (const workers of [32, 6]) {
        const f = await floor(workers);
        ratios[workers].push(f / (await real(workers)));
      }
      console.log(`pass ${pass} of ${REPEAT}: run/floor ${ratios[32].at(-1).toFixed(2)} at 32, ${ratios[6].at(-1).toFixed(2)} at 6 (load ${load()})`);
    }
    if (REPEAT > 1) {
      const median = (a) => [...a].sort((x, y) => x - y)[a.length >> 1].toFixed(2);
      const all = (a) => a.map((r) => r.toFixed(2)).join(" ");
      notes.push(`run/floor over ${REPEAT} passes: at 32 median ${median(ratios[32])} (${all(ratios[32])}), at 6 median ${median(ratios[6])} (${all(ratios[6])})`);
    }
    const us = (a) => [...a].sort((x, y) => x - y)[a.length >> 1].toFixed(0);
    notes.push(`web process main thread, CPU µs per result (median): floor ${us(cpu.floor[32])}, run ${us(cpu.run[32])} at 32; floor ${us(cpu.floor[6])}, run ${us(cpu.run[6])} at 6`);
  }

  // Runs in tabs of their own, each against its API, with Pause and Resume
  // clicked every second. A run of a million IDs takes long: each figure is
  // told as soon as it is known.
  async function pauses() {
    const tell = (note) => {
      console.log(note);
      notes.push(note);
    };
    const cases = [
      ["prompt", "answers at once", {}, IDS],
      ["slow", "each answer 200 ms late", { API_DELAY_MS: "200" }, Math.min(IDS, 1000)],
      ["big", "5 MB answers", { API_PAD_BYTES: String(5 << 20) }, Math.min(IDS, 100)],
    ];
    for (const [i, [key, name, env, ids]] of cases.entries()) {
      if (skip.has(key)) continue;
      const own = Object.keys(env).length > 0 ? await startApi(env) : api;
      try {
        const path = join(dir, `pause-${i}.csv`);
        await makeRunTab(program, `${own.origin}/items/{id}`, path);
        await setRun(session, 1, ids, 32);
        const before = lineCount(path);
        const pssBefore = key === "prompt" ? await settledPss(web) : 0;
        const t0 = performance.now();
        const { value: out, peak } = await peakPssDuring(web, () => runWithPauses(session, runLimit, Math.min(5000, Math.max(1000, ids / 100)), (pause, resume) =>
            console.log(`  ${lineCount(path) - before} lines so far; Pause ${spread(pause)}; Resume ${spread(resume)}; web process ${(pssOf(web) / 1048576).toFixed(0)} MiB (load ${load()})`),
          ));
        await checkLanded(out, path, before, ids);
        const s = ((performance.now() - t0) / 1000).toFixed(0);
        tell(`${name}, ${ids} IDs at 32 (${s} s, all landed): Pause ${spread(out.pause)}; Resume ${spread(out.resume)}; web process at most ${(peak() / 1048576).toFixed(0)} MiB (load ${load()})`);
        if (key === "prompt") {
          // The table and the log still hold the run's rows and entries.
          const kept = (await settledPss(web)) - pssBefore;
          tell(`  kept after it: ${(kept / ids / 1024).toFixed(2)} KB per result (${(kept / 1048576).toFixed(0)} MiB)`);
        }
        rmSync(path);
      } finally {
        if (own !== api) own.close();
      }
    }
  }

  console.log(`${IDS} IDs; load average at start ${load()}`);
  if (!skip.has("list")) {
    const list = await listTab(program, dir, api.origin, LIST_IDS);
    notes.push(`a configuration listing ${LIST_IDS} IDs: loaded and drawn in ${(list.load / 1000).toFixed(2)} s, its tab shown again in ${(list.show / 1000).toFixed(2)} s (goal: 2 s each)`);
    await program.session.execute(`[...document.querySelectorAll(".navTabT")].find((e) => e.textContent === "New Work").click();`);
  }
  if (!skip.has("runs")) await runs();
  if (!skip.has("pause")) await pauses();
  if (!skip.has("long-line")) {
    const line = await longLine(program, web, dir, 10_000_000);
    notes.push(`a CSV file with a 10 MB line: loaded and drawn in ${(line.ms / 1000).toFixed(2)} s, the web process ${(line.grown / 1048576).toFixed(0)} MiB larger at most (goal: 2 s, under 300 MB)`);
  }
  notes.push(`web process: highest resident memory ${(peakRss(web) / 1048576).toFixed(0)} MiB`);
} finally {
  // What the program warned is told, but the figures still are.
  await program.close().catch((error) => console.error(error.message));
  api.close();
  rmSync(dir, { recursive: true, force: true });
}

console.log("                          ms   results/s   x floor");
for (const [name, ms, floorMs] of rows) {
  console.log(`${name.padEnd(22)} ${ms.toFixed(0).padStart(7)} ${(IDS / (ms / 1000)).toFixed(0).padStart(10)} ${(floorMs / ms).toFixed(2).padStart(8)}`);
}
for (const n of notes) console.log(n);
console.log("goals: run >= 0.80x the floor at 32 and at 6; kept <= 1 KB per result beyond its text");
