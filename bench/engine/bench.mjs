// Engine benchmark: the page's fetch engine in Node against a local JSON API,
// beside `xargs -P <c> curl` over the same URLs and the server's own ceiling
// measured with wrk, all in one run. Usage: node bench/engine/bench.mjs
// (IDS and CONCURRENCY in the environment change the defaults 100000 and 32).
import { spawn, spawnSync } from "node:child_process";
import { createWriteStream, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { performance } from "node:perf_hooks";

const here = new URL(".", import.meta.url).pathname;
const pageDir = join(here, "../../page");
const ids = Number(process.env.IDS ?? 100_000);
const concurrency = Number(process.env.CONCURRENCY ?? 32);
const work = mkdtempSync(join(tmpdir(), "engine-bench-"));
const bundle = join(work, "build");

function run(command, args, options = {}) {
  const result = spawnSync(command, args, { encoding: "utf8", maxBuffer: 1 << 26, ...options });
  if (result.status !== 0) throw new Error(`${command} failed: ${result.stderr}`);
  return result.stdout;
}

function startServer() {
  const child = spawn(process.execPath, [join(here, "server.mjs")], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve) => {
    child.stdout.once("data", (d) => resolve({ child, base: `http://127.0.0.1:${String(d).trim()}` }));
  });
}

function lineCount(path) {
  const text = readFileSync(path, "utf8");
  return text === "" ? 0 : text.trimEnd().split("\n").length;
}

console.log(`engine benchmark: ${ids} IDs, concurrency ${concurrency}`);
run("npx", ["vite", "build", "--config", "../bench/engine/vite.config.mjs"], {
  cwd: pageDir,
  env: { ...process.env, ENGINE_BENCH_OUT: bundle },
});
const { child: server, base } = await startServer();

try {
  const wrkOut = run("wrk", ["-t4", `-c${concurrency}`, "-d5s", `${base}/item/1`]);
  const ceiling = Number(/Requests\/sec:\s+([\d.]+)/.exec(wrkOut)[1]);

  const engine = {};
  for (const kind of ["node-fetch", "http-fetch"]) {
    const csv = join(work, `${kind}.csv`);
    const out = run(process.execPath, [join(bundle, "engineRun.mjs"), base, String(ids), String(concurrency), csv, kind]);
    const result = JSON.parse(out.trim().split("\n").at(-1));
    if (result.rows !== ids || lineCount(csv) !== ids) throw new Error(`${kind}: lost results (${out})`);
    engine[kind] = result;
  }

  const floor = JSON.parse(run(process.execPath, [join(here, "fetchFloor.mjs"), base, String(ids), String(concurrency)]));

  // curl: each process takes 100 URLs in turn on one connection; one body line per URL.
  const urls = join(work, "urls.txt");
  writeFileSync(urls, Array.from({ length: ids }, (_, i) => `${base}/item/${i + 1}\n`).join(""));
  const curlOut = join(work, "curl.out");
  const t0 = performance.now();
  const xargs = spawn("xargs", ["-P", String(concurrency), "-n", "100", "curl", "-s", "-w", "\\n"], {
    stdio: ["pipe", "pipe", "inherit"],
  });
  const out = createWriteStream(curlOut);
  xargs.stdout.pipe(out);
  xargs.stdin.end(readFileSync(urls));
  const [exitCode] = await Promise.all([
    new Promise((resolve) => xargs.on("close", resolve)),
    new Promise((resolve) => out.on("finish", resolve)),
  ]);
  if (exitCode !== 0) throw new Error(`xargs exited ${exitCode}`);
  const curlMs = performance.now() - t0;
  const curlLines = lineCount(curlOut);
  if (curlLines !== ids) throw new Error(`curl: ${curlLines} of ${ids} results`);

  const rate = (count, ms) => count / (ms / 1000);
  const fmt = (x) => x.toFixed(0).padStart(7);
  const ratio = (x) => `${x.toFixed(2)}×`;
  const curlRate = rate(ids, curlMs);
  console.log(`server ceiling (wrk, ${concurrency} connections): ${fmt(ceiling)} requests/s`);
  console.log(`Node fetch alone (floor of the engine's requests): ${fmt(rate(ids, floor.total))} requests/s`);
  console.log(`xargs -P ${concurrency} -n 100 curl:                   ${fmt(curlRate)} results/s`);
  for (const [kind, r] of Object.entries(engine)) {
    const first = r.marks[0];
    const last = r.marks.at(-1) - r.marks.at(-2);
    const whole = rate(ids, r.total);
    console.log(`engine (${kind}):`);
    console.log(`  first 10,000: ${fmt(rate(10_000, first))}/s   last 10,000: ${fmt(rate(10_000, last))}/s`);
    console.log(`  time of last 10,000 / first 10,000: ${ratio(last / first)} (goal ≤ 1.20×)`);
    console.log(`  whole run ${fmt(whole)}/s = ${ratio(whole / curlRate)} curl (goal ≥ 1×), ${ratio(whole / ceiling)} of the ceiling (goal ≥ 0.50×), ${ratio(whole / rate(ids, floor.total))} of Node fetch alone`);
  }
} finally {
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
