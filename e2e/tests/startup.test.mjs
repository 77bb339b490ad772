// The program starts in its one real window: titled, sized and centred as
// built in, with its icon, showing the mounted page.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { resolve } from "node:path";
import { promisify } from "node:util";
import { withProgram } from "../lib/program.mjs";
import * as xdo from "../lib/xdo.mjs";

const run = promisify(execFile);
const repo = resolve(import.meta.dirname, "../..");

test("the window opens titled Quennivar, 780 × 620, centred, with the page mounted", { timeout: 60_000 }, (t) =>
  withProgram(t, async (program) => {
    assert.equal(await xdo.windowName(program.windowId), "Quennivar");
    assert.equal(await program.session.title(), "Quennivar");
    assert.deepEqual(await xdo.visibleWindowsOf(program.pid), [program.windowId], "exactly one window");

    const geometry = await xdo.geometry(program.windowId);
    assert.equal(geometry.width, 780);
    assert.equal(geometry.height, 620);
    const rect = await program.session.windowRect();
    assert.equal(rect.width, 780);
    assert.equal(rect.height, 620);

    const screen = await xdo.screenSize();
    assert.ok(Math.abs(geometry.x - (screen.width - 780) / 2) <= 1, `centred horizontally, x = ${geometry.x}`);
    assert.ok(Math.abs(geometry.y - (screen.height - 620) / 2) <= 1, `centred vertically, y = ${geometry.y}`);

    const { stdout: hints } = await run("xprop", ["-id", program.windowId, "WM_NORMAL_HINTS"]);
    assert.match(hints, /minimum size: 780 by 620/);

    const page = await program.session.execute(`return {
      url: location.href,
      rootChildren: document.getElementById("root").childElementCount,
      text: document.body.innerText.length,
    };`);
    assert.match(page.url, /^app:\/\/localhost\//, "the page comes from the program itself");
    assert.ok(page.rootChildren > 0, "the app root has content");
    assert.ok(page.text > 0, "the page shows text");
  }),
);

test("the window carries the default icon", { timeout: 60_000 }, async (t) => {
  const png = resolve(repo, "icons/32x32.png");
  await withProgram(t, async (program) => {
    const icons = await xdo.iconSizes(program.windowId);
    const icon = icons.find((i) => i.width === 32 && i.height === 32);
    assert.ok(icon, `a 32 × 32 icon is set (sizes: ${icons.map((i) => `${i.width}x${i.height}`).join(", ") || "none"})`);
    if (!existsSync(png)) return t.diagnostic("icons/32x32.png not there yet: pixels not compared");
    const { stdout } = await run("convert", [png, "-depth", "8", "rgba:-"], { encoding: "buffer" });
    const expected = [];
    for (let i = 0; i < stdout.length; i += 4) {
      const [r, g, b, a] = stdout.subarray(i, i + 4);
      expected.push(((a << 24) | (r << 16) | (g << 8) | b) >>> 0);
    }
    assert.deepEqual(icon.pixels.map((p) => p >>> 0), expected, "the icon's pixels are the 32 × 32 image's");
  });
});

test("the window is the one its desktop entry names", { timeout: 60_000 }, (t) =>
  withProgram(t, async (program) => {
    const dir = resolve(repo, "manifest/linux");
    const entry = readdirSync(dir).find((f) => f.endsWith(".desktop"));
    const wmClass = readFileSync(resolve(dir, entry), "utf8").match(/^StartupWMClass=(.*)$/m)?.[1];
    const { stdout } = await run("xprop", ["-id", program.windowId, "WM_CLASS"]);
    const [instance, klass] = [...stdout.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
    assert.ok(wmClass && [instance, klass].includes(wmClass), `StartupWMClass=${wmClass}, WM_CLASS ${instance}, ${klass}`);
  }),
);
