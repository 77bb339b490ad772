// Unticked tick boxes and radios show their edge: at least 3:1 against what
// is behind them on every side, measured in the window's pixels, in the
// Data Structure tree (black), the Variable box (dark green) and the
// Options box (dark violet).
import { test } from "node:test";
import assert from "node:assert/strict";
import { programWithApi } from "../lib/suite.mjs";
import { click, typeInto, sampleAndApply } from "../lib/page.mjs";
import { snapshot, contrast } from "../lib/pixels.mjs";

const shared = programWithApi();

// Every shown, unticked box and radio with its drawn place.
function untickedControls(session) {
  return session.execute(`
    return [...document.querySelectorAll("input[type=checkbox], input[type=radio]")]
      .filter((e) => e.getClientRects().length > 0 && !e.checked)
      .map((e) => {
        const r = e.getBoundingClientRect();
        return { name: e.getAttribute("aria-label") ?? e.id, x: r.x, y: r.y, width: r.width, height: r.height };
      });`);
}

// The most common colour of the ring 2 px outside the box: what is behind it.
function behind(picture, box) {
  const ring = picture
    .region({ x: box.x - 3, y: box.y - 3, width: box.width + 6, height: box.height + 6 })
    .filter((p) => p.x < box.x - 1 || p.x >= box.x + box.width + 1 || p.y < box.y - 1 || p.y >= box.y + box.height + 1);
  const counts = new Map();
  for (const p of ring) counts.set(p.rgb.join(), (counts.get(p.rgb.join()) ?? 0) + 1);
  return [...counts].sort((a, b) => b[1] - a[1])[0][0].split(",").map(Number);
}

// The strongest contrast against the background in each side's outer third.
function edgeContrast(picture, box, background) {
  const third = { w: box.width / 3, h: box.height / 3 };
  const sides = {
    left: { ...box, width: third.w },
    right: { ...box, x: box.x + box.width - third.w, width: third.w },
    top: { ...box, height: third.h },
    bottom: { ...box, y: box.y + box.height - third.h, height: third.h },
  };
  return Object.fromEntries(
    Object.entries(sides).map(([side, r]) => [
      side,
      Math.max(...picture.region(r).map((p) => contrast(p.rgb, background))).toFixed(2),
    ]),
  );
}

test("every unticked box and radio shows its edge at 3:1 or more", { timeout: 90_000 }, async () => {
  const { program: { session }, api } = shared;
  await click(session, 'button[title="New"]');
  await typeInto(session, "#fetchUrl", `${api.origin}/items/{id}`);
  await sampleAndApply(session, "1");
  // One leaf ticked: the others stay unticked beside it.
  await click(session, 'input[type=checkbox][aria-label="data.name"]');

  const picture = await snapshot(session, "tick-contrast");
  const controls = await untickedControls(session);
  const names = controls.map((c) => c.name);
  for (const expected of ["data.id", "isRange", "isList", "addAuthKey", "addQuery", "isQueryParam"]) {
    assert.ok(names.includes(expected), `${expected} is among the unticked controls (${names})`);
  }
  const weak = [];
  for (const box of controls) {
    const background = behind(picture, box);
    const sides = edgeContrast(picture, box, background);
    if (Object.values(sides).some((c) => Number(c) < 3)) weak.push(`${box.name} on rgb(${background}): ${JSON.stringify(sides)}`);
  }
  assert.deepEqual(weak, [], "unticked controls whose edge is below 3:1");
});
