// The main road through the workbench, as a user takes it: a new tab, a URL
// of the local API, a sample fetched and browsed, fields ticked and applied
// to a real CSV file chosen in the save dialog, a run over a few IDs (one of
// them failing), rows in the table and lines in the file, the lamp, a run
// stopped half way, Save Config and Load.
import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync, existsSync } from "node:fs";
import { join } from "node:path";
import { startProgram } from "../lib/program.mjs";
import { startHttpApi, recordFor } from "../lib/api-server.mjs";
import { scratchDir } from "../lib/files.mjs";
import { waitFor } from "../lib/wait.mjs";
import * as xdo from "../lib/xdo.mjs";
import { throughDialog, newCsvFile } from "../lib/dialogs.mjs";
import { click, typeInto, shown, countShown, waitForText, lamp, shownTable } from "../lib/page.mjs";

let program, api;
before(async () => {
  api = await startHttpApi();
  program = await startProgram();
});
afterEach((t) => program.checkOutput(t.name));
after(async () => {
  try {
    await program?.close();
  } finally {
    await api?.close();
  }
});

// Presses a button that opens a native file dialog and answers it.
const csvLine = (id) => {
  const d = recordFor(id).data;
  return `"${d.name}","${d.id}","${d.owner.login}","${d.tags.join(" | ")}"`;
};

test("from a new tab to a CSV file of fetched records, and back through a saved config", { timeout: 180_000 }, async (t) => {
  const { session } = program;
  const dir = scratchDir(t, "road");
  const csv = join(dir, "records.csv");
  const config = join(dir, "records.config.json");
  const url = `${api.origin}/items/{id}`;

  try {
    // New tab; the URL of the local API.
    await click(session, 'button[title="New"]');
    await waitFor("a tab", async () => (await countShown(session, ".navTab")) === 1);
    await typeInto(session, "#fetchUrl", url);

    // A sample, browsed as a tree; four leaves ticked in an order of our own.
    const fetchButton = await shown(session, 'button[title="Fetch sample data"]');
    const sampleInput = await session.execute("return arguments[0].previousElementSibling;", fetchButton);
    await sampleInput.type("1");
    await fetchButton.click();
    await waitForText(session, `Sample fetch OK: ${api.origin}/items/1`);
    for (const path of ["data.name", "data.id", "data.owner.login", "data.tags"]) {
      await click(session, `input[type=checkbox][aria-label="${path}"]`);
    }

    // A new CSV file through the real save dialog, then Apply to Table.
    await newCsvFile(program, csv);
    await click(session, 'button[title="Apply to Table"]');
    const header = '"name","id","owner.login","tags"\n';
    await waitFor("the header line", () => existsSync(csv) && readFileSync(csv, "utf8") === header);
    assert.deepEqual((await shownTable(session)).head.slice(1), ["name", "id", "owner.login", "tags"]);

    // A run over five IDs, two at a time; ID 3 fails.
    api.failIds.add("3");
    await click(session, "label[for=isList]");
    await typeInto(session, "#listValues", "1, 2, 3\uE0074, 5"); // U+E007: the Enter key
    await typeInto(session, "#concurrency", "2");
    api.delayMs = 150;
    await click(session, 'button[title="Run Fetch"]');
    await waitFor("the lamp to show the run", async () => (await lamp(session)) === "Running");
    assert.equal(await (await shown(session, 'button[title="Stop"]')).property("disabled"), false);
    await waitForText(session, "Done. 5 fetched, 1 errors.", 20_000);
    assert.equal(await lamp(session), "Completed with errors");
    await shown(session, 'button[title="Run Fetch"]');

    const lines = readFileSync(csv, "utf8").split("\n");
    assert.equal(lines.shift() + "\n", header);
    assert.equal(lines.pop(), "", "every line ends with a line feed");
    assert.deepEqual([...lines].sort(), [1, 2, 4, 5].map(csvLine).sort());
    const table = await shownTable(session);
    assert.deepEqual(
      table.rows.map((r) => r.slice(1)),
      lines.map((l) => l.slice(1, -1).split('","')),
      "the table holds the rows in the order the file got them",
    );
    assert.deepEqual(table.rows.map((r) => r[0]), ["1", "2", "3", "4"]);
    const failed = readdirSync(dir).filter((f) => /^records_failed_\d{8}_\d{4}\.txt$/.test(f));
    assert.equal(failed.length, 1, `one failed-ID file (${readdirSync(dir)})`);
    assert.equal(readFileSync(join(dir, failed[0]), "utf8"), "3");

    // A long run, stopped after a few results: the file stops growing.
    api.failIds.clear();
    await click(session, "label[for=isRange]");
    await typeInto(session, 'input[aria-label="Range start"]', "100");
    await typeInto(session, 'input[aria-label="Range end"]', "400");
    await typeInto(session, "#concurrency", "1");
    api.delayMs = 40;
    await click(session, 'button[title="Run Fetch"]');
    const countLines = () => readFileSync(csv, "utf8").split("\n").length - 1;
    await waitFor("some results of the long run", () => countLines() >= 4 + 5);
    await click(session, 'button[title="Stop"]');
    await waitForText(session, "fetched, 0 errors.");
    await shown(session, 'button[title="Run Fetch"]');
    const atStop = countLines();
    assert.ok(atStop < 1 + 4 + 301, `the run stopped early (${atStop} lines)`);
    assert.notEqual(await lamp(session), "Running");
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(countLines(), atStop, "nothing lands after the run has ended");

    // Save Config through the save dialog; Load it into a new tab.
    await throughDialog(program, 'button[title="Save Config"]', (d) => xdo.answerSaveDialog(d, config));
    await waitForText(session, `Config saved to ${config}`);
    const saved = JSON.parse(readFileSync(config, "utf8"));
    assert.equal(saved.url, url);
    assert.equal(saved.csvPath, csv);
    assert.equal(saved.variableMode, "Range");
    assert.equal("selectedFields" in saved, false);

    await throughDialog(program, 'button[title="Load"]', (d) => xdo.answerOpenDialog(d, config));
    await waitFor("a second tab", async () => (await countShown(session, ".navTab")) === 2);
    await waitFor("the loaded URL", async () => (await (await shown(session, "#fetchUrl")).property("value")) === url);
    await waitForText(session, `CSV loaded from ${csv} (${atStop - 1} rows)`);
    const reloaded = await shownTable(session);
    assert.deepEqual(reloaded.head.slice(1), ["name", "id", "owner.login", "tags"]);
    assert.deepEqual(reloaded.rows[0].slice(1), lines[0].slice(1, -1).split('","'));
  } catch (error) {
    await program.keepScreenshot("main-road");
    throw error;
  }
});
