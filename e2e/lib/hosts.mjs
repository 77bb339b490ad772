// A host name for 127.0.0.1 other than "localhost", through /etc/hosts.
// Root writes the file itself; a user does it through sudo (run.sh asks for
// the password once, up front). Lines are marked so a crashed run's
// leftovers can be removed by run.sh.
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";

const HOSTS = "/etc/hosts";
const MARK = "# quennivar-e2e";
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

function writeHosts(text) {
  if (isRoot) writeFileSync(HOSTS, text);
  else execFileSync("sudo", ["-n", "tee", HOSTS], { input: text, stdio: ["pipe", "ignore", "inherit"], timeout: 10_000 });
}

export function addHost(name, address = "127.0.0.1") {
  const text = readFileSync(HOSTS, "utf8");
  const line = `${address} ${name} ${MARK}`;
  if (!text.split("\n").includes(line)) {
    writeHosts(`${text}${text.endsWith("\n") || text === "" ? "" : "\n"}${line}\n`);
  }
  return () => removeHosts(name);
}

export function removeHosts(name) {
  const text = readFileSync(HOSTS, "utf8");
  const kept = text
    .split("\n")
    .filter((l) => !(l.endsWith(MARK) && (name === undefined || l.split(/\s+/)[1] === name)));
  const out = kept.join("\n");
  if (out !== text) writeHosts(out);
}
