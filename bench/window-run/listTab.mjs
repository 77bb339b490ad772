// A configuration listing a million IDs: the time from the Load dialog's
// answer until its tab is shown and the window answers again, and from a
// press on that tab (from the home screen) until it is drawn.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import * as xdo from "../../e2e/lib/xdo.mjs";
import { inPageJob } from "./inPage.mjs";
import { throughDialog } from "../../e2e/lib/dialogs.mjs";

const SHOWN = `(css) => [...document.querySelectorAll(css)].find((e) => e.getClientRects().length > 0)`;

export async function listTab(program, dir, origin, count) {
  const { session } = program;
  const path = join(dir, "long-list.config.json");
  const ids = Array.from({ length: count }, (_, i) => String(1_000_000 + i)).join("\n");
  writeFileSync(path, JSON.stringify({ name: "Long list", url: `${origin}/items/{id}`, variableMode: "List", listvalues: ids }));
  let t0 = 0;
  await throughDialog(program, 'button[title="Load"]', async (dialog) => {
    await xdo.answerOpenDialog(dialog, path);
    t0 = performance.now();
  });
  // WebDriver's calls wait for the page's thread: the first one that finds
  // the tab drawn is also the window answering again.
  for (;;) {
    const drawn = await session.execute(`const shown = ${SHOWN}; return !!shown("#listValues") && [...document.querySelectorAll(".navTabT")].some((e) => e.textContent === "Long list");`);
    if (drawn) break;
    if (performance.now() - t0 > 600_000) throw new Error("the loaded tab never showed");
    await new Promise((r) => setTimeout(r, 20));
  }
  const load = performance.now() - t0;
  const show = await inPageJob(session, 600_000, async (shownSrc) => {
    const shown = new Function(`return ${shownSrc}`)();
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    shown('button[title="Home"]').click();
    while (shown("#listValues")) await frame();
    await frame();
    const tab = [...document.querySelectorAll(".navTabT")].find((e) => e.textContent === "Long list");
    const t = performance.now();
    tab.click();
    while (!shown("#listValues")) await frame();
    await frame();
    return performance.now() - t;
  }, SHOWN);
  return { load, show };
}
