import { cleanup } from "@testing-library/react";
import { afterEach, beforeEach, vi } from "vitest";
import { createFakeHost, type FakeHost } from "../host/fakeHost";
import { setInvoke } from "../host/invoke";
import { useWorkbench } from "../store/workbench";
import { newWork, type WorkRecord } from "../work/workRecord";

// Shared set-up for the view tests: the page's own store, reset before each
// test, and an in-memory host behind the command wrapper.

const pristine = useWorkbench.getState();

// Typing tests drive many events; on a busy machine they need more than the default 5 s.
vi.setConfig({ testTimeout: 30_000 });

export interface Kit {
  host: FakeHost;
}

export function setUpViewKit(): Kit {
  const kit = {} as Kit;
  beforeEach(() => {
    useWorkbench.setState(pristine, true);
    kit.host = createFakeHost();
    setInvoke(kit.host.invoke);
  });
  afterEach(() => {
    cleanup();
    setInvoke(null);
  });
  return kit;
}

/** Opens one active tab holding `changes` and gives its record. */
export function openWork(changes: Partial<WorkRecord> = {}): WorkRecord {
  const work = { ...newWork(`work-${Math.random().toString(36).slice(2)}`), ...changes };
  useWorkbench.setState((s) => ({ works: [...s.works, work], activeWorkId: work.id }));
  return work;
}

export function activeRecord(): WorkRecord {
  const { works, activeWorkId } = useWorkbench.getState();
  const work = works.find((w) => w.id === activeWorkId);
  if (!work) throw new Error("no active tab");
  return work;
}

export function logMessages(): string[] {
  return Array.from(activeRecord().logs, (l) => `${l.type}: ${l.message}`);
}

/** Gives every element a layout box, which jsdom lacks, so lists virtualize. */
export function withLayout(width = 800, height = 400): void {
  let restore: (() => void) | undefined;
  beforeEach(() => {
    const proto = HTMLElement.prototype;
    const saved = ["clientWidth", "clientHeight", "scrollHeight"].map(
      (k) => [k, Object.getOwnPropertyDescriptor(proto, k)] as const,
    );
    Object.defineProperty(proto, "clientWidth", { configurable: true, get: () => width });
    Object.defineProperty(proto, "clientHeight", { configurable: true, get: () => height });
    // Content height: the sized children that virtual lists draw into.
    Object.defineProperty(proto, "scrollHeight", {
      configurable: true,
      get(this: HTMLElement) {
        let sum = 0;
        for (const child of Array.from(this.children)) sum += parseFloat((child as HTMLElement).style.height) || 0;
        return Math.max(sum, height);
      },
    });
    restore = () => {
      for (const [k, d] of saved) if (d) Object.defineProperty(proto, k, d);
    };
  });
  afterEach(() => restore?.());
}
