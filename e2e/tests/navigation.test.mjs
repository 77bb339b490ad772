// The workbench is never replaced by another page: a script or a link that
// leads off the program's own page is refused, and the tab, its unsaved
// edits and the log stay as they were.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "../lib/program.mjs";
import { startHttpApi } from "../lib/api-server.mjs";
import { waitFor } from "../lib/wait.mjs";
import { click, typeInto, countShown, shown } from "../lib/page.mjs";

let program, api;
before(async () => {
  api = await startHttpApi();
  api.route("/elsewhere", (req, res) => {
    res.writeHead(200, { "content-type": "text/html" });
    res.end("<html><body>somewhere else</body></html>");
  });
  program = await startProgram();
});
after(async () => {
  await program?.close();
  await api?.close();
});

const ways = [
  ["location.href", (to) => `location.href = ${JSON.stringify(to)};`],
  ["location.replace", (to) => `location.replace(${JSON.stringify(to)});`],
  ["a link without a target", (to) => `const a = document.createElement("a"); a.href = ${JSON.stringify(to)}; document.body.append(a); a.click();`],
  ["a form", (to) => `const f = document.createElement("form"); f.action = ${JSON.stringify(to)}; document.body.append(f); f.submit();`],
  ["a file address", () => `location.href = "file:///etc/hostname";`],
];

test("navigations away from the program's page are refused, whatever starts them", { timeout: 120_000 }, async (t) => {
  const { session } = program;
  await click(session, 'button[title="New"]');
  await waitFor("a tab", async () => (await countShown(session, ".navTab")) === 1);
  const typed = `${api.origin}/items/{id}?unsaved`;
  await typeInto(session, "#fetchUrl", typed);
  const own = await session.url();
  assert.match(own, /^app:\/\/localhost\//);

  for (const [way, script] of ways) {
    await t.test(way, async () => {
      api.requests.length = 0;
      // Run after the script call returns, so the call never waits on a page that is leaving.
      await session.execute(`setTimeout(() => { ${script(`${api.origin}/elsewhere`)} }, 0); return true;`);
      // A navigation that is let through reaches the API within this time.
      await new Promise((r) => setTimeout(r, 1500));
      assert.deepEqual(api.requests.filter((r) => r.path === "/elsewhere"), [], "the other page was never requested");
      assert.equal(await session.url(), own);
      assert.equal(await (await shown(session, "#fetchUrl")).property("value"), typed);
      assert.equal(await countShown(session, ".navTab"), 1);
    });
  }
});
