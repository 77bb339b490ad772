// A host name for 127.0.0.1 other than "localhost", through /etc/hosts.
// Root writes the file itself; a user does it through sudo (run.sh asks for
// the password once, up front). Several runs may share the machine: each
// line carries the name and process of the run that added it, so a run
// removes only its own lines and those of runs that are gone, and the file
// is rewritten under a lock.
import { execFileSync } from "node:child_process";
import { closeSync, openSync, readFileSync, rmSync, unlinkSync, writeFileSync } from "node:fs";

const HOSTS = "/etc/hosts";
const MARK = "# quennivar-e2e";
const LOCK = "/tmp/quennivar-e2e-hosts.lock";
const isRoot = process.getuid?.() === 0;

function sudoWorks() {
  try {
    execFileSync("sudo", ["-n", "true"], { stdio: "ignore", timeout: 10_000 });
    return true;
  } catch {
    return false;
  }
}

// Why the hosts file cannot be changed, or null when it can.
export function hostsBlocked() {
  if (isRoot || sudoWorks()) return null;
  return "changing /etc/hosts needs root: run the tests as root, or let sudo work without a prompt (run.sh asks for it once)";
}

// A name no other run on the machine uses at the same time.
export function ownHostName(base) {
  return `${base}-${process.pid}.test`;
}

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return error.code === "EPERM";
  }
}

// Only one run at a time reads and rewrites the file; a lock left by a
// killed run is taken over once its process is gone.
function locked(body) {
  const pause = new Int32Array(new SharedArrayBuffer(4));
  for (let tries = 0; ; tries++) {
    try {
      const fd = openSync(LOCK, "wx");
      writeFileSync(fd, String(process.pid));
      closeSync(fd);
      break;
    } catch (error) {
      if (error.code !== "EEXIST") throw error;
      let owner = 0;
      try {
        owner = Number(readFileSync(LOCK, "utf8"));
      } catch {
        continue; // released meanwhile
      }
      if ((owner && !alive(owner)) || tries > 400) rmSync(LOCK, { force: true });
      Atomics.wait(pause, 0, 0, 25);
    }
  }
  try {
    return body();
  } finally {
    unlinkSync(LOCK);
  }
}

function writeHosts(text) {
  if (isRoot) writeFileSync(HOSTS, text);
  else execFileSync("sudo", ["-n", "tee", HOSTS], { input: text, stdio: ["pipe", "ignore", "inherit"], timeout: 10_000 });
}

function ownerOf(line) {
  const m = line.match(new RegExp(`${MARK} (\\d+)$`));
  return m ? Number(m[1]) : line.endsWith(MARK) ? 0 : null;
}

export function addHost(name, address = "127.0.0.1") {
  locked(() => {
    const text = readFileSync(HOSTS, "utf8");
    const line = `${address} ${name} ${MARK} ${process.pid}`;
    if (!text.split("\n").includes(line)) {
      writeHosts(`${text}${text.endsWith("\n") || text === "" ? "" : "\n"}${line}\n`);
    }
  });
  return () => removeHosts(name);
}

// Removes this run's line for `name`, or with no name, every line whose run
// has ended.
export function removeHosts(name) {
  locked(() => {
    const text = readFileSync(HOSTS, "utf8");
    const kept = text.split("\n").filter((l) => {
      const owner = ownerOf(l);
      if (owner === null) return true;
      if (name !== undefined) return l.split(/\s+/)[1] !== name;
      // A line without a process is an older run's, which removes its own.
      return owner === 0 || (owner !== process.pid && alive(owner));
    });
    const out = kept.join("\n");
    if (out !== text) writeHosts(out);
  });
}
