import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { useWorkbench } from "../store/workbench";
import { DataStructureView } from "./DataStructureView";
import { activeRecord, openWork, setUpViewKit } from "./viewTestKit";

setUpViewKit();

const SAMPLE = { data: { id: 7, user: { name: "Ann", tags: ["a", "b"] }, flag: false }, meta: null };

const tickBox = (path: string) => screen.getByLabelText(path) as HTMLInputElement;
const ticked = () =>
  Array.from(document.querySelectorAll<HTMLInputElement>("input[type=checkbox]"))
    .filter((b) => b.checked)
    .map((b) => b.getAttribute("aria-label"));

function setSample(sampleData: unknown) {
  const id = activeRecord().id;
  act(() => useWorkbench.getState().updateWork(id, { sampleData }));
}

describe("Data Structure view", () => {
  it("shows the hint without a sample; Check/Uncheck All then applies an empty list", async () => {
    const user = userEvent.setup();
    openWork({ selectedFields: ["data.x"] });
    const applySelectedFields = vi.fn(async (_previous?: readonly string[]) => {});
    useWorkbench.setState({ applySelectedFields });
    render(<DataStructureView />);
    expect(screen.getByText("Enter a sample value and press FETCH to browse the data structure.")).toBeTruthy();
    await user.click(screen.getByTitle("Check/Uncheck All"));
    await user.click(screen.getByTitle("Apply to Table"));
    expect(activeRecord().selectedFields).toEqual([]);
    expect(applySelectedFields).toHaveBeenCalledOnce();
    // The columns the file's header was written for, to tell that header from a result line.
    expect(applySelectedFields).toHaveBeenCalledWith(["data.x"]);
  });

  it("draws nodes and leaves with labels and value texts", () => {
    openWork({ sampleData: SAMPLE });
    render(<DataStructureView />);
    expect(screen.getByRole("button", { name: "▾data" })).toBeTruthy();
    const leaf = tickBox("data.user.tags").parentElement!;
    expect(within(leaf).getByText("tags")).toBeTruthy();
    expect(within(leaf).getByTitle("a,b").textContent).toBe("a,b");
    expect(within(tickBox("data.flag").parentElement!).getByTitle("false")).toBeTruthy();
    expect(within(tickBox("meta").parentElement!).getByTitle("null")).toBeTruthy();
  });

  it("shows a value of a million characters by its start and its length, in the row and its tooltip", () => {
    openWork({ sampleData: { data: { pad: "x".repeat(1_000_000), id: 7 } } });
    render(<DataStructureView />);
    const value = tickBox("data.pad").parentElement!.lastElementChild!;
    expect(value.textContent!.length).toBeLessThan(20_000);
    expect(value.textContent).toMatch(/^x{100}.*… \(1,000,000 characters\)$/);
    expect(value.getAttribute("title")).toBe(value.textContent);
    expect(tickBox("data.id").parentElement!.lastElementChild!.textContent).toBe("7");
  });

  it("applies ticks in the order ticked; Check/Uncheck All uses tree order and toggles", async () => {
    const user = userEvent.setup();
    openWork({ sampleData: SAMPLE });
    useWorkbench.setState({ applySelectedFields: async () => {} });
    render(<DataStructureView />);
    await user.click(tickBox("meta"));
    await user.click(tickBox("data.id"));
    await user.click(tickBox("data.flag"));
    await user.click(tickBox("data.id"));
    await user.click(tickBox("data.user.name"));
    await user.click(screen.getByTitle("Apply to Table"));
    expect(activeRecord().selectedFields).toEqual(["meta", "data.flag", "data.user.name"]);

    await user.click(screen.getByTitle("Check/Uncheck All"));
    expect(ticked()).toEqual(["data.id", "data.user.name", "data.user.tags", "data.flag", "meta"]);
    await user.click(screen.getByTitle("Apply to Table"));
    expect(activeRecord().selectedFields).toEqual(["data.id", "data.user.name", "data.user.tags", "data.flag", "meta"]);
    await user.click(screen.getByTitle("Check/Uncheck All"));
    expect(ticked()).toEqual([]);
  });

  it("counts leaves under closed nodes and keeps open flags across a new sample", async () => {
    const user = userEvent.setup();
    openWork({ sampleData: SAMPLE });
    render(<DataStructureView />);
    await user.click(screen.getByRole("button", { name: "▾user" }));
    expect(screen.queryByLabelText("data.user.name")).toBeNull();
    await user.click(screen.getByTitle("Check/Uncheck All"));
    await user.click(screen.getByRole("button", { name: "▸user" }));
    expect(tickBox("data.user.name").checked).toBe(true);
    await user.click(screen.getByRole("button", { name: "▾user" }));

    setSample({ ...SAMPLE, data: { ...SAMPLE.data, id: 8 } });
    expect(ticked()).toEqual([]);
    expect(screen.getByRole("button", { name: "▸user" })).toBeTruthy();
  });

  it("draws a deep sample's deeper levels closed until they are opened", async () => {
    const user = userEvent.setup();
    let deep: Record<string, unknown> = { end: 1 };
    for (let i = 3000; i > 0; i--) deep = { [`n${i}`]: deep, [`v${i}`]: i };
    openWork({ sampleData: deep });
    render(<DataStructureView />);
    const drawn = () => document.querySelectorAll("button[aria-expanded]").length;
    const open = () => document.querySelectorAll('button[aria-expanded="true"]').length;
    expect(drawn()).toBeLessThan(100);
    expect(open()).toBe(drawn() - 1);
    const firstClosed = document.querySelector<HTMLButtonElement>('button[aria-expanded="false"]')!;
    const level = drawn();
    await user.click(firstClosed);
    expect(firstClosed.getAttribute("aria-expanded")).toBe("true");
    expect(drawn()).toBe(level + 1);
    // Check/Uncheck All still reaches every leaf, drawn or not.
    await user.click(screen.getByTitle("Check/Uncheck All"));
    useWorkbench.setState({ applySelectedFields: async () => {} });
    await user.click(screen.getByTitle("Apply to Table"));
    expect(activeRecord().selectedFields).toHaveLength(3001);
  });

  it("draws a wide object's members a page at a time; every leaf stays reachable and tickable", async () => {
    const user = userEvent.setup();
    const wide: Record<string, unknown> = {};
    for (let i = 0; i < 2_000; i++) wide[`k${i}`] = i;
    openWork({ sampleData: wide });
    useWorkbench.setState({ applySelectedFields: async () => {} });
    render(<DataStructureView />);
    // Queries by role or label read every row's name: too slow for thousands.
    const boxes = () => document.querySelectorAll("input[type=checkbox]").length;
    const box = (path: string) => document.querySelector<HTMLInputElement>(`input[aria-label="${path}"]`);
    const more = () => Array.from(document.querySelectorAll("button")).find((b) => b.textContent.endsWith(" more"));
    expect(boxes()).toBeLessThanOrEqual(1000);
    expect(box("k0")).toBeTruthy();
    expect(box("k1999")).toBeNull();
    expect(more()?.textContent).toBe(`… ${(2_000 - boxes()).toLocaleString("en-US")} more`);
    const before = boxes();
    await user.click(more()!);
    expect(boxes()).toBeGreaterThan(before);
    expect(boxes()).toBeLessThanOrEqual(2 * before);
    while (more()) await act(async () => more()!.click());
    expect(boxes()).toBe(2_000);
    await act(async () => box("k1999")!.click());
    expect(ticked()).toEqual(["k1999"]);
    await act(async () => box("k1999")!.click());
    await user.click(screen.getByTitle("Check/Uncheck All"));
    await user.click(screen.getByTitle("Apply to Table"));
    expect(activeRecord().selectedFields).toHaveLength(2_000);
  });

  it("empties the ticks when another tab's sample shows, not on other edits", async () => {
    const user = userEvent.setup();
    const first = openWork({ sampleData: { a: 1, b: 2 } });
    render(<DataStructureView />);
    await user.click(tickBox("a"));
    act(() => useWorkbench.getState().updateWork(first.id, { name: "renamed" }));
    expect(ticked()).toEqual(["a"]);
    act(() => {
      openWork({ sampleData: { a: 1, b: 2 } });
    });
    expect(ticked()).toEqual([]);
  });

  it("FETCH is busy until the store's fetch ends, and keeps its sample value", async () => {
    const user = userEvent.setup();
    openWork();
    let finish!: () => void;
    const fetchSample = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    useWorkbench.setState({ fetchSample });
    render(<DataStructureView />);
    await user.type(screen.getByLabelText(/Sample/), "42");
    const button = screen.getByTitle("Fetch sample data") as HTMLButtonElement;
    await user.click(button);
    expect(button.textContent).toBe("...");
    expect(button.disabled).toBe(true);
    await user.click(button);
    expect(fetchSample.mock.calls).toEqual([["42"]]);
    await act(async () => finish());
    expect(button.textContent).toBe("FETCH");
    expect(button.disabled).toBe(false);
  });

  it.each([
    ["a list", [{ id: 1 }, { id: 2 }], "[object Object],[object Object]"],
    ["a text", "plain", "plain"],
    ["a number", 12, "12"],
  ])("a sample that is %s offers no fields and says so", async (_label, sample, text) => {
    openWork({ sampleData: sample });
    render(<DataStructureView />);
    expect(screen.getByText(/not a JSON object/).textContent).toContain(text);
    await userEvent.setup().click(screen.getByTitle("Check/Uncheck All"));
    expect(ticked()).toEqual([]);
  });

  it("two copies keep their own ticks", async () => {
    const user = userEvent.setup();
    openWork({ sampleData: { a: 1 } });
    render(
      <>
        <div data-testid="one">
          <DataStructureView />
        </div>
        <div data-testid="two">
          <DataStructureView />
        </div>
      </>,
    );
    await user.click(within(screen.getByTestId("one")).getByLabelText("a"));
    expect((within(screen.getByTestId("two")).getByLabelText("a") as HTMLInputElement).checked).toBe(false);
  });
});
