// A work tab set up the quick way: its settings written to a configuration
// file and opened with Load through the real open dialog. A CSV path in it
// loads that file, whose header becomes the tab's columns.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { scratchDir } from "./files.mjs";
import { waitFor } from "./wait.mjs";
import * as xdo from "./xdo.mjs";
import { click, countShown, waitForText } from "./page.mjs";

export async function loadWork(t, program, settings) {
  const config = join(scratchDir(t, "config"), "work.json");
  writeFileSync(config, JSON.stringify(settings));
  const { session } = program;
  const tabs = await countShown(session, ".navTab");
  const known = await xdo.visibleWindowsOf(program.pid);
  await click(session, 'button[title="Load"]');
  const dialog = await xdo.waitForNewWindow(program.pid, known, "the Load dialog");
  await xdo.answerOpenDialog(dialog, config);
  await xdo.waitGone(dialog);
  await waitFor("the loaded tab", async () => (await countShown(session, ".navTab")) === tabs + 1);
  if (settings.csvPath) await waitForText(session, `CSV loaded from ${settings.csvPath} (0 rows)`);
}

// The footer's end of a run: [fetched, errors].
export async function runEnd(session, timeout = 60_000) {
  const done = await waitFor(
    "the end of the run",
    async () => /Done\. (\d+) fetched, (\d+) errors\./.exec(await session.execute("return document.body.innerText;")),
    { timeout },
  );
  return [Number(done[1]), Number(done[2])];
}
