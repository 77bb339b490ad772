import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { App } from "./App";
import { useWorkbench } from "./store/workbench";
import { MAKER_URL } from "./views/Footer";
import { openWork, setUpViewKit } from "./views/viewTestKit";

const kit = setUpViewKit();

const tabNames = () =>
  Array.from(document.querySelectorAll(".navTabT")).map((b) => ({
    name: b.textContent,
    active: b.className.includes("bg-green-400!"),
  }));

describe("page frame", () => {
  it("starts on the home screen with the credit line and a green Home button", () => {
    render(<App />);
    expect(screen.getByRole("heading", { name: "Quennivar" })).toBeTruthy();
    expect(screen.getByText("v1.0")).toBeTruthy();
    expect(screen.getByText(/Plovashing/).innerHTML).toBe("Plovashing<br>API data<br>into local DB");
    const link = screen.getByRole("link", { name: "Kestrovane" });
    expect(link.getAttribute("target")).toBe("_blank");
    expect(link.getAttribute("href")).toBe(MAKER_URL);
    expect(link.closest("footer")?.getAttribute("title")).toBe(MAKER_URL);
    expect(screen.getByTitle("Home").className).toContain("bg-green-400!");
    expect(document.querySelector("main")).toBeTruthy();
  });

  it("New opens an active tab; Home keeps the tabs and shows the home screen again", async () => {
    const user = userEvent.setup();
    render(<App />);
    await user.click(screen.getByTitle("New"));
    await user.click(screen.getByTitle("New"));
    expect(tabNames()).toEqual([
      { name: "New Work", active: false },
      { name: "New Work", active: true },
    ]);
    expect(screen.queryByRole("heading", { name: "Quennivar" })).toBeNull();
    expect(screen.getByTitle("Off")).toBeTruthy();
    expect(screen.getByTitle("Home").className).not.toContain("bg-green-400!");

    await user.click(screen.getByTitle("Home"));
    expect(screen.getByRole("heading", { name: "Quennivar" })).toBeTruthy();
    expect(tabNames().map((t) => t.active)).toEqual([false, false]);
    expect(screen.getByRole("link", { name: "Kestrovane" })).toBeTruthy();

    await user.click(screen.getAllByText("New Work")[0]);
    expect(tabNames().map((t) => t.active)).toEqual([true, false]);
    expect(screen.getByText("Fetch From")).toBeTruthy();
  });

  it("× closes its own tab without activating it; Close All empties the strip", async () => {
    const user = userEvent.setup();
    const a = openWork({ name: "alpha" });
    openWork({ name: "beta" });
    render(<App />);
    await user.click(screen.getByLabelText("Close alpha"));
    expect(useWorkbench.getState().works.map((w) => w.name)).toEqual(["beta"]);
    expect(tabNames()).toEqual([{ name: "beta", active: true }]);
    expect(useWorkbench.getState().works.some((w) => w.id === a.id)).toBe(false);

    useWorkbench.setState({ isRunning: true });
    await user.click(screen.getByTitle("Close All"));
    expect(useWorkbench.getState()).toMatchObject({ works: [], activeWorkId: null, isRunning: true });
    expect(screen.getByRole("heading", { name: "Quennivar" })).toBeTruthy();
  });

  it("Load opens the chosen file in a new tab; a cancelled dialog does nothing", async () => {
    const user = userEvent.setup();
    const loadConfig = vi.fn(async () => {});
    useWorkbench.setState({ loadConfig });
    render(<App />);
    kit.host.dialogAnswers.push(null);
    await user.click(screen.getByTitle("Load"));
    expect(loadConfig).not.toHaveBeenCalled();
    kit.host.dialogAnswers.push("/tmp/a.config.json");
    await user.click(screen.getByTitle("Load"));
    expect(loadConfig).toHaveBeenCalledWith("/tmp/a.config.json");
    expect(kit.host.calls.map((c) => c.name)).toEqual(["show_open_config_dialog", "show_open_config_dialog"]);
  });

  it("a long or empty tab name still gives a pressable tab", async () => {
    const user = userEvent.setup();
    const empty = openWork({ name: "" });
    openWork({ name: "x".repeat(200) });
    render(<App />);
    const [emptyTab, longTab] = Array.from(document.querySelectorAll<HTMLButtonElement>(".navTabT"));
    expect(emptyTab.textContent).toBe("");
    expect(longTab.textContent).toHaveLength(200);
    await user.click(emptyTab);
    expect(useWorkbench.getState().activeWorkId).toBe(empty.id);
  });

  it.each([
    [{ isRunning: true, hasError: true }, "Running", "from-green-400"],
    [{ isRunning: false, hasError: true }, "Completed with errors", "from-yellow-400"],
    [{ isRunning: false, hasError: false }, "Off", "from-zinc-500"],
  ])("state lamp for %o reads %s", (flags, title, colour) => {
    openWork();
    useWorkbench.setState(flags);
    render(<App />);
    expect(screen.getByTitle(title).className).toContain(colour);
  });

  it("the notice box shows the status line as the store holds it", () => {
    openWork();
    useWorkbench.setState({ statusText: "Fetching 3 of 10 …" });
    render(<App />);
    const box = screen.getByTitle("Notice box: Present working state noticing");
    expect(box.textContent).toBe("Fetching 3 of 10 …");
    expect(box.className).toContain("h-scroll");
    expect(within(box.closest("footer")!).queryByRole("link")).toBeNull();
  });
});
