// Work done inside the page of the real window. Each job starts from a
// WebDriver call that returns at once and leaves its outcome in
// `window.__bench`, read back by polling: a run may outlast any script
// time-out WebDriver or its HTTP client would allow.
import { setTimeout as sleep } from "node:timers/promises";

export async function startJob(session, fn, ...args) {
  const out = await session.execute(
    `window.__bench = { done: false };
     Promise.resolve().then(() => (${fn}).apply(null, arguments))
       .then((value) => { window.__bench = { done: true, value }; },
             (error) => { window.__bench = { done: true, error: String(error && error.message || error) }; });`,
    ...args,
  );
  return out;
}

export async function jobResult(session, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const state = await session.execute("return window.__bench;");
    if (state?.done) {
      if (state.error) throw new Error(state.error);
      return state.value;
    }
    if (Date.now() > deadline) throw new Error("the page did not finish in time");
    await sleep(250);
  }
}

export async function inPageJob(session, timeoutMs, fn, ...args) {
  await startJob(session, fn, ...args);
  return jobResult(session, timeoutMs);
}

/**
 * The floor: the page's own web view fetching every ID with `workers`
 * requests under way, reading each answer as JSON, making the CSV line of
 * the four fields and appending it through the bridge, nothing drawn.
 * Resolves to milliseconds once the last line has landed.
 */
export async function floorRun(url, first, last, workers, path) {
  const quote = (v) => `"${String(v).replaceAll('"', '""')}"`;
  let next = first;
  const t0 = performance.now();
  const worker = async () => {
    for (;;) {
      const id = next++;
      if (id > last) return;
      const response = await fetch(url.replace("{id}", String(id)), { method: "GET" });
      const { data } = await response.json();
      const line = [data.name, data.id, data.owner.login, data.tags.join(" | ")].map(quote).join(",") + "\n";
      window.__SHELL__.invoke("append_text_file", { path, content: line });
    }
  };
  await Promise.all(Array.from({ length: workers }, worker));
  // Appends land in order: once an empty one has, all have.
  await window.__SHELL__.invoke("append_text_file", { path, content: "" });
  return performance.now() - t0;
}

/**
 * A real run: Run Fetch pressed, until the status says the run is done.
 * Pause is pressed and pressed again every `pauseEveryMs` (0: never), and
 * the time until the button shows the change is kept.
 */
export async function realRun(pauseEveryMs) {
  const shown = (css) => [...document.querySelectorAll(css)].find((e) => e.getClientRects().length > 0);
  const status = () => document.querySelector("footer")?.textContent ?? "";
  const answers = [];
  return await new Promise((resolve, reject) => {
    let started = false;
    let changes = 0;
    let t0 = 0;
    let timer;
    const observer = new MutationObserver(() => {
      const text = status();
      changes++;
      if (!text.startsWith("Done.")) started = true;
      else if (started) {
        observer.disconnect();
        clearTimeout(timer);
        resolve({ ms: performance.now() - t0, status: text, pauseAnswers: answers, statusChanges: changes });
      }
    });
    observer.observe(document.querySelector("footer"), { subtree: true, childList: true, characterData: true });
    const button = shown('button[title="Run Fetch"]');
    if (!button) return reject(new Error("no Run Fetch button"));
    t0 = performance.now();
    button.click();
    // Pause, then resume: each click's answer is the paint after the button
    // shows the other sign (▶ while paused, ⏸ while running).
    const pauseOnce = async () => {
      for (const want of ["▶", "⏸"]) {
        const toggle = shown('button[title="Pause / Resume"]');
        if (!toggle) return;
        // Queued as a task, as a real click is: it waits for what the main
        // thread is doing.
        const c0 = performance.now();
        await new Promise((r) => setTimeout(r, 0));
        toggle.click();
        while (toggle.isConnected && toggle.textContent !== want) await new Promise((r) => setTimeout(r, 0));
        await new Promise((r) => requestAnimationFrame(() => r()));
        answers.push(performance.now() - c0);
        await new Promise((r) => setTimeout(r, 100));
      }
      timer = setTimeout(pauseOnce, pauseEveryMs);
    };
    if (pauseEveryMs > 0) timer = setTimeout(pauseOnce, pauseEveryMs);
  });
}
