// Reaching the page's controls as a user does: by what they show (tooltip,
// label, id), only where they are drawn (the workspace keeps hidden copies
// of some views), clicked and typed into through WebDriver's real input.
import { waitFor } from "./wait.mjs";

const SHOWN = `const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";`;

export function shown(session, css, { timeout = 10_000 } = {}) {
  return waitFor(
    `a shown ${css}`,
    () => session.execute(`${SHOWN} return [...document.querySelectorAll(arguments[0])].find(shown) ?? null;`, css),
    { timeout },
  );
}

// Resolves once the page has drawn two more frames: what the DOM holds now
// is on the screen (a screenshot taken earlier may show the frame before).
export function painted(session) {
  return session.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

export function countShown(session, css) {
  return session.execute(`${SHOWN} return [...document.querySelectorAll(arguments[0])].filter(shown).length;`, css);
}

export async function click(session, css) {
  await (await shown(session, css)).click();
}

export async function typeInto(session, css, text) {
  const input = await shown(session, css);
  await input.clear();
  await input.type(text);
}

export function bodyText(session) {
  return session.execute("return document.body.innerText;");
}

export function waitForText(session, text, timeout = 10_000) {
  return waitFor(`the page to show ${JSON.stringify(text)}`, async () => (await bodyText(session)).includes(text), {
    timeout,
  });
}

// The footer's state lamp, by its tooltip.
export function lamp(session) {
  return session.execute(`return document.querySelector("footer [role=img]")?.title ?? null;`);
}

// The shown result table as text: header names and the cells of each row.
export function shownTable(session) {
  return session.execute(`${SHOWN}
    const table = [...document.querySelectorAll("table")].find(shown);
    if (!table) return null;
    const head = [...table.querySelectorAll("thead th")].map((th) => th.querySelector("input")?.value ?? th.innerText.trim());
    const rows = [...table.querySelectorAll("tbody tr:not([aria-hidden])")].map((tr) => [...tr.cells].map((td) => td.innerText.trim()));
    return { head, rows };`);
}

// Fetches the sample of ID `id` into the shown tree, ticks `fields` and
// applies them as the table's columns: what a run needs before it starts.
export async function sampleAndApply(session, id, fields = []) {
  const fetchButton = await shown(session, 'button[title="Fetch sample data"]');
  const input = await session.execute("return arguments[0].previousElementSibling;", fetchButton);
  await input.clear();
  await input.type(id);
  await waitFor("FETCH to be free", async () => (await fetchButton.property("disabled")) === false);
  // A new sample clears the tree's ticks, and the page may still show an
  // earlier fetch's "Sample fetch OK": the ticks wait for FETCH to have been
  // busy and be back, which a watcher on the button sees however fast it is.
  await session.execute(
    `const button = arguments[0];
    const seen = { busy: false, back: false };
    new MutationObserver((records, watcher) => {
      for (const r of records) {
        if (r.oldValue === null) seen.busy = true;
        else if (seen.busy) seen.back = true;
      }
      if (seen.back) watcher.disconnect();
    }).observe(button, { attributes: true, attributeFilter: ["disabled"], attributeOldValue: true });
    button.sampleFetch = seen;`,
    fetchButton,
  );
  await fetchButton.click();
  await waitFor("the sample fetch to end", () => session.execute("return arguments[0].sampleFetch.back;", fetchButton), {
    timeout: 30_000,
  });
  await waitForText(session, "Sample fetch OK");
  for (const path of fields) await click(session, `input[type=checkbox][aria-label="${path}"]`);
  if (fields.length) await click(session, 'button[title="Apply to Table"]');
}

// A new tab on `url` (holding "{id}") with the sample of `id` fetched.
export async function newTabWithSample(session, url, id) {
  await click(session, 'button[title="New"]');
  await waitFor("a tab", async () => (await countShown(session, ".navTab")) === 1);
  await typeInto(session, "#fetchUrl", url);
  await sampleAndApply(session, id);
  await waitForText(session, `Sample fetch OK: ${url.replace("{id}", id)}`);
}
