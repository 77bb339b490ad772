// The workbench is never replaced by another page: a script or a link that
// leads off the program's own page is refused, and the tab, its unsaved
// edits and the log stay as they were.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile, execFileSync, spawn } from "node:child_process";
import { join } from "node:path";
import { promisify } from "node:util";
import { scratchDir } from "../lib/files.mjs";
import * as xdo from "../lib/xdo.mjs";
import { programWithApi } from "../lib/suite.mjs";
import { waitFor } from "../lib/wait.mjs";
import { click, typeInto, countShown, shown } from "../lib/page.mjs";

const shared = programWithApi({
  routes: (api) =>
    api.route("/elsewhere", (req, res) => {
      res.writeHead(200, { "content-type": "text/html" });
      res.end("<html><body>somewhere else</body></html>");
    }),
});

const ways = [
  ["location.href", (to) => `location.href = ${JSON.stringify(to)};`],
  ["location.replace", (to) => `location.replace(${JSON.stringify(to)});`],
  ["a link without a target", (to) => `const a = document.createElement("a"); a.href = ${JSON.stringify(to)}; document.body.append(a); a.click();`],
  ["a form", (to) => `const f = document.createElement("form"); f.action = ${JSON.stringify(to)}; document.body.append(f); f.submit();`],
  ["a file address", () => `location.href = "file:///etc/hostname";`],
];

test("navigations away from the program's page are refused, whatever starts them", { timeout: 120_000 }, async (t) => {
  const { program, api } = shared;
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

const xdotool = (...args) => promisify(execFile)("xdotool", args.map(String), { timeout: 10_000 });

// Presses on the source, moves over the target in steps (the drag protocol
// needs motion over it) and lets go there.
async function drag(from, to) {
  await xdotool("mousemove", "--sync", from.x, from.y);
  await xdotool("mousedown", 1);
  const steps = 20;
  for (let i = 1; i <= steps; i++) {
    await xdotool("mousemove", Math.round(from.x + ((to.x - from.x) * i) / steps), Math.round(from.y + ((to.y - from.y) * i) / steps));
    await new Promise((r) => setTimeout(r, 30));
  }
  await new Promise((r) => setTimeout(r, 300));
  await xdotool("mouseup", 1);
}

const centre = (g) => ({ x: g.x + Math.floor(g.width / 2), y: g.y + Math.floor(g.height / 2) });

test("a link dropped on the window leaves the page where it is", { timeout: 120_000 }, async (t) => {
  const { program, api } = shared;
  const { session } = program;
  const dir = scratchDir(t, "drag");
  const source = join(dir, "drag-source");
  const flags = execFileSync("pkg-config", ["--cflags", "--libs", "gtk+-3.0"], { encoding: "utf8" }).trim().split(/\s+/);
  execFileSync("cc", ["-o", source, join(import.meta.dirname, "../lib/drag-source.c"), ...flags]);
  const to = `${api.origin}/elsewhere`;
  const child = spawn(source, [to], { stdio: "ignore" });
  t.after(() => child.kill());
  const sourceWindow = await waitFor("the drag source's window", async () => (await xdo.visibleWindowsOf(child.pid))[0]);
  await xdo.move(sourceWindow, 0, 0);
  const own = await session.url();
  const tabs = await countShown(session, ".navTab");

  api.requests.length = 0;
  await drag(centre(await xdo.geometry(sourceWindow)), centre(await xdo.geometry(program.windowId)));
  await new Promise((r) => setTimeout(r, 1500));
  assert.deepEqual(api.requests.filter((r) => r.path === "/elsewhere"), [], "the dropped address was never requested");
  assert.equal(await session.url(), own);
  assert.equal(await countShown(session, ".navTab"), tabs);
});
