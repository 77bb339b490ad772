// Numbers a double cannot hold, fetched in the real window and run to a CSV
// file: the table and the file keep the digits the API wrote.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, existsSync } from "node:fs";
import { join } from "node:path";
import { programWithApi } from "../lib/suite.mjs";
import { scratchDir } from "../lib/files.mjs";
import { waitFor } from "../lib/wait.mjs";
import { newCsvFile } from "../lib/dialogs.mjs";
import { click, typeInto, waitForText, shownTable, newTabWithSample } from "../lib/page.mjs";

const shared = programWithApi();

const accounts = {
  1: '{"data":{"id":12345678901234567890,"seq":9007199254740993,"rate":0.12345678901234567890123,"n":1.5}}',
  2: '{"data":{"id":18446744073709551615,"seq":9007199254740992,"rate":1e400,"n":2}}',
};
const expected = [
  ["12345678901234567890", "9007199254740993", "0.12345678901234567890123", "1.5"],
  ["18446744073709551615", "9007199254740992", "1e400", "2"],
];

test("a run writes big integers and long decimals digit for digit", { timeout: 120_000 }, async (t) => {
  const { program, api } = shared;
  const { session } = program;
  const csv = join(scratchDir(t, "exact"), "accounts.csv");
  for (const [id, body] of Object.entries(accounts)) {
    api.route(`/accounts/${id}`, (_req, _res, send) => send(200, body));
  }
  try {
    await newTabWithSample(session, `${api.origin}/accounts/{id}`, "1");
    await waitForText(session, "12345678901234567890");
    for (const path of ["data.id", "data.seq", "data.rate", "data.n"]) {
      await click(session, `input[type=checkbox][aria-label="${path}"]`);
    }

    await newCsvFile(program, csv);
    await click(session, 'button[title="Apply to Table"]');
    const header = '"id","seq","rate","n"\n';
    await waitFor("the header line", () => existsSync(csv) && readFileSync(csv, "utf8") === header);

    await click(session, "label[for=isList]");
    await typeInto(session, "#listValues", "1, 2");
    await click(session, 'button[title="Run Fetch"]');
    await waitForText(session, "Done. 2 fetched, 0 errors.", 20_000);

    const lines = readFileSync(csv, "utf8").split("\n").slice(1, -1);
    assert.deepEqual(lines.sort(), expected.map((cells) => cells.map((c) => `"${c}"`).join(",")).sort());
    const table = await shownTable(session);
    assert.deepEqual(table.rows.map((r) => r.slice(1)).sort(), [...expected].sort());
  } catch (error) {
    await program.keepScreenshot("exact-values");
    throw error;
  }
});
