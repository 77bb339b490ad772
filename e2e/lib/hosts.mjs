// A host name for 127.0.0.1 other than "localhost", through /etc/hosts (the
// tests run as root). Lines are marked so a crashed run's leftovers can be
// removed by run.sh.
import { readFileSync, writeFileSync } from "node:fs";

const HOSTS = "/etc/hosts";
const MARK = "# quennivar-e2e";

export function addHost(name, address = "127.0.0.1") {
  const text = readFileSync(HOSTS, "utf8");
  const line = `${address} ${name} ${MARK}`;
  if (!text.split("\n").includes(line)) {
    writeFileSync(HOSTS, `${text}${text.endsWith("\n") || text === "" ? "" : "\n"}${line}\n`);
  }
  return () => removeHosts(name);
}

export function removeHosts(name) {
  const text = readFileSync(HOSTS, "utf8");
  const kept = text
    .split("\n")
    .filter((l) => !(l.endsWith(MARK) && (name === undefined || l.split(/\s+/)[1] === name)));
  const out = kept.join("\n");
  if (out !== text) writeFileSync(HOSTS, out);
}
