// Runs whose CSV file sits on a file system that fills up or turns read-only
// half way: every ID ends as one whole line of the file or in the failed-ID
// file, never both, never neither; no line is torn or glued to the next; and
// the footer counts every ID that did not land. The file system is a small
// tmpfs the test mounts (and unmounts), so the real disk is never filled.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { closeSync, mkdtempSync, openSync, readFileSync, readdirSync, rmdirSync, rmSync, writeFileSync, writeSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { programWithApi } from "../lib/suite.mjs";
import { waitFor } from "../lib/wait.mjs";
import { bodyText, click, lamp } from "../lib/page.mjs";
import { loadWork, runEnd } from "../lib/work-config.mjs";

const isRoot = process.getuid?.() === 0;

// Mounting needs root: a user goes through sudo (run.sh asks for it once).
function asRoot(command, args, options = {}) {
  return isRoot
    ? execFileSync(command, args, options)
    : execFileSync("sudo", ["-n", command, ...args], { timeout: 10_000, ...options });
}

function rootBlocked() {
  if (isRoot) return null;
  try {
    execFileSync("sudo", ["-n", "true"], { stdio: "ignore", timeout: 10_000 });
    return null;
  } catch {
    return "mounting a small disk needs root: run the tests as root, or let sudo work without a prompt (run.sh asks for it once)";
  }
}
const blocked = rootBlocked();
const N = 600;
const shared = programWithApi({ skip: blocked });

const lineOf = (id) => `"${id}","Item ${id}"`;
const ids = Array.from({ length: N }, (_, i) => String(i + 1));

function mountSmallDisk(t) {
  const dir = mkdtempSync(join(tmpdir(), "quennivar-e2e-disk-"));
  // Owned by the user who runs the program, so that only its size stops a write.
  const owner = `uid=${process.getuid()},gid=${process.getgid()},mode=0755`;
  asRoot("mount", ["-t", "tmpfs", "-o", `size=64k,${owner}`, "tmpfs", dir]);
  t.after(() => {
    asRoot("umount", ["-l", dir]);
    rmdirSync(dir);
  });
  return dir;
}

// Takes every free block of the small disk; bounded by its size.
function fill(dir) {
  const path = join(dir, "filler");
  const fd = openSync(path, "w");
  const chunk = Buffer.alloc(1024, 120);
  try {
    for (let i = 0; i < 256; i++) writeSync(fd, chunk);
  } catch (error) {
    if (error.code !== "ENOSPC") throw error;
  } finally {
    closeSync(fd);
  }
  return () => rmSync(path);
}

function remount(dir, mode) {
  // An append that has the file open makes the remount busy for a moment.
  for (let attempt = 0; ; attempt++) {
    try {
      return asRoot("mount", ["-o", `remount,${mode}`, dir], { stdio: "pipe" });
    } catch (error) {
      if (attempt > 50) throw error;
    }
  }
}

// Loads a tab that fetches IDs 1..N from the test API into `csv`, two at a time.
function loadDiskWork(t, csv) {
  const { program, api } = shared;
  return loadWork(t, program, {
    name: "Disk",
    url: `${api.origin}/items/{id}`,
    variableMode: "Range",
    rangeStart: "1",
    rangeEnd: String(N),
    concurrency: "2",
    csvPath: csv,
  });
}

// The disk stays broken until the program has met it: the notice counts an
// ID that did not land. A fixed time would not do: on a busy machine the
// program may write nothing in it, and the disk be whole again first.
function anIdFailed() {
  return waitFor(
    "an ID to fail on the broken disk",
    async () => /\/ Error [1-9]\d*\)|Done\. \d+ fetched, [1-9]\d* errors\./.test(await bodyText(shared.program.session)),
    { timeout: 60_000, interval: 20 },
  );
}

// Runs, lets `trouble` break the disk once some lines have landed, and checks
// where every ID ended.
async function runThrough(dir, csv, trouble) {
  const { program, api } = shared;
  const header = '"id","name"\n';
  const before = new Set(readdirSync(dir));
  api.delayMs = 8;
  await click(program.session, 'button[title="Run Fetch"]');
  await waitFor("the first lines", () => readFileSync(csv, "utf8").split("\n").length > 120, { timeout: 60_000, interval: 10 });
  await trouble();
  const [fetched, errors] = await runEnd(program.session, 120_000);
  assert.equal(fetched, N);

  const text = readFileSync(csv, "utf8");
  assert.ok(text.startsWith(header));
  assert.ok(text.endsWith("\n"), "the file ends with a whole line");
  const lines = text.slice(header.length).split("\n").slice(0, -1);
  const written = lines.map((line) => {
    const id = /^"(\d+)",/.exec(line)?.[1];
    assert.equal(line, lineOf(id), "every line whole, none glued to another");
    return id;
  });
  const sideFiles = readdirSync(dir).filter((f) => !before.has(f) && /_failed_\d{8}_\d{4}(_\d+)?\.txt$/.test(f));
  assert.equal(sideFiles.length, 1, `one failed-ID file (${readdirSync(dir)})`);
  const failed = readFileSync(join(dir, sideFiles[0]), "utf8").split("\n");

  assert.ok(failed.length > 0 && written.length > 0);
  assert.equal(errors, failed.length, "the footer counts every ID that did not land");
  assert.deepEqual([...written, ...failed].sort(), [...ids].sort(), "each ID in exactly one place");
  assert.equal(await lamp(program.session), "Completed with errors");
  return { written, failed };
}

test("a disk that fills and a folder that turns read-only mid-run lose no ID and tear no line", { timeout: 280_000, skip: blocked ?? false }, async (t) => {
  await t.test("the disk fills, then has room again", async (t) => {
    const dir = mountSmallDisk(t);
    const csv = join(dir, "records.csv");
    writeFileSync(csv, '"id","name"\n');
    await loadDiskWork(t, csv);
    await runThrough(dir, csv, async () => {
      const free = fill(dir);
      try {
        await anIdFailed();
      } finally {
        free();
      }
    });
  });

  await t.test("the file system turns read-only, then writable again", async (t) => {
    const dir = mountSmallDisk(t);
    const csv = join(dir, "records.csv");
    writeFileSync(csv, '"id","name"\n');
    await loadDiskWork(t, csv);
    await runThrough(dir, csv, async () => {
      remount(dir, "ro");
      try {
        await anIdFailed();
      } finally {
        remount(dir, "rw");
      }
    });
  });
});
