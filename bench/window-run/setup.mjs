// A work tab made as a user makes one: a new tab, the URL of the local API,
// a sample fetched, four fields ticked, a new CSV file through the save
// dialog, Apply to Table, and a range of IDs.
import { click, typeInto, shown, countShown, waitForText } from "../../e2e/lib/page.mjs";
import { waitFor } from "../../e2e/lib/wait.mjs";
import { newCsvFile } from "../../e2e/lib/dialogs.mjs";

export const FIELDS = ["data.name", "data.id", "data.owner.login", "data.tags"];

export async function makeRunTab(program, url, csv) {
  const { session } = program;
  await click(session, 'button[title="New"]');
  await waitFor("a tab", async () => (await countShown(session, ".navTab")) >= 1);
  await typeInto(session, "#fetchUrl", url);
  const fetchButton = await shown(session, 'button[title="Fetch sample data"]');
  const sampleInput = await session.execute("return arguments[0].previousElementSibling;", fetchButton);
  await sampleInput.type("1");
  await fetchButton.click();
  await waitForText(session, "Sample fetch OK");
  for (const path of FIELDS) await click(session, `input[type=checkbox][aria-label="${path}"]`);
  await newCsvFile(program, csv);
  await click(session, 'button[title="Apply to Table"]');
  await click(session, "label[for=isRange]");
}

export async function setRun(session, first, last, concurrency) {
  await typeInto(session, 'input[aria-label="Range start"]', String(first));
  await typeInto(session, 'input[aria-label="Range end"]', String(last));
  await typeInto(session, "#concurrency", String(concurrency));
}
