// Fails when a view module reaches past the store: the views read the store
// and call its actions, and only the store's actions talk to the host or
// write the store's state (test files and the views' test kit aside).
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

const views = new URL("../src/views", import.meta.url).pathname;
const exempt = (name) => /\.test\.tsx?$/.test(name) || /^viewTestKit\.tsx?$/.test(name);
const RULES = [
  [/\sfrom\s+"\.\.\/host\//, "imports from host/"],
  [/\bimport\(\s*"\.\.\/host\//, "imports from host/"],
  [/\.host\b/, "uses the store's host commands"],
  [/\bsetState\b/, "writes the store with setState"],
];

const faults = [];
for (const name of readdirSync(views)) {
  if (!/\.tsx?$/.test(name) || exempt(name)) continue;
  readFileSync(join(views, name), "utf8")
    .split("\n")
    .forEach((line, i) => {
      for (const [pattern, what] of RULES) if (pattern.test(line)) faults.push(`src/views/${name}:${i + 1}: ${what}`);
    });
}
for (const fault of faults) console.error(`${fault} (call a store action instead)`);
if (faults.length > 0) process.exit(1);
