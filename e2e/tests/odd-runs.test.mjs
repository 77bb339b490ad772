// Runs that used to end quietly or never: a value nested thousands of lists
// deep in one response, and a delay that reads as infinite. Each ID still
// ends in exactly one place and the footer counts what failed.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { programWithApi } from "../lib/suite.mjs";
import { scratchDir } from "../lib/files.mjs";
import { click, lamp, shown, waitForText } from "../lib/page.mjs";
import { loadWork, runEnd } from "../lib/work-config.mjs";

const depth = 100_000;
const shared = programWithApi({
  routes: (api) =>
    api.route("/deep", (req, res, send) => send(200, `{"data":{"id":"deep","tags":[${"[".repeat(depth)}${"]".repeat(depth)}]}}`)),
});

function failedIdFile(dir) {
  const names = readdirSync(dir).filter((f) => /_failed_\d{8}_\d{4}(_\d+)?\.txt$/.test(f));
  assert.ok(names.length <= 1, `at most one failed-ID file (${names})`);
  return names.length ? readFileSync(join(dir, names[0]), "utf8").split("\n") : [];
}

test("a value nested 100,000 lists deep fails its own ID alone; the IDs after it are fetched", { timeout: 120_000 }, async (t) => {
  const { program, api } = shared;
  const dir = scratchDir(t, "deep");
  const csv = join(dir, "deep.csv");
  writeFileSync(csv, '"id","tags"\n');
  await loadWork(t, program, {
    name: "Deep",
    url: `${api.origin}/{id}`,
    variableMode: "List",
    listvalues: "items/1\ndeep\nitems/2\nitems/3",
    concurrency: "1",
    csvPath: csv,
  });
  await click(program.session, 'button[title="Run Fetch"]');
  const [fetched, errors] = await runEnd(program.session);
  assert.equal(fetched, 4);
  const lines = readFileSync(csv, "utf8").split("\n").slice(1, -1);
  assert.deepEqual(lines, ['"1","red | t1"', '"2","red | t2"', '"3","red | t3"']);
  assert.deepEqual(failedIdFile(dir), ["deep"]);
  assert.equal(errors, 1);
  assert.equal(await lamp(program.session), "Completed with errors");
});

test("a delay of 1e999 is no delay, and Stop ends a run at once", { timeout: 120_000 }, async (t) => {
  const { program, api } = shared;
  const dir = scratchDir(t, "delay");
  const csv = join(dir, "delay.csv");
  writeFileSync(csv, '"id","name"\n');
  await loadWork(t, program, {
    name: "Delay",
    url: `${api.origin}/items/{id}`,
    variableMode: "Range",
    rangeStart: "1",
    rangeEnd: "3",
    concurrency: "1",
    delay: "1e999",
    csvPath: csv,
  });
  await click(program.session, 'button[title="Run Fetch"]');
  assert.deepEqual(await runEnd(program.session, 10_000), [3, 0]);

  // A long delay: Stop ends the run within a second, with no ID lost.
  const longCsv = join(dir, "long.csv");
  writeFileSync(longCsv, '"id","name"\n');
  await loadWork(t, program, {
    name: "Long delay",
    url: `${api.origin}/items/{id}`,
    variableMode: "Range",
    rangeStart: "1",
    rangeEnd: "3",
    concurrency: "1",
    delay: "3600",
    csvPath: longCsv,
  });
  await click(program.session, 'button[title="Run Fetch"]');
  await waitForText(program.session, "Fetching Long delay (1 / 3)");
  await click(program.session, 'button[title="Stop"]');
  const stopped = Date.now();
  assert.deepEqual(await runEnd(program.session, 10_000), [1, 0]);
  assert.ok(Date.now() - stopped < 2000, `the run ended ${Date.now() - stopped} ms after Stop`);
  assert.equal(readFileSync(longCsv, "utf8"), '"id","name"\n"1","Item 1"\n');
});

test("a click aimed at Pause that lands as the run ends starts no second run", { timeout: 60_000 }, async (t) => {
  const { program, api } = shared;
  const dir = scratchDir(t, "late-pause");
  const csv = join(dir, "late.csv");
  writeFileSync(csv, '"id","name"\n');
  await loadWork(t, program, {
    name: "Late pause",
    url: `${api.origin}/items/{id}`,
    variableMode: "Range",
    rangeStart: "1",
    rangeEnd: "3",
    concurrency: "1",
    csvPath: csv,
  });
  api.delayMs = 300;
  try {
    await click(program.session, 'button[title="Run Fetch"]');
    // The person has the button in sight while it reads Pause ...
    const button = await shown(program.session, 'button[title="Pause / Resume"]');
    assert.deepEqual(await runEnd(program.session, 10_000), [3, 0]);
    // ... and their click arrives just after the run ended and the button turned.
    await button.click();
    await new Promise((r) => setTimeout(r, 1000));
    assert.notEqual(await lamp(program.session), "Running");
    assert.equal(readFileSync(csv, "utf8").split("\n").length, 1 + 3 + 1, "each ID's line once");
  } finally {
    api.delayMs = 0;
  }
});
