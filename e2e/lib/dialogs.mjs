// The program's native dialogs, opened by a click in the page and answered
// as a user answers them.
import { click, waitForText } from "./page.mjs";
import * as xdo from "./xdo.mjs";

/** Clicks `css`, answers the dialog it opens with `answer(dialogId)` and waits until the dialog has gone. */
export async function throughDialog(program, css, answer) {
  const known = await xdo.visibleWindowsOf(program.pid);
  await click(program.session, css);
  const dialog = await xdo.waitForNewWindow(program.pid, known, `the dialog behind ${css}`);
  await answer(dialog);
  await xdo.waitGone(dialog);
}

/** A new CSV file at `csv` through Create New CSV and the save dialog, until the page says it exists. */
export async function newCsvFile(program, csv) {
  await throughDialog(program, 'button[title="Create New CSV"]', (dialog) => xdo.answerSaveDialog(dialog, csv));
  await waitForText(program.session, `New CSV created at ${csv}`);
}
