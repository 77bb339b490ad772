// Scratch folders for files the program reads and writes in a test.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function scratchDir(t, label = "files") {
  const dir = mkdtempSync(join(tmpdir(), `quennivar-e2e-${label}-`));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  return dir;
}
