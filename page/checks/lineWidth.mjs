// Fails when a line of the page's own sources is wider than prettier's print
// width: prettier leaves long strings and comments as they are, so it cannot
// hold the limit alone.
import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";

const LIMIT = 120;
const root = new URL("..", import.meta.url).pathname;
const SOURCE = /\.(ts|tsx|js|mjs|css|html)$/;
const SKIP = new Set(["node_modules", "dist"]);

function* sources(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    if (SKIP.has(entry.name) || entry.name.startsWith(".")) continue;
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* sources(path);
    else if (SOURCE.test(entry.name)) yield path;
  }
}

let wide = 0;
for (const path of sources(root)) {
  readFileSync(path, "utf8")
    .split("\n")
    .forEach((line, i) => {
      // Characters, not UTF-16 units, as an editor counts them.
      const width = [...line].length;
      if (width <= LIMIT) return;
      wide++;
      console.error(`${relative(root, path)}:${i + 1}: ${width} characters (at most ${LIMIT})`);
    });
}
if (wide > 0) process.exit(1);
