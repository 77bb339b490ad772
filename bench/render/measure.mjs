// Table rendering benchmark in the real web view of the test build: for
// 1,000, 10,000 and 100,000 rows, the time from Refresh to the table drawn
// with a freshly loaded CSV file (read through the host, parsed, stored,
// drawn), the time to show an already loaded table (tab pressed from the
// home screen), and the time per scroll step through it. Each size is also
// given as a ratio against 1,000 rows. Run through bench/render/run.sh.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startProgram } from "../../e2e/lib/program.mjs";
import { click, waitForText } from "../../e2e/lib/page.mjs";
import * as xdo from "../../e2e/lib/xdo.mjs";

const SIZES = (process.env.SIZES ?? "1000,10000,100000").split(",").map(Number);
const REPEATS = Number(process.env.REPEATS ?? 5);
const dir = mkdtempSync(join(tmpdir(), "quennivar-bench-render-"));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// `variant` changes the first row's name, so a reload is seen in the table.
function writeCsv(path, rows, variant) {
  const out = ['"id","name","price","tags","owner.login","owner.address.city"'];
  for (let i = 1; i <= rows; i++) {
    out.push(`"${i}","${i === 1 ? `first ${variant}` : `Item ${i}`}","${(i * 1.5).toFixed(1)}","red | t${i}","user${i}","Ghent"`);
  }
  writeFileSync(path, out.join("\n") + "\n");
}

// In the page: the shown copy of an element, and a promise for the frame in
// which `ready()` first holds, plus the one after it (so it was painted).
const HELPERS = `
  const shown = (css) => [...document.querySelectorAll(css)].find((e) => e.getClientRects().length > 0);
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  const until = async (ready, limitMs = 60000) => {
    const t0 = performance.now();
    while (!ready()) {
      if (performance.now() - t0 > limitMs) throw new Error("timed out");
      await frame();
    }
    await frame();
    return performance.now();
  };
  const firstName = () => shown("table tbody tr:not([aria-hidden])")?.cells[2]?.innerText;
`;

// Runs an async function body in the page with the helpers above and
// `variant` in scope; gives what it returns.
async function inPage(session, body, variant = "") {
  const out = await session.evaluate(new Function("variant", `${HELPERS} return (async () => { ${body} })();`), variant);
  if (out.rejected) throw new Error(out.rejected);
  return out.value;
}

const LOAD = `
  const t0 = performance.now();
  shown('button[title="Refresh table with latest fetch data"]').click();
  return (await until(() => firstName() === "first " + variant)) - t0;`;

const SHOW = `
  shown('button[title="Home"]').click();
  await until(() => !shown("table"));
  const t0 = performance.now();
  shown(".navTab .navTabT").click();
  return (await until(() => firstName() === "first " + variant)) - t0;`;

// 40 jumps spread from top to bottom, each timed until the rows under the
// head cover the whole view again.
const SCROLL = `
  const box = shown("table").parentElement;
  const covered = () => {
    const trs = [...box.querySelectorAll("tbody tr:not([aria-hidden])")];
    if (trs.length === 0) return false;
    const view = box.getBoundingClientRect();
    const top = view.top + box.querySelector("thead").getBoundingClientRect().height;
    const bottom = view.top + box.clientHeight;
    return trs[0].getBoundingClientRect().top <= top + 1 && trs[trs.length - 1].getBoundingClientRect().bottom >= bottom - 1;
  };
  const times = [];
  for (let s = 1; s <= 40; s++) {
    const t0 = performance.now();
    box.scrollTop = Math.round(((box.scrollHeight - box.clientHeight) * s) / 40);
    times.push((await until(covered)) - t0);
  }
  box.scrollTop = 0;
  await frame();
  return times;`;

async function measureSize(session, rows, path) {
  const load = [];
  const show = [];
  const scroll = [];
  for (let r = 0; r < REPEATS; r++) {
    const variant = `r${rows}-${r}`;
    writeCsv(path, rows, variant);
    load.push(await inPage(session, LOAD, variant));
    show.push(await inPage(session, SHOW, variant));
    scroll.push(median(await inPage(session, SCROLL)));
  }
  return { rows, load: median(load), show: median(show), scroll: median(scroll) };
}

const program = await startProgram();
try {
  const { session } = program;
  await click(session, 'button[title="New"]');
  const results = [];
  for (const rows of SIZES) {
    const path = join(dir, `rows-${rows}.csv`);
    writeCsv(path, rows, "initial");
    // Point the tab's CSV path at the file through the real open dialog.
    const known = await xdo.visibleWindowsOf(program.pid);
    await click(session, 'button[title="Load CSV"]');
    const dialog = await xdo.waitForNewWindow(program.pid, known, "the Load CSV dialog");
    await xdo.answerOpenDialog(dialog, path);
    await waitForText(session, `CSV loaded from ${path} (${rows} rows)`, 60_000);
    results.push(await measureSize(session, rows, path));
  }
  const [base] = results;
  console.log(`median of ${REPEATS} runs each; ratios against ${base.rows} rows`);
  console.log("rows      load+draw ms  ratio   show ms  ratio   scroll step ms  ratio");
  for (const r of results) {
    const cell = (v, b) => `${v.toFixed(1).padStart(10)} ${(v / b).toFixed(2).padStart(6)}`;
    console.log(`${String(r.rows).padEnd(8)} ${cell(r.load, base.load)}  ${cell(r.show, base.show)}  ${cell(r.scroll, base.scroll).padStart(16)}`);
  }
  console.log("goal: 100,000 rows within 2x of 1,000");
} finally {
  await program.close();
  rmSync(dir, { recursive: true, force: true });
}
