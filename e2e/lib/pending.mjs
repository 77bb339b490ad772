// A host call left running in the page while the test does something else
// (answers a dialog): WebDriver handles one command at a time, so the call's
// outcome is parked on window and polled.
import { waitFor } from "./wait.mjs";

let next = 0;

export async function startCall(session, name, args) {
  const slot = `__e2e_call_${next++}`;
  await session.execute(
    `const [slot, name, args] = arguments;
     window[slot] = { done: false };
     window.__SHELL__.invoke(name, args).then(
       (value) => { window[slot] = { done: true, value }; },
       (error) => { window[slot] = { done: true, rejected: error, kind: typeof error }; });`,
    slot,
    name,
    args,
  );
  return {
    settled: () => session.execute(`return window[arguments[0]].done;`, slot),
    result: () =>
      waitFor(`${name} to answer`, async () => {
        const state = await session.execute(`return window[arguments[0]];`, slot);
        return state.done ? state : null;
      }),
  };
}
