// Start-up benchmark: time from process start to the end of the page's first
// load (after its load event) and the memory of the program with its WebKit
// processes once loaded, for the product beside the floor program, median
// of several runs. Run through bench/startup/run.sh.
import { spawn } from "node:child_process";
import { existsSync, readFileSync, rmSync } from "node:fs";
import { setTimeout as sleep } from "node:timers/promises";
import { treeOf, memoryOf, isAlive } from "../../e2e/lib/procs.mjs";
import { waitFor } from "../../e2e/lib/wait.mjs";

const [probe, work, ...programs] = process.argv.slice(2);
const runs = Number(process.env.RUNS ?? 9);
const settleMs = Number(process.env.SETTLE_MS ?? 1000);

async function once(exe) {
  const out = `${work}/probe-out`;
  rmSync(out, { force: true });
  const started = process.hrtime.bigint();
  const child = spawn(exe, [], {
    env: { ...process.env, LD_PRELOAD: probe, STARTUP_PROBE_OUT: out },
    stdio: ["ignore", "ignore", "ignore"],
  });
  const exited = new Promise((resolve) => child.once("exit", resolve));
  try {
    const line = await waitFor(`${exe} to load its page`, () => existsSync(out) && readFileSync(out, "utf8"), {
      timeout: 30_000,
      interval: 5,
    });
    const [ns, url] = line.trim().split(" ");
    const ms = Number(BigInt(ns) - started) / 1e6;
    await sleep(settleMs);
    const processes = treeOf(child.pid);
    const memory = memoryOf(processes);
    // Each process's share, by role: the program itself, then WebKit's.
    const parts = Object.fromEntries(
      processes.map((pid) => [pid === child.pid ? "host" : roleOf(pid), memoryOf([pid]).pss]),
    );
    return { ms, url, processes: processes.length, parts, ...memory };
  } finally {
    const tree = treeOf(child.pid);
    child.kill("SIGTERM");
    await Promise.race([exited, sleep(5000)]);
    if (isAlive(child.pid)) child.kill("SIGKILL");
    // Its WebKit processes end with it; wait so the next run starts clean.
    await waitFor("the WebKit processes to end", () => tree.every((p) => !isAlive(p)), { timeout: 10_000 }).catch(
      () => tree.forEach((p) => isAlive(p) && process.kill(p, "SIGKILL")),
    );
  }
}

function roleOf(pid) {
  try {
    const name = readFileSync(`/proc/${pid}/comm`, "utf8"); // cut at 15 characters
    return /Network/.test(name) ? "network" : /Web/.test(name) ? "web" : name.trim();
  } catch {
    return String(pid);
  }
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const results = programs.map(() => []);
await Promise.all(programs.map((exe) => once(exe))); // warm the file cache
for (let r = 0; r < runs; r++) {
  for (const [i, exe] of programs.entries()) results[i].push(await once(exe));
}

const mib = (b) => (b / 1048576).toFixed(1);
const rows = results.map((rs) => ({
  ms: median(rs.map((r) => r.ms)),
  rss: median(rs.map((r) => r.rss)),
  pss: median(rs.map((r) => r.pss)),
  processes: rs[0].processes,
  url: rs[0].url,
  parts: Object.fromEntries(Object.keys(rs[0].parts).map((k) => [k, median(rs.map((r) => r.parts[k] ?? 0))])),
}));
const [floor] = rows;
console.log(`median of ${runs} runs, memory ${settleMs} ms after the load`);
console.log("program                      load ms   ratio   RSS MiB  ratio   PSS MiB  ratio  processes");
rows.forEach((row, i) => {
  const name = programs[i].split("/").pop().padEnd(26);
  console.log(
    `${name} ${row.ms.toFixed(0).padStart(8)} ${(row.ms / floor.ms).toFixed(2).padStart(7)}  ${mib(row.rss).padStart(8)} ${(row.rss / floor.rss).toFixed(2).padStart(6)}  ${mib(row.pss).padStart(8)} ${(row.pss / floor.pss).toFixed(2).padStart(6)}  ${String(row.processes).padStart(9)}   ${row.url}`,
  );
});
console.log("PSS MiB by process: " + rows.map((row, i) => `${programs[i].split("/").pop()}: ${Object.entries(row.parts).map(([k, v]) => `${k} ${mib(v)}`).join(", ")}`).join("; "));
