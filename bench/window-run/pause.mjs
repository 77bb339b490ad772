// Pause during a run: WebDriver clicks on Pause / Resume (real input events,
// handled by the web view's main thread in turn with the run's work), each
// timed from just before the click is sent until the frame that draws the
// button's other sign. Both clocks are the machine's, read as wall time.
import { setTimeout as sleep } from "node:timers/promises";
import { shown } from "../../e2e/lib/page.mjs";
import { startJob, jobResult, realRun } from "./inPage.mjs";

const TOGGLE = 'button[title="Pause / Resume"]';
const now = () => performance.timeOrigin + performance.now();

// In the page: notes the wall time of the first frame after the button shows
// `want`, in window.__pauseFrame.
function watchSign(button, want) {
  window.__pauseFrame = 0;
  const seen = () => {
    if (button.textContent !== want) return false;
    requestAnimationFrame(() => (window.__pauseFrame = performance.timeOrigin + performance.now()));
    return true;
  };
  const observer = new MutationObserver(() => seen() && observer.disconnect());
  observer.observe(button, { subtree: true, childList: true, characterData: true });
}

/** Milliseconds from a click on the toggle until the frame showing `want`, or null once the run has ended. */
async function clickAnswer(session, want) {
  const button = await shown(session, TOGGLE, { timeout: 2000 }).catch(() => null);
  if (!button) return null;
  await session.evaluate(watchSign, button, want);
  const t0 = now();
  await button.click();
  for (let i = 0; i < 400; i++) {
    const at = await session.execute("return window.__pauseFrame;");
    if (at > 0) return at - t0;
    if ((await session.execute("return window.__bench?.done;")) === true) return null;
    await sleep(25);
  }
  throw new Error(`Pause / Resume did not show ${want} within 10 s of the click`);
}

/**
 * A run of the prepared tab with Pause clicked every `everyMs` and Resume
 * 300 ms after, until the run ends. Resolves to the run's outcome and the
 * answer times of both kinds of click.
 */
export async function runWithPauses(session, runLimitMs, everyMs, progress = () => {}) {
  await startJob(session, realRun, 0);
  const pause = [];
  const resume = [];
  let told = Date.now();
  for (;;) {
    if (Date.now() - told > 60_000) {
      told = Date.now();
      progress(pause, resume);
    }
    await sleep(everyMs);
    if ((await session.execute("return window.__bench?.done;")) === true) break;
    const p = await clickAnswer(session, "▶");
    if (p === null) break;
    pause.push(p);
    await sleep(300);
    const r = await clickAnswer(session, "⏸");
    if (r === null) break;
    resume.push(r);
  }
  const out = await jobResult(session, runLimitMs);
  return { ...out, pause, resume };
}

/** "n, median, worst" of a list of milliseconds. */
export function spread(ms) {
  if (ms.length === 0) return "no clicks";
  const sorted = [...ms].sort((a, b) => a - b);
  return `${ms.length} clicks, median ${sorted[sorted.length >> 1].toFixed(0)} ms, worst ${sorted[sorted.length - 1].toFixed(0)} ms`;
}
