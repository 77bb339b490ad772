// A CSV file one of whose lines holds a 10 MB value, loaded through Load CSV:
// the time from the dialog's answer until the table shows its rows and the
// window answers again, and how much the web process grows at most meanwhile.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import * as xdo from "../../e2e/lib/xdo.mjs";
import { throughDialog } from "../../e2e/lib/dialogs.mjs";
import { pssOf } from "./webProcess.mjs";

export async function longLine(program, web, dir, bytes) {
  const { session } = program;
  const path = join(dir, "long-line.csv");
  const rows = ['"name","id","owner.login","tags"', `"${"x".repeat(bytes)}","1","user1","red | t1"`];
  for (let i = 2; i <= 5; i++) rows.push(`"Item ${i}","${i}","user${i}","red | t${i}"`);
  writeFileSync(path, rows.join("\n") + "\n");
  const before = pssOf(web);
  let peak = before;
  let watching = true;
  const watch = (async () => {
    while (watching) {
      peak = Math.max(peak, pssOf(web));
      await new Promise((r) => setTimeout(r, 100));
    }
  })();
  let t0 = 0;
  try {
    await throughDialog(program, 'button[title="Load CSV"]', async (dialog) => {
      await xdo.answerOpenDialog(dialog, path);
      t0 = performance.now();
    });
    // WebDriver's calls wait for the page's thread: the first one that finds
    // the last row drawn is also the window answering again.
    for (;;) {
      const drawn = await session.execute(
        `return [...document.querySelectorAll("table tbody tr")].some((tr) => tr.getClientRects().length > 0 && tr.cells[2]?.textContent === "5");`,
      );
      if (drawn) break;
      if (performance.now() - t0 > 600_000) throw new Error("the loaded table never showed");
      await new Promise((r) => setTimeout(r, 20));
    }
    return { ms: performance.now() - t0, grown: peak - before };
  } finally {
    watching = false;
    await watch;
  }
}
