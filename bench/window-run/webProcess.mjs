// The memory of the program's web process, read from /proc, and a reading
// taken once it has settled.
import { existsSync, readFileSync } from "node:fs";
import { setTimeout as sleep } from "node:timers/promises";
import { treeOf } from "../../e2e/lib/procs.mjs";

function comm(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "";
  }
}

export function webProcessOf(programPid) {
  const pid = treeOf(programPid).find((p) => /^WebKitWebProces/.test(comm(p)));
  if (pid === undefined) throw new Error(`no web process under ${programPid}`);
  return pid;
}

// PSS less its file-backed part, in bytes: the process's own memory. The
// shares of library pages change whenever other WebKit programs on the
// machine start or end (tens of MiB at a time), which says nothing about
// what this one keeps.
export function pssOf(pid) {
  const text = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
  const kb = (name) => Number(text.match(new RegExp(`^${name}:\\s+(\\d+) kB`, "m"))?.[1] ?? 0) * 1024;
  return kb("Pss") - kb("Pss_File");
}

// PSS once it has stayed within 0.5 MiB for six readings a second apart, and
// no sooner than 12 s: the web process gives memory back in steps about ten
// seconds after a run. What it keeps, not what it has yet to give back.
export async function settledPss(pid, limitMs = 45_000) {
  const readings = [];
  const start = Date.now();
  for (;;) {
    readings.push(pssOf(pid));
    const last = readings.slice(-6);
    const stable = last.length === 6 && Math.max(...last) - Math.min(...last) < 1 << 19;
    if ((stable && Date.now() - start >= 12_000) || Date.now() - start > limitMs) return last[last.length - 1];
    await sleep(1000);
  }
}

/** Peak PSS of `pid` while `body` runs, read every 200 ms. */
export async function peakPssDuring(pid, body) {
  let peak = pssOf(pid);
  let running = true;
  // A web process that ends (crashes) ends the watch; the run then fails.
  const watch = (async () => {
    while (running && existsSync(`/proc/${pid}`)) {
      peak = Math.max(peak, pssOf(pid));
      await sleep(200);
    }
  })();
  try {
    return { value: await body(), peak: () => peak };
  } finally {
    running = false;
    await watch;
    if (existsSync(`/proc/${pid}`)) peak = Math.max(peak, pssOf(pid));
  }
}

/** CPU time the main thread of `pid` (its task of the same id) has used, in µs. */
export function mainThreadCpuUs(pid) {
  const fields = readFileSync(`/proc/${pid}/task/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return ((Number(fields[11]) + Number(fields[12])) * 1e6) / 100;
}

/** The highest resident memory `pid` has had, in bytes (the kernel's own count). */
export function peakRss(pid) {
  const text = readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(text.match(/^VmHWM:\s+(\d+) kB/m)?.[1] ?? 0) * 1024;
}
