// Fails when the page's modules import each other in a circle, between files
// or between the folders of src/ (test files aside). The layers point one way:
// views -> store -> engine, csv, work, json, numbers -> host.
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, resolve, sep } from "node:path";

const src = new URL("../src", import.meta.url).pathname;
const isTest = (name) => /\.test\.tsx?$/.test(name);
// Static imports and re-exports (type-only ones too: they tie the layers as much), bare imports, dynamic imports.
const IMPORT = new RegExp(
  [
    String.raw`(?:^|\n)\s*(?:import|export)\s[^;]*?\sfrom\s+"(\.[^"]+)"`,
    String.raw`(?:^|\n)\s*import\s+"(\.[^"]+)"`,
    String.raw`\bimport\(\s*"(\.[^"]+)"\s*\)`,
  ].join("|"),
  "g",
);

function modules(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return modules(path);
    return /\.tsx?$/.test(entry.name) && !entry.name.endsWith(".d.ts") && !isTest(entry.name) ? [path] : [];
  });
}

function resolveImport(from, spec) {
  const base = resolve(dirname(from), spec);
  for (const candidate of [base, `${base}.ts`, `${base}.tsx`, join(base, "index.ts"), join(base, "index.tsx")]) {
    if (existsSync(candidate) && statSync(candidate).isFile()) return candidate;
  }
  return null; // a style sheet or other asset
}

/** Circles of a graph given as Map<node, Set<node>>: its strongly connected parts of more than one node. */
function circles(graph) {
  let next = 0;
  const index = new Map();
  const low = new Map();
  const stack = [];
  const onStack = new Set();
  const found = [];
  const visit = (node) => {
    index.set(node, next);
    low.set(node, next++);
    stack.push(node);
    onStack.add(node);
    for (const to of graph.get(node) ?? []) {
      if (!index.has(to)) {
        visit(to);
        low.set(node, Math.min(low.get(node), low.get(to)));
      } else if (onStack.has(to)) low.set(node, Math.min(low.get(node), index.get(to)));
    }
    if (low.get(node) !== index.get(node)) return;
    const part = [];
    let member;
    do {
      member = stack.pop();
      onStack.delete(member);
      part.push(member);
    } while (member !== node);
    if (part.length > 1 || graph.get(node)?.has(node)) found.push(part);
  };
  for (const node of graph.keys()) if (!index.has(node)) visit(node);
  return found;
}

const folderOf = (file) => {
  const parts = relative(src, file).split(sep);
  return parts.length > 1 ? parts[0] : ".";
};

const files = new Map();
const folders = new Map();
const addEdge = (graph, from, to) => {
  if (!graph.has(from)) graph.set(from, new Set());
  if (!graph.has(to)) graph.set(to, new Set());
  graph.get(from).add(to);
};
for (const file of modules(src)) {
  files.set(file, files.get(file) ?? new Set());
  for (const match of readFileSync(file, "utf8").matchAll(IMPORT)) {
    const target = resolveImport(file, match[1] ?? match[2] ?? match[3]);
    if (!target || isTest(target)) continue;
    addEdge(files, file, target);
    if (folderOf(file) !== folderOf(target)) addEdge(folders, folderOf(file), folderOf(target));
  }
}

const report = [
  ...circles(files).map((part) => `files: ${part.map((f) => relative(src, f)).join(" <-> ")}`),
  ...circles(folders).map((part) => `folders: ${part.join(" <-> ")}`),
];
for (const line of report) console.error(`import circle between ${line}`);
if (report.length > 0) process.exit(1);
