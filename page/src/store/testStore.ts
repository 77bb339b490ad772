import { createFakeHost, type FakeHost } from "../host/fakeHost";
import type { Invoke } from "../host/invoke";
import { createWorkbench } from "./workbench";
import type { WorkbenchDeps } from "./workbenchState";

// A store wired to an in-memory host, for tests.

let counter = 0;

export function testUuid(): string {
  counter++;
  return `00000000-0000-4000-8000-${String(counter).padStart(12, "0")}`;
}

export function makeTestStore(files: Record<string, string> = {}, deps: Partial<WorkbenchDeps> = {}) {
  const host: FakeHost = createFakeHost(files);
  // Bound late, so that a test may put a failing host call in place of the fake's own.
  const invoke: Invoke = (name, args) => host.invoke(name, args);
  const store = createWorkbench({ randomUUID: testUuid, scheduleFlush: (f) => setTimeout(f, 0), invoke, ...deps });
  return { host, store, state: () => store.getState() };
}

export function messages(store: ReturnType<typeof makeTestStore>["store"], tabId?: string) {
  const s = store.getState();
  const id = tabId ?? s.activeWorkId;
  const logs = s.works.find((w) => w.id === id)?.logs ?? [];
  return Array.from(logs, (l) => [l.type, l.message]);
}
