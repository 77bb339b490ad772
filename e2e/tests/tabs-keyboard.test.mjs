// Tabs and the keyboard: a new tab past the strip's edge is scrolled into
// view; a tab's buttons show their whole focus ring inside the bar; FETCH
// and Stop pressed from the keyboard leave the focus where one can go on.
import { test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { programWithApi } from "../lib/suite.mjs";
import { click, shown, typeInto, waitForText, countShown, lamp, sampleAndApply, painted } from "../lib/page.mjs";
import { waitFor } from "../lib/wait.mjs";
import { snapshot, contrast } from "../lib/pixels.mjs";
import { scratchDir } from "../lib/files.mjs";
import * as xdo from "../lib/xdo.mjs";

const TAB = "\uE004";
const ENTER = "\uE007";

const shared = programWithApi();

const rectOf = (session, el) =>
  session.execute(`const r = arguments[0].getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height };`, el);

// Where the active tab sits against the strip.
function activeTabPlace(session) {
  return session.execute(`
    const strip = document.querySelector("nav ul").getBoundingClientRect();
    const tabs = [...document.querySelectorAll(".navTab")];
    const active = tabs.find((t) => t.querySelector(".navTabT").className.includes("bg-green-400"));
    const r = active.getBoundingClientRect();
    return { index: tabs.indexOf(active), name: active.innerText, left: r.left, right: r.right, stripLeft: strip.left, stripRight: strip.right };`);
}

const inStrip = (p) => p.left >= p.stripLeft - 0.5 && p.right <= p.stripRight + 0.5;

test("New and Load make a tab past the strip's edge active and scroll it into view", { timeout: 90_000 }, async (t) => {
  const { session } = shared.program;
  for (let i = 1; i <= 12; i++) {
    await click(session, 'button[title="New"]');
    await waitFor(`tab ${i}`, async () => (await countShown(session, ".navTab")) === i);
    const place = await activeTabPlace(session);
    assert.equal(place.index, i - 1, "the new tab is the active one");
    assert.ok(inStrip(place), `tab ${i} lies in the strip: ${JSON.stringify(place)}`);
  }
  await snapshot(session, "tabs-new-scrolled");

  // Back at the strip's start, Load adds a thirteenth tab past its end.
  const config = join(scratchDir(t, "tabs"), "loaded.config.json");
  writeFileSync(config, JSON.stringify({ name: "Loaded" }));
  await session.execute(`document.querySelector("nav ul").scrollLeft = 0;`);
  const known = await xdo.visibleWindowsOf(shared.program.pid);
  await click(session, 'button[title="Load"]');
  const dialog = await xdo.waitForNewWindow(shared.program.pid, known, "the Load dialog");
  await xdo.answerOpenDialog(dialog, config);
  await xdo.waitGone(dialog);
  await shared.program.takeFocus();
  await waitFor("the loaded tab", async () => (await countShown(session, ".navTab")) === 13);
  const place = await activeTabPlace(session);
  assert.deepEqual([place.index, place.name.split("\n")[0]], [12, "Loaded"]);
  assert.ok(inStrip(place), `the loaded tab lies in the strip: ${JSON.stringify(place)}`);
  await snapshot(session, "tabs-load-scrolled");
});

// Changed pixels along each side of a box, between two pictures, in a band
// from 3 px outside the edge to 3 px inside it.
function ringSides(before, after, box) {
  const band = 3;
  const sides = {
    top: { x: box.x, y: box.y - band, width: box.width, height: 2 * band },
    bottom: { x: box.x, y: box.y + box.height - band, width: box.width, height: 2 * band },
    left: { x: box.x - band, y: box.y, width: 2 * band, height: box.height },
    right: { x: box.x + box.width - band, y: box.y, width: 2 * band, height: box.height },
  };
  return Object.fromEntries(
    Object.entries(sides).map(([side, r]) => {
      const a = before.region(r);
      const b = after.region(r);
      const along = new Set();
      a.forEach((p, i) => {
        if (contrast(p.rgb, b[i].rgb) > 1.3) along.add(side === "top" || side === "bottom" ? p.x : p.y);
      });
      const length = side === "top" || side === "bottom" ? box.width : box.height;
      return [side, along.size / Math.round(length)];
    }),
  );
}

test("a tab's name and × buttons and the bar's buttons show their whole focus ring", { timeout: 60_000 }, async () => {
  const { session } = shared.program;
  // A ring is drawn only while the window has the keyboard.
  await shared.program.takeFocus();
  // Back to the strip's start, so the first tab is in view.
  await session.execute(`document.querySelector("nav ul").scrollLeft = 0;`);
  const targets = [
    { name: "name", css: ".navTab:first-child .navTabT", from: 'button[title="Close All"]' },
    { name: "close", css: ".navTab:first-child .navTabC", from: ".navTab:first-child .navTabT" },
    { name: "new", css: 'button[title="New"]', from: 'button[title="Load"]' },
  ];
  for (const target of targets) {
    const el = await shown(session, target.css);
    await session.execute(`document.querySelector(arguments[0]).focus();`, target.from);
    await session.pressKeys(TAB);
    assert.equal(await session.execute(`return document.activeElement === document.querySelector(arguments[0]);`, target.css), true);
    await waitFor(`the ${target.name} button to show keyboard focus`, () =>
      session.execute(`return document.hasFocus() && document.activeElement.matches(":focus-visible");`),
    );
    await painted(session);
    const focused = await snapshot(session, `focus-ring-${target.name}`);
    await session.execute(`document.activeElement.blur();`);
    await painted(session);
    const plain = await snapshot(session, `focus-ring-${target.name}-blurred`);
    const sides = ringSides(plain, focused, await rectOf(session, el));
    const short = Object.entries(sides).filter(([, share]) => share < 0.6);
    assert.deepEqual(short, [], `the ${target.name} button's ring along each side: ${JSON.stringify(sides)}`);
  }
});

test("FETCH pressed from the keyboard keeps the focus", { timeout: 60_000 }, async () => {
  const { program: { session }, api } = shared;
  await typeInto(session, "#fetchUrl", `${api.origin}/items/{id}`);
  const fetchButton = await shown(session, 'button[title="Fetch sample data"]');
  const input = await session.execute("return arguments[0].previousElementSibling;", fetchButton);
  await input.type("1");
  api.delayMs = 600;
  await session.pressKeys(TAB, ENTER);
  await waitForText(session, "Sample fetch OK");
  await waitFor("FETCH back", async () => (await fetchButton.property("disabled")) === false);
  // Whatever the page does with the focus after the answer it has done two frames later.
  await painted(session);
  assert.equal(await session.execute(`return document.activeElement?.title ?? document.activeElement?.tagName;`), "Fetch sample data");
  api.delayMs = 0;
});

test("Stop pressed from the keyboard leaves the focus on the run button", { timeout: 60_000 }, async () => {
  const { program: { session }, api } = shared;
  await sampleAndApply(session, "1", ["data.name"]);
  await click(session, "label[for=isRange]");
  await typeInto(session, 'input[aria-label="Range start"]', "1");
  await typeInto(session, 'input[aria-label="Range end"]', "300");
  api.delayMs = 50;
  await click(session, 'button[title="Run Fetch"]');
  await waitFor("the run", async () => (await lamp(session)) === "Running");
  await session.execute(`document.querySelector('button[title="Stop"]').focus();`);
  await session.pressKeys(ENTER);
  await waitFor("the run to end", async () => (await lamp(session)) !== "Running");
  await shown(session, 'button[title="Run Fetch"]');
  await painted(session);
  assert.equal(await session.execute(`return document.activeElement?.title ?? document.activeElement?.tagName;`), "Run Fetch");
  api.delayMs = 0;
});
