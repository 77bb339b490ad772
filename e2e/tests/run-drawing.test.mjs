// What a run redraws in the real window. The table, the log and the status
// line change several times a second during a run; each is a box whose size
// does not follow its content, so a change inside it neither lays out nor
// paints the rest of the window. Icons drawn through a shadow filter sit on
// layers of their own: laid out again, they are not filtered again. The log
// still shows its end, and the table its rows.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { programWithApi } from "../lib/suite.mjs";
import { scratchDir } from "../lib/files.mjs";
import { waitFor } from "../lib/wait.mjs";
import { newCsvFile } from "../lib/dialogs.mjs";
import {
  click,
  typeInto,
  waitForText,
  shownTable,
  newTabWithSample,
  painted,
} from "../lib/page.mjs";

const shared = programWithApi();

const SHOWN = "const shown = (e) => e.getClientRects().length > 0;";

test(
  "the boxes a run changes are drawn apart from the window, and still show the run",
  { timeout: 120_000 },
  async (t) => {
    const { program, api } = shared;
    const { session } = program;
    const csv = join(scratchDir(t, "drawing"), "drawn.csv");
    try {
      await newTabWithSample(session, `${api.origin}/items/{id}`, "1");
      await waitForText(session, "Sample fetch OK");
      await click(session, 'input[type=checkbox][aria-label="data.name"]');
      await newCsvFile(program, csv);
      await click(session, 'button[title="Apply to Table"]');
      await waitFor("the CSV file", () => existsSync(csv));

      await click(session, "label[for=isRange]");
      await typeInto(session, 'input[aria-label="Range start"]', "1");
      await typeInto(session, 'input[aria-label="Range end"]', "60");
      await click(session, 'button[title="Run Fetch"]');
      await waitForText(session, "Done. 60 fetched, 0 errors.", 30_000);
      await painted(session);

      const looks = await session.execute(`${SHOWN}
      const box = (e) => e && { contain: getComputedStyle(e).contain, shown: shown(e) };
      const table = [...document.querySelectorAll("table")].find(shown);
      const log = [...document.querySelectorAll("[data-index]")].find(shown)?.parentElement;
      const notice = document.querySelector('footer [title^="Notice box"]');
      const filtered = [...document.querySelectorAll("body *")]
        .filter((e) => shown(e) && getComputedStyle(e).filter !== "none")
        .map((e) => ({ what: e.outerHTML.slice(0, 80), willChange: getComputedStyle(e).willChange }));
      const atEnd = log && log.scrollHeight - log.scrollTop - log.clientHeight < 2;
      const lastShown = log && [...log.querySelectorAll("[data-index]")].at(-1)?.textContent;
      return { table: box(table?.parentElement), log: box(log), notice: box(notice), filtered, atEnd, lastShown };`);
      for (const name of ["table", "log", "notice"]) {
        assert.ok(looks[name]?.shown, `the ${name} box is shown`);
        assert.equal(
          looks[name].contain,
          "strict",
          `the ${name} box lays out and paints on its own`,
        );
      }
      assert.ok(
        looks.filtered.length >= 2,
        `the disk icons draw through a filter (${JSON.stringify(looks.filtered)})`,
      );
      for (const icon of looks.filtered)
        assert.equal(
          icon.willChange,
          "transform",
          `${icon.what} sits on its own layer`,
        );

      assert.ok(looks.atEnd, "the log shows its end");
      assert.match(looks.lastShown, /\[60\/60\] OK: /);
      const table = await shownTable(session);
      assert.deepEqual(table.rows[0], ["1", "Item 1"]);
    } catch (error) {
      await program.keepScreenshot("run-drawing");
      throw error;
    }
  },
);
