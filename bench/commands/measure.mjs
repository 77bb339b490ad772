// Command benchmark: append_text_file through the real page bridge of the
// test build, beside a plain open/append/close loop of the same lines.
// Run through bench/commands/run.sh.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startProgram } from "../../e2e/lib/program.mjs";

const [floorExe] = process.argv.slice(2);
const LINE = `"12345","Item 12345","18517.5","red | t12345","user12345","2024-01-01 12:00:00"`;
const BURST = 10_000;
const BATCH = 100;
const BATCHES = 30;
const dir = mkdtempSync(join(tmpdir(), "quennivar-bench-commands-"));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function floor(file, count) {
  return JSON.parse(execFileSync(floorExe, [file, String(count), LINE], { encoding: "utf8" }));
}

const program = await startProgram();
try {
  // One awaited call at a time, timed per batch (the page's clock is
  // coarse); the median of the batch means.
  const awaited = await program.session.evaluate(
    async (path, line, batch, batches) => {
      const invoke = window.__SHELL__.invoke;
      for (let i = 0; i < 200; i++) await invoke("append_text_file", { path, content: line + "\n" });
      const means = [];
      for (let b = 0; b < batches; b++) {
        const t0 = performance.now();
        for (let i = 0; i < batch; i++) await invoke("append_text_file", { path, content: line + "\n" });
        means.push((performance.now() - t0) / batch);
      }
      return means;
    },
    join(dir, "awaited.csv"),
    LINE,
    BATCH,
    BATCHES,
  );
  if (awaited.rejected) throw new Error(awaited.rejected);

  // A run's way: every append sent at once, none awaited until the last.
  const burstFile = join(dir, "burst.csv");
  const burst = await program.session.evaluate(
    async (path, line, n) => {
      const invoke = window.__SHELL__.invoke;
      const t0 = performance.now();
      const calls = [];
      for (let i = 0; i < n; i++) calls.push(invoke("append_text_file", { path, content: line + "\n" }));
      const sent = performance.now() - t0;
      await calls[n - 1];
      const last = performance.now() - t0;
      await Promise.all(calls);
      return { sent, last, all: performance.now() - t0 };
    },
    burstFile,
    LINE,
    BURST,
  );
  if (burst.rejected) throw new Error(burst.rejected);
  const lines = readFileSync(burstFile, "utf8").split("\n").length - 1;
  if (lines !== BURST) throw new Error(`the burst left ${lines} lines, not ${BURST}`);

  const floorEach = median(Array.from({ length: 5 }, (_, i) => floor(join(dir, `floor-each-${i}.csv`), BATCH * BATCHES).medianMs));
  const floorBurst = median(Array.from({ length: 5 }, (_, i) => floor(join(dir, `floor-burst-${i}.csv`), BURST).totalMs));
  const roundTrip = median(awaited.value);

  console.log("append_text_file through the page bridge, beside a plain open/append/close loop");
  console.log(`awaited round trip (median of ${BATCHES} batch means of ${BATCH}): ${(roundTrip * 1000).toFixed(1)} µs; floor ${(floorEach * 1000).toFixed(1)} µs; ratio ${(roundTrip / floorEach).toFixed(1)} (goal ≤ 200 µs)`);
  console.log(`${BURST} appends sent at once: all sent in ${burst.value.sent.toFixed(0)} ms, last landed at ${burst.value.last.toFixed(0)} ms, all answered at ${burst.value.all.toFixed(0)} ms; floor ${floorBurst.toFixed(0)} ms; ratio ${(burst.value.all / floorBurst).toFixed(1)} (goal < 1000 ms)`);
} finally {
  await program.close();
  rmSync(dir, { recursive: true, force: true });
}
