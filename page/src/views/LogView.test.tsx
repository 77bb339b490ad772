import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { formatLog } from "../store/logEntry";
import { useWorkbench } from "../store/workbench";
import { LogList } from "../work/logList";
import type { LogEntry, LogType } from "../work/workRecord";
import { LogView } from "./LogView";
import { activeRecord, openWork, setUpViewKit, withLayout } from "./viewTestKit";

setUpViewKit();
withLayout(600, 300);

beforeEach(() => {
  // jsdom has no scrolling of its own: record where the view asks to go.
  Element.prototype.scrollTo = function (this: Element, opts?: ScrollToOptions | number) {
    if (typeof opts === "object" && opts.top !== undefined) this.scrollTop = opts.top;
    this.dispatchEvent(new Event("scroll"));
  } as Element["scrollTo"];
});

/** A user whose clipboard writes are recorded (the user's own clipboard stands in for the web view's). */
function clipboardUser() {
  const user = userEvent.setup();
  const writeText = vi.spyOn(navigator.clipboard, "writeText");
  writeText.mockClear();
  return { user, writeText };
}

const entry = (i: number, type: LogEntry["type"] = "info"): LogEntry => ({
  time: `10:00:${String(i % 60).padStart(2, "0")}`,
  message: `message ${i}`,
  type,
});

describe("Log view", () => {
  it("an empty log says so; Copy Log copies the empty text", async () => {
    openWork();
    const { user, writeText } = clipboardUser();
    render(<LogView />);
    expect(screen.getByText("No logs yet.")).toBeTruthy();
    await user.click(screen.getByTitle("Copy Log"));
    expect(writeText).toHaveBeenCalledWith("");
  });

  it.each([
    ["info", "text-zinc-400"],
    ["success", "text-green-500"],
    ["error", "text-red-400"],
    ["toString", "text-zinc-400"],
  ])("an %s entry shows its line in %s", (type, colour) => {
    openWork({ logs: LogList.of([{ time: "9:05:01 AM", message: "hello\nworld", type: type as LogType }]) });
    render(<LogView />);
    const line = screen.getByText(/^\[9:05:01 AM\] hello/);
    expect(line.textContent).toBe("[9:05:01 AM] hello\nworld");
    expect(line.className).toContain(colour);
    expect(line.className).toContain("whitespace-pre-wrap");
  });

  it("copies the same text that a saved log holds; Save Log goes to the store", async () => {
    const { user, writeText } = clipboardUser();
    const logs = [entry(1), entry(2, "success"), entry(3, "error")];
    openWork({ logs: LogList.of(logs) });
    const saveLog = vi.fn(async () => {});
    useWorkbench.setState({ saveLog });
    render(<LogView />);
    await user.click(screen.getByTitle("Copy Log"));
    expect(writeText).toHaveBeenCalledWith(formatLog(logs));
    expect(writeText.mock.calls[0][0]).toBe(
      "[10:00:01][INFO] message 1\n[10:00:02][SUCCESS] message 2\n[10:00:03][ERROR] message 3",
    );
    await user.click(screen.getByTitle("Save Log"));
    expect(saveLog).toHaveBeenCalledOnce();
  });

  it("a clipboard refusal is not reported", async () => {
    openWork({ logs: LogList.of([entry(1)]) });
    const { user, writeText } = clipboardUser();
    writeText.mockRejectedValueOnce(new Error("denied"));
    render(<LogView />);
    await user.click(screen.getByTitle("Copy Log"));
    expect(activeRecord().logs).toHaveLength(1);
  });

  it("draws only the entries in view of a long log and follows its end", async () => {
    const logs = Array.from({ length: 20_000 }, (_, i) => entry(i));
    const work = openWork({ logs: LogList.of(logs) });
    render(<LogView />);
    await vi.waitFor(() => expect(screen.queryByText(/message 19999$/)).toBeTruthy());
    const drawn = document.querySelectorAll("[data-index]").length;
    expect(drawn).toBeLessThan(60);

    const box = screen.getByText(/message 19999$/).closest(".overflow-y-auto")!;
    act(() => {
      box.scrollTop = 0;
      box.dispatchEvent(new Event("scroll"));
    });
    await vi.waitFor(() => expect(screen.queryByText(/message 0$/)).toBeTruthy());
    act(() => useWorkbench.getState().updateWork(work.id, { logs: LogList.of([...logs, entry(20_000, "error")]) }));
    await vi.waitFor(() => expect(screen.queryByText(/message 20000$/)).toBeTruthy());
  });

  it("keeps the entry at the top of the view in place when entries above it turn out to wrap", async () => {
    // Entries 95 to 99 take three lines each once drawn; all are guessed at one.
    const logs = Array.from({ length: 200 }, (_, i) => entry(i, i >= 95 && i < 100 ? "error" : "info"));
    const saved = Object.getOwnPropertyDescriptor(HTMLElement.prototype, "offsetHeight");
    Object.defineProperty(HTMLElement.prototype, "offsetHeight", {
      configurable: true,
      get(this: HTMLElement) {
        if (this.dataset.index === undefined) return 0;
        return this.className.includes("text-red-400") ? 60 : 20;
      },
    });
    try {
      openWork({ logs: LogList.of(logs) });
      render(<LogView />);
      const box = screen.getByText(/message 199$/).closest(".overflow-y-auto")!;
      act(() => {
        box.scrollTop = 100 * 20;
        box.dispatchEvent(new Event("scroll"));
      });
      await vi.waitFor(() => expect(screen.queryByText(/message 95$/)).toBeTruthy());
      // The five entries above grew by two lines each: the view moved with them.
      expect(box.scrollTop).toBe(100 * 20 + 5 * 2 * 20);
      const top = document.querySelector<HTMLElement>("[data-index]")!;
      expect(Number(top.dataset.index)).toBe(92);
      expect(parseFloat((top.previousElementSibling as HTMLElement).style.height)).toBe(92 * 20);
    } finally {
      if (saved) Object.defineProperty(HTMLElement.prototype, "offsetHeight", saved);
    }
  });
});
