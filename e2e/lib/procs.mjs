// Processes, read from /proc: by executable, by parent, alive or not, and
// how much memory a group of them holds.
import { readdirSync, readFileSync, readlinkSync } from "node:fs";

function pids() {
  return readdirSync("/proc").filter((n) => /^\d+$/.test(n)).map(Number);
}

function stat(pid) {
  const text = readFileSync(`/proc/${pid}/stat`, "utf8");
  const rest = text.slice(text.lastIndexOf(")") + 2).split(" ");
  return { state: rest[0], ppid: Number(rest[1]) };
}

export function pidsOf(exe) {
  return pids().filter((pid) => {
    try {
      return readlinkSync(`/proc/${pid}/exe`) === exe;
    } catch {
      return false;
    }
  });
}

// The X display a process was started on (null when unknown): runs side by
// side each have their own, so a run finds only its own programs.
export function displayOf(pid) {
  try {
    const env = readFileSync(`/proc/${pid}/environ`, "utf8").split("\0");
    return env.find((v) => v.startsWith("DISPLAY="))?.slice(8) ?? null;
  } catch {
    return null;
  }
}

export function childrenOf(parent) {
  return pids().filter((pid) => {
    try {
      return stat(pid).ppid === parent;
    } catch {
      return false;
    }
  });
}

// The process and all its descendants.
export function treeOf(root) {
  const out = [root];
  for (let i = 0; i < out.length; i++) out.push(...childrenOf(out[i]));
  return out;
}

export function isAlive(pid) {
  try {
    return stat(pid).state !== "Z";
  } catch {
    return false;
  }
}

// Resident and proportional set sizes in bytes, summed over the processes.
export function memoryOf(list) {
  let rss = 0;
  let pss = 0;
  for (const pid of list) {
    try {
      const text = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
      rss += Number(text.match(/^Rss:\s+(\d+) kB/m)[1]) * 1024;
      pss += Number(text.match(/^Pss:\s+(\d+) kB/m)[1]) * 1024;
    } catch {
      // ended meanwhile
    }
  }
  return { rss, pss };
}
