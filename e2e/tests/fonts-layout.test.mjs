// The page as designed with the fonts the installer brings: at the default
// 780 × 620 the Variable box's labels keep to their lines in every mode, so
// the Table view keeps its scroll area; the run controls' Stop and Pause
// signs are drawn, not the box of a missing glyph.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { programWithApi } from "../lib/suite.mjs";
import { click, shown, typeInto, lamp, sampleAndApply, painted } from "../lib/page.mjs";
import { waitFor } from "../lib/wait.mjs";
import { snapshot, contrast } from "../lib/pixels.mjs";

const shared = programWithApi();

// The shown Table view's scroll area, in CSS pixels.
function tableArea(session) {
  return session.execute(`
    const shown = (e) => e.getClientRects().length > 0;
    const head = [...document.querySelectorAll("section .sectionHead")].find((h) => shown(h) && h.firstElementChild?.textContent === "Table");
    const area = head?.parentElement.querySelector(".h-scroll");
    return area ? { height: area.clientHeight, width: area.clientWidth } : null;`);
}

async function resize(session, width, height) {
  await session.cmd("POST", "/window/rect", { width, height });
  await waitFor(`a ${width} × ${height} window`, async () => {
    const rect = await session.windowRect();
    return rect.width === width && rect.height === height;
  });
}

test("every Variable mode leaves the Table view at least its Single-mode height, at 780 × 620 and wider", { timeout: 90_000 }, async () => {
  const { session } = shared.program;
  await click(session, 'button[title="New"]');
  const rect = await session.windowRect();
  assert.deepEqual([rect.width, rect.height], [780, 620], "the window opens at its default size");
  for (const width of [780, 1100, 1560]) {
    await resize(session, width, 620);
    const heights = {};
    for (const mode of ["Single", "Range", "List"]) {
      await click(session, `label[for=is${mode}]`);
      await waitFor(`${mode} mode`, () => session.execute(`return document.getElementById("is${mode}").checked;`));
      await snapshot(session, `fonts-layout-${width}-${mode}`);
      heights[mode] = (await tableArea(session)).height;
    }
    // The head and a row at the least.
    assert.ok(heights.Single >= 42, `${width}: the Table view shows rows in Single mode (${heights.Single}px)`);
    for (const mode of ["Range", "List"]) {
      assert.ok(heights[mode] >= heights.Single, `${width}, ${mode}: ${heights[mode]}px, Single: ${heights.Single}px`);
    }
  }
  await resize(session, 780, 620);
});

test("the system has the fonts the page is laid out for (scripts/install-deps.sh installs them)", () => {
  const arial = execFileSync("fc-match", ["-f", "%{family}", "Arial"]).toString();
  assert.match(arial, /Liberation Sans|Arial/, `Arial resolves to ${arial}`);
  for (const sign of ["23f8", "23f9"]) {
    const fonts = execFileSync("fc-list", [`:charset=${sign}`, "family"]).toString().trim();
    assert.notEqual(fonts, "", `no font has U+${sign.toUpperCase()}`);
  }
});

// The button's picture with its own sign and with a code point no font has:
// a drawn sign differs from the missing-glyph box and leaves ink.
async function signDraws(session, button, name) {
  const box = await session.execute(`const r = arguments[0].getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height };`, button);
  const face = (await snapshot(session, `${name}-sign`)).region(box);
  const sign = await session.execute(`const b = arguments[0]; const s = b.textContent; b.textContent = "\\u{10FFFD}"; return s;`, button);
  // The fallback font for the new text is looked up and the frame drawn.
  await session.evaluate(() => document.fonts.ready.then(() => true));
  await painted(session);
  const missing = (await snapshot(session, `${name}-missing-glyph`)).region(box);
  await session.execute(`arguments[0].textContent = arguments[1];`, button, sign);
  const differing = face.filter((p, i) => contrast(p.rgb, missing[i].rgb) > 1.5).length;
  return { sign, differing, pixels: face.length };
}

test("the Stop and Pause signs are drawn", { timeout: 60_000 }, async () => {
  const { program: { session }, api } = shared;
  await typeInto(session, "#fetchUrl", `${api.origin}/items/{id}`);
  await sampleAndApply(session, "1", ["data.name"]);
  await click(session, "label[for=isSingle]");
  await typeInto(session, 'input[aria-label="ID"]', "1");
  api.delayMs = 8_000;
  await click(session, 'button[title="Run Fetch"]');
  try {
    await waitFor("the run", async () => (await lamp(session)) === "Running");
    for (const [title, name] of [["Pause / Resume", "pause"], ["Stop", "stop"]]) {
      const button = await shown(session, `button[title="${title}"]`);
      const { sign, differing, pixels } = await signDraws(session, button, name);
      assert.ok(differing >= 10, `${title} (${sign}): ${differing} of ${pixels} pixels differ from a missing glyph`);
    }
  } finally {
    api.delayMs = 0;
    await click(session, 'button[title="Stop"]');
  }
});
