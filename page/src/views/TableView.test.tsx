import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { rowObjects } from "../work/tableTestKit";
import { TableRows } from "../work/tableRows";
import { useWorkbench } from "../store/workbench";
import { MAX_HEIGHT } from "./layoutLimit";
import { TableView } from "./TableView";
import { activeRecord, logMessages, openWork, setUpViewKit, withLayout } from "./viewTestKit";

const kit = setUpViewKit();
withLayout(800, 420);

const bodyRows = () =>
  Array.from(document.querySelectorAll("tbody tr:not([aria-hidden])")).map((tr) =>
    Array.from(tr.querySelectorAll("td")).map((td) => td.textContent),
  );
const headers = () => Array.from(document.querySelectorAll<HTMLInputElement>("thead input")).map((i) => i.value);

describe("Table view", () => {
  it("shows nothing without an active tab", () => {
    const { container } = render(<TableView />);
    expect(container.innerHTML).toBe("");
  });

  it("without chosen fields shows only the no-columns text, whatever the rows", () => {
    openWork();
    useWorkbench.setState({ tableRows: TableRows.of([{ id: "1" }]) });
    render(<TableView />);
    expect(
      screen.getByText("No columns selected. Use Data Structure view to select fields, then press Apply."),
    ).toBeTruthy();
    expect(document.querySelector("table")).toBeNull();
  });

  it("with fields and no rows shows the head and one spanning row", () => {
    openWork({ selectedFields: ["data.id", "created_at"] });
    render(<TableView />);
    expect(document.querySelector("thead th")?.textContent).toBe("#");
    expect(headers()).toEqual(["id", "created_at"]);
    const cell = screen.getByText("Press REFRESH to load fetched data.");
    expect(cell.getAttribute("colspan")).toBe("3");
  });

  it("writes each cell as its value's text", () => {
    // Names that every object inherits count only when the row holds them itself.
    const fields = [
      "data.n",
      "data.f",
      "data.z",
      "data.missing",
      "data.o",
      "s",
      "data.s",
      "constructor",
      "data.valueOf",
    ];
    openWork({ selectedFields: fields });
    useWorkbench.setState({
      tableRows: TableRows.of([{ n: 0, f: false, z: null, o: { a: [1] }, s: "x y", valueOf: "v" }]),
    });
    render(<TableView />);
    expect(bodyRows()).toEqual([["1", "0", "false", "", "", '{"a":[1]}', "x y", "x y", "", "v"]]);
    expect(screen.getByTitle("data.o")).toBeTruthy();
  });

  it("draws a value too deeply nested to write out, and the rows around it", () => {
    openWork({ selectedFields: ["data.id", "data.deep"] });
    const deep = JSON.parse(`${'{"a":'.repeat(100_000)}1${"}".repeat(100_000)}`) as unknown;
    useWorkbench.setState({
      tableRows: TableRows.of([
        { id: "1", deep },
        { id: "2", deep: "x" },
      ]),
    });
    render(<TableView />);
    const rows = bodyRows();
    expect(rows.map((r) => r.slice(0, 2))).toEqual([
      ["1", "1"],
      ["2", "2"],
    ]);
    expect(rows[0][2]).toMatch(/nested too deeply/);
    expect(rows[1][2]).toBe("x");
  });

  it("draws the start of a cell of millions of characters and its length, the row's value kept whole", () => {
    openWork({ selectedFields: ["data.id", "data.long"] });
    const long = "ab".repeat(5_000_000);
    useWorkbench.setState({ tableRows: TableRows.of([{ id: "1", long }]) });
    render(<TableView />);
    const [row] = bodyRows();
    expect(row[2]).toBe(`${long.slice(0, 10_000)}… (10,000,000 characters)`);
    expect(useWorkbench.getState().tableRows.cell(0, "long")).toBe(long);
  });

  it("draws only the rows in view of a long table, numbered from 1", () => {
    openWork({ selectedFields: ["data.id"] });
    const rows = Array.from({ length: 100_000 }, (_, i) => ({ id: `id-${i}` }));
    const tableRows = TableRows.of(rows);
    useWorkbench.setState({ tableRows });
    render(<TableView />);
    const first = bodyRows();
    expect(first.length).toBeGreaterThan(10);
    expect(first.length).toBeLessThan(80);
    expect(first[0]).toEqual(["1", "id-0"]);

    // Rows added below the view leave the table itself as it was; only the room after it grows.
    const area = document.querySelector<HTMLElement>(".h-scroll")!;
    const table = document.querySelector("table")!.outerHTML;
    const room = () => parseFloat((area.lastElementChild as HTMLElement).style.height);
    const roomBefore = room();
    act(() => useWorkbench.setState({ tableRows: tableRows.append(rows.slice(0, 1000)) }));
    expect(document.querySelector("table")!.outerHTML).toBe(table);
    expect(room() - roomBefore).toBe(1000 * 21);

    act(() => {
      area.scrollTop = 21 * 50_000;
      fireEvent.scroll(area);
    });
    const numbers = bodyRows().map((r) => Number(r[0]));
    expect(numbers).toContain(50_001);
    expect(bodyRows().every(([n, id]) => id === `id-${Number(n) - 1}`)).toBe(true);
  });

  it("a table taller than the web view lays out is drawn shrunk, its last row still reached by scrolling", () => {
    openWork({ selectedFields: ["data.id"] });
    useWorkbench.setState({ tableRows: TableRows.of(new Array(2_000_000).fill({ id: "same" })) });
    render(<TableView />);
    const area = document.querySelector<HTMLElement>(".h-scroll")!;
    const room = () => {
      const top = document.querySelector<HTMLElement>("tbody tr[aria-hidden]");
      const bottom = area.lastElementChild as HTMLElement;
      return (
        (top ? parseFloat(top.style.height) : 0) + (bottom.tagName === "DIV" ? parseFloat(bottom.style.height) : 0)
      );
    };
    expect(room()).toBeLessThanOrEqual(MAX_HEIGHT);
    act(() => {
      // The bottom: the drawn rows take more than the room they were given, so it lies past the shrunk height.
      area.scrollTop = MAX_HEIGHT + 1000;
      fireEvent.scroll(area);
    });
    expect(bodyRows().at(-1)).toEqual(["2000000", "same"]);
    expect(room()).toBeLessThanOrEqual(MAX_HEIGHT);
  });

  it("header edits replace the field as typed, dropping a hidden data. prefix", async () => {
    const user = userEvent.setup();
    openWork({ selectedFields: ["data.id", "data.name"] });
    useWorkbench.setState({ tableRows: TableRows.of([{ id: "1" }]) });
    render(<TableView />);
    const input = screen.getByLabelText("Column 1");
    expect(input.getAttribute("title")).toBe("data.id");
    await user.type(input, "x");
    expect(activeRecord().selectedFields).toEqual(["idx", "data.name"]);
    await user.clear(input);
    await user.paste("data.key");
    expect(activeRecord().selectedFields).toEqual(["data.key", "data.name"]);
    expect((input as HTMLInputElement).value).toBe("key");
    expect(rowObjects(useWorkbench.getState().tableRows)).toEqual([{ id: "1" }]);
  });

  it("a committed rename rewrites the file's header and keeps its lines in place", async () => {
    const user = userEvent.setup();
    openWork({ selectedFields: ["data.id", "data.name"], csvPath: "/w/r.csv" });
    kit.host.files.set("/w/r.csv", '"id","name"\n"1","a"\n"2","b"\n');
    render(<TableView />);
    const input = screen.getByLabelText("Column 2");
    await user.clear(input);
    await user.type(input, "label{Enter}");
    await vi.waitFor(() => expect(kit.host.files.get("/w/r.csv")).toBe('"id","label"\n"1","a"\n"2","b"\n'));
    expect(kit.host.files.size).toBe(1);
    expect(logMessages()).toEqual([]);
  });

  it("a rename on a file with another header keeps the old lines in a file of their own", async () => {
    const user = userEvent.setup();
    openWork({ selectedFields: ["data.id"], csvPath: "/w/r.csv" });
    kit.host.files.set("/w/r.csv", '"other","x"\n"1","2"\n');
    render(<TableView />);
    const input = screen.getByLabelText("Column 1");
    await user.type(input, "2");
    act(() => input.blur());
    await vi.waitFor(() => expect(kit.host.files.get("/w/r.csv")).toBe('"id2"\n'));
    const moved = [...kit.host.files.entries()].find(([p]) => p !== "/w/r.csv");
    expect(moved?.[1]).toBe('"other","x"\n"1","2"\n');
  });

  it("a rename on a missing file creates it with the new header", async () => {
    const user = userEvent.setup();
    openWork({ selectedFields: ["data.id"], csvPath: "/w/new.csv" });
    render(<TableView />);
    await user.type(screen.getByLabelText("Column 1"), "x{Enter}");
    await vi.waitFor(() => expect(kit.host.files.get("/w/new.csv")).toBe('"idx"\n'));
    expect(logMessages()).toEqual([]);
  });

  it("removing columns moves stored lines aside; the last removal shows the no-columns text", async () => {
    const user = userEvent.setup();
    openWork({ selectedFields: ["data.id", "data.name"], csvPath: "/w/r.csv" });
    kit.host.files.set("/w/r.csv", '"id","name"\n"1","a"\n');
    render(<TableView />);
    await user.click(screen.getAllByTitle("Remove column")[0]);
    expect(activeRecord().selectedFields).toEqual(["data.name"]);
    await vi.waitFor(() => expect(kit.host.files.get("/w/r.csv")).toBe('"name"\n'));
    expect([...kit.host.files.values()]).toContain('"id","name"\n"1","a"\n');
    expect(logMessages().some((m) => m.includes("earlier result lines moved to"))).toBe(true);

    await user.click(screen.getByTitle("Remove column"));
    expect(screen.getByText(/No columns selected/)).toBeTruthy();
    expect(kit.host.files.get("/w/r.csv")).toBe('"name"\n');
  });

  it.each([
    ["Add created_at column", "Add created_at column", 0, '"id","name","created_at"\n'],
    ["Remove column", "Remove column", 1, '"id"\n'],
  ])("%s on a file without a header line keeps its one result line", async (_label, title, index, header) => {
    const user = userEvent.setup();
    openWork({ selectedFields: ["data.id", "data.name"], csvPath: "/h/r.csv" });
    kit.host.files.set("/h/r.csv", '"1","n1"\n');
    render(<TableView />);
    await user.click(screen.getAllByTitle(title)[index]);
    await vi.waitFor(() => expect(kit.host.files.get("/h/r.csv")).toBe(header));
    expect(kit.host.files.get("/h/r_earlier_20260102_0304.csv") ?? [...kit.host.files.values()][1]).toBe('"1","n1"\n');
    expect(logMessages().filter((m) => m.includes("earlier result lines moved to"))).toHaveLength(1);
    expect(logMessages().find((m) => m.includes("moved to"))).toMatch(/^info: 1 earlier result lines moved to /);
  });

  it("a rename on a file without a header line keeps its one result line", async () => {
    const user = userEvent.setup();
    openWork({ selectedFields: ["data.id"], csvPath: "/h/n.csv" });
    kit.host.files.set("/h/n.csv", '"1"\n');
    render(<TableView />);
    await user.type(screen.getByLabelText("Column 1"), "x{Enter}");
    await vi.waitFor(() => expect(kit.host.files.get("/h/n.csv")).toBe('"idx"\n'));
    expect([...kit.host.files.entries()].filter(([p]) => p !== "/h/n.csv").map(([, t]) => t)).toEqual(['"1"\n']);
  });

  it("Add created_at column adds one column per press and writes the header", async () => {
    const user = userEvent.setup();
    openWork({ selectedFields: ["data.id"], csvPath: "/w/r.csv" });
    kit.host.files.set("/w/r.csv", '"id"\n');
    useWorkbench.setState({ tableRows: TableRows.of([{ id: "1" }]) });
    render(<TableView />);
    await user.click(screen.getByTitle("Add created_at column"));
    await user.click(screen.getByTitle("Add created_at column"));
    expect(activeRecord().selectedFields).toEqual(["data.id", "created_at", "created_at"]);
    await vi.waitFor(() => expect(kit.host.files.get("/w/r.csv")).toBe('"id","created_at","created_at"\n'));
    expect(bodyRows()).toEqual([["1", "1", "", ""]]);
    expect(logMessages()).toEqual([]);
  });

  it("Add created_at column reports a failed write and keeps the column", async () => {
    openWork({ selectedFields: ["data.id"], csvPath: "/ro/r.csv" });
    kit.host.files.set("/ro/r.csv", "");
    kit.host.failNext("write_text_file", "/ro/r.csv", "Permission denied (os error 13)");
    render(<TableView />);
    await userEvent.setup().click(screen.getByTitle("Add created_at column"));
    await vi.waitFor(() =>
      expect(logMessages()).toEqual(["error: Failed to write CSV header: Permission denied (os error 13)"]),
    );
    expect(activeRecord().selectedFields).toEqual(["data.id", "created_at"]);
  });

  it.each([
    ["", 0],
    ["/w/r.csv", 1],
  ])("Refresh with csvPath %j loads it %i times", async (csvPath, times) => {
    openWork({ selectedFields: ["data.id"], csvPath });
    const loadCsv = vi.fn(async () => {});
    useWorkbench.setState({ loadCsv });
    render(<TableView />);
    await userEvent.setup().click(screen.getByTitle("Refresh table with latest fetch data"));
    expect(loadCsv).toHaveBeenCalledTimes(times);
    if (times) expect(loadCsv).toHaveBeenCalledWith(csvPath);
    expect(activeRecord().logs.length).toBe(0);
  });
});
