// A sample nested thousands of levels deep: the window stays usable, its
// deeper levels drawn closed until they are opened.
import { test } from "node:test";
import assert from "node:assert/strict";
import { programWithApi } from "../lib/suite.mjs";
import { waitFor } from "../lib/wait.mjs";
import { click, shown, countShown, newTabWithSample } from "../lib/page.mjs";

const shared = programWithApi();

const DEPTH = 10_000;
const deepBody = () => {
  let text = '{"end":1}';
  for (let i = DEPTH; i > 0; i--) text = `{"n${i}":${text},"v${i}":${i}}`;
  return text;
};

test("a sample nested 10,000 levels deep is browsed without freezing the window", { timeout: 120_000 }, async () => {
  const { program, api } = shared;
  const { session } = program;
  api.route("/deep/1", (_req, _res, send) => send(200, deepBody()));
  try {
    await newTabWithSample(session, `${api.origin}/deep/{id}`, "1");

    const closedNode = await shown(session, 'button[aria-expanded="false"]');
    const drawn = await countShown(session, "button[aria-expanded]");
    assert.ok(drawn < 100, `${drawn} levels drawn`);
    await closedNode.click();
    await waitFor("the node to open", async () => (await closedNode.attribute("aria-expanded")) === "true");
    assert.equal(await countShown(session, "button[aria-expanded]"), drawn + 1, "one more level drawn");
    await click(session, 'input[type=checkbox][aria-label="v1"]');
    await waitFor("the top leaf ticked", async () => (await shown(session, 'input[aria-label="v1"]')).property("checked"));
  } catch (error) {
    await program.keepScreenshot("deep-sample");
    throw error;
  }
});
