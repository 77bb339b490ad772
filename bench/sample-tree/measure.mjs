// How soon the Data Structure tree answers a click, in the real window: the
// time from a real click (WebDriver's input) on a field's checkbox to the
// second frame after it (the first that shows the tick painted), for an
// ordinary sample, one nested 10,000 levels deep and one with 50,000
// top-level fields; beside a click on a bare button added to the same page,
// which the page does nothing for. Run through bench/sample-tree/run.sh.
import { setTimeout as sleep } from "node:timers/promises";
import { startHttpApi, recordFor } from "../../e2e/lib/api-server.mjs";
import { startProgram } from "../../e2e/lib/program.mjs";
import {
  newTabWithSample,
  sampleAndApply,
  shown,
} from "../../e2e/lib/page.mjs";

const REPEATS = Number(process.env.REPEATS ?? 21);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const deepBody = (depth) => {
  let text = '{"end":1}';
  for (let i = depth; i > 0; i--) text = `{"n${i}":${text},"v${i}":${i}}`;
  return text;
};
const wideBody = (keys) =>
  JSON.stringify(
    Object.fromEntries(Array.from({ length: keys }, (_, i) => [`k${i}`, i])),
  );

// Sample (by its ID in the URL), its body and the checkbox clicked.
const SHAPES = [
  ["ordinary", JSON.stringify(recordFor(1)), "data.owner.login"],
  ["deep", deepBody(10_000), "v1"],
  ["wide", wideBody(50_000), "k250"],
];

// In the page: every click's time from the mouse going down to the second
// frame after the click's handlers ran, in window.__clicks; and the bare button.
const INSTALL = `
  window.__clicks = [];
  addEventListener("mousedown", () => {
    const t0 = performance.now();
    addEventListener("click", () => requestAnimationFrame(() => requestAnimationFrame(
      () => window.__clicks.push(performance.now() - t0))), { once: true });
  }, { capture: true });
  const bare = document.createElement("button");
  bare.id = "bench-bare";
  bare.textContent = "bare";
  bare.style.cssText = "position:fixed;left:50%;bottom:0;z-index:9999";
  document.body.append(bare);`;

async function clickTime(session, element) {
  const before = await session.execute("return window.__clicks.length;");
  await element.click();
  for (;;) {
    const times = await session.execute("return window.__clicks;");
    if (times.length > before) return times[times.length - 1];
    await sleep(5);
  }
}

const api = await startHttpApi();
for (const [name, body] of SHAPES)
  api.route(`/tree/${name}`, (_req, _res, send) => send(200, body));
const program = await startProgram();
const { session } = program;
try {
  await newTabWithSample(session, `${api.origin}/tree/{id}`, SHAPES[0][0]);
  await session.execute(INSTALL);
  const bare = await shown(session, "#bench-bare");
  for (const [name, , field] of SHAPES) {
    if (name !== SHAPES[0][0]) await sampleAndApply(session, name);
    const box = await shown(
      session,
      `input[type=checkbox][aria-label="${field}"]`,
      { timeout: 120_000 },
    );
    const tree = [];
    const floor = [];
    // A warm-up pair, then the two clicks in turns that swap their order.
    for (let r = -1; r < REPEATS; r++) {
      const pair = r % 2 === 0 ? [box, bare] : [bare, box];
      const [a, b] = [
        await clickTime(session, pair[0]),
        await clickTime(session, pair[1]),
      ];
      if (r < 0) continue;
      tree.push(pair[0] === box ? a : b);
      floor.push(pair[0] === box ? b : a);
    }
    const rows = await session.execute(
      "return document.querySelectorAll('input[type=checkbox][aria-label]').length;",
    );
    console.log(
      `${name} sample (${rows} checkboxes in the page): tree checkbox ${median(tree).toFixed(1)} ms, ` +
        `bare button ${median(floor).toFixed(1)} ms = ${(median(tree) / median(floor)).toFixed(2)}× ` +
        `(click to painted frame, median of ${REPEATS}; goal ≤ 200 ms)`,
    );
  }
} finally {
  await program.close();
  await api.close();
}
