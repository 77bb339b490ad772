// Answers of megabytes, fetched in the real window and run to a CSV file:
// the values land as the API sent them.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, existsSync } from "node:fs";
import { join } from "node:path";
import { programWithApi } from "../lib/suite.mjs";
import { scratchDir } from "../lib/files.mjs";
import { waitFor } from "../lib/wait.mjs";
import { newCsvFile } from "../lib/dialogs.mjs";
import { click, typeInto, waitForText, newTabWithSample } from "../lib/page.mjs";

const shared = programWithApi();

// Answers of megabytes are read in pieces: a character of several bytes may
// be cut between two of them, and the text must still come out as it was
// sent, with its leading byte order mark left out as a text read of the
// body leaves it out. One answer tells its size, the other is sent in
// chunks without telling it.
test("a run writes the values of answers of megabytes as they were sent", { timeout: 120_000 }, async (t) => {
  const { program, api } = shared;
  const { session } = program;
  const csv = join(scratchDir(t, "large"), "large.csv");
  const pad = "é€🙂x".repeat(200_000);
  const large = (id, name) =>
    `\uFEFF{"data":{"id":${id},"name":"${name}","pad":"${pad}","tail":"${name} ✓ ${pad.slice(-9)}"}}`;
  const bodies = { 1: large("12345678901234567891", "Zoë"), 2: large("18446744073709551615", "Ærø") };
  api.route("/large/1", (req, res) => {
    const bytes = Buffer.from(bodies[1]);
    res.writeHead(200, {
      "access-control-allow-origin": req.headers.origin ?? "*",
      "content-type": "application/json",
      "content-length": bytes.length,
    });
    res.end(bytes);
  });
  api.route("/large/2", (_req, _res, send) => send(200, bodies[2]));
  try {
    await newTabWithSample(session, `${api.origin}/large/{id}`, "1");
    await waitForText(session, "12345678901234567891");
    for (const path of ["data.id", "data.name", "data.tail"]) {
      await click(session, `input[type=checkbox][aria-label="${path}"]`);
    }
    await newCsvFile(program, csv);
    await click(session, 'button[title="Apply to Table"]');
    await waitFor("the header line", () => existsSync(csv) && readFileSync(csv, "utf8") === '"id","name","tail"\n');

    await click(session, "label[for=isList]");
    await typeInto(session, "#listValues", "1, 2");
    await click(session, 'button[title="Run Fetch"]');
    await waitForText(session, "Done. 2 fetched, 0 errors.", 60_000);

    const tail = `✓ ${pad.slice(-9)}`;
    const lines = readFileSync(csv, "utf8").split("\n").slice(1, -1);
    assert.deepEqual(lines.sort(), [
      `"12345678901234567891","Zoë","Zoë ${tail}"`,
      `"18446744073709551615","Ærø","Ærø ${tail}"`,
    ]);
  } catch (error) {
    await program.keepScreenshot("large-answers");
    throw error;
  }
});
