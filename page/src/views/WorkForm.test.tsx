import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { TableRows } from "../work/tableRows";
import { useWorkbench } from "../store/workbench";
import { fullConfigForm } from "../work/configFile";
import type { WorkRecord } from "../work/workRecord";
import { WorkForm } from "./WorkForm";
import { activeRecord, logMessages, openWork, setUpViewKit } from "./viewTestKit";

const kit = setUpViewKit();

describe("work form inputs", () => {
  it("is absent while no tab is active", () => {
    const { container } = render(<WorkForm />);
    expect(container.innerHTML).toBe("");
  });

  it.each<[string, keyof WorkRecord]>([
    ["Work Name", "name"],
    ["Fetch URL", "url"],
    ["ID", "singleId"],
    ["Multi fetch at once (Optional)", "concurrency"],
    ["Delay between fetches in second (Optional)", "delay"],
    ["Query", "queryString"],
  ])("%s writes %s exactly as typed", async (label, field) => {
    const user = userEvent.setup();
    openWork({ [field]: "" });
    render(<WorkForm />);
    await user.type(screen.getByLabelText(label), " 0x1{{id} ");
    expect(activeRecord()[field]).toBe(" 0x1{id} ");
  });

  it("shows the sample address placeholder and names the tab as typed", async () => {
    openWork();
    render(<WorkForm />);
    expect(screen.getByLabelText("Fetch URL").getAttribute("placeholder")).toMatch(/\/items\/\{id\}\/detail$/);
    await userEvent.setup().clear(screen.getByLabelText("Work Name"));
    expect(activeRecord().name).toBe("");
  });

  it("keeps every mode's values while switching modes", async () => {
    const user = userEvent.setup();
    openWork({ singleId: "7" });
    render(<WorkForm />);
    await user.click(screen.getByText("Range"));
    expect(screen.queryByPlaceholderText("ID")).toBeNull();
    await user.type(screen.getByLabelText("Range start"), "1");
    await user.type(screen.getByLabelText("Range end"), "9");
    await user.click(screen.getByText("List"));
    const values = screen.getByLabelText("Values");
    expect(values.getAttribute("placeholder")).toBe("One value per line, or comma-separated\n1001, foo, bar");
    await user.type(values, "a,b");
    await user.click(screen.getByText("Single"));
    expect((screen.getByPlaceholderText("ID") as HTMLInputElement).value).toBe("7");
    expect(activeRecord()).toMatchObject({
      variableMode: "Single",
      singleId: "7",
      rangeStart: "1",
      rangeEnd: "9",
      listvalues: "a,b",
    });
  });

  it("a long list keeps every value and shows its count; Clear empties it; a short one stays editable", async () => {
    const user = userEvent.setup();
    const ids = Array.from({ length: 1_000_000 }, (_, i) => String(1_000_000 + i));
    const long = ids.join("\n");
    openWork({ variableMode: "List", listvalues: long });
    render(<WorkForm />);
    expect(document.querySelector("textarea")).toBeNull();
    expect(screen.getByText(/^1,000,000 values \(8\.0 million characters\): too long to show here\.$/)).toBeTruthy();
    expect(activeRecord().listvalues).toBe(long);

    await user.click(screen.getByTitle("Clear values"));
    expect(activeRecord().listvalues).toBe("");
    const box = document.querySelector("textarea#listValues") as HTMLTextAreaElement;
    await user.type(box, "7, 8");
    expect(activeRecord().listvalues).toBe("7, 8");
  });

  it("a mode outside the three selects no radio and shows no ID input", () => {
    openWork({ variableMode: "Other" });
    render(<WorkForm />);
    for (const id of ["isSingle", "isRange", "isList"]) {
      expect((document.getElementById(id) as HTMLInputElement).checked).toBe(false);
    }
    expect(screen.queryByPlaceholderText("ID")).toBeNull();
  });

  it("tick boxes and key radios write their fields; the key never shows", async () => {
    const user = userEvent.setup();
    openWork({ authKey: "loaded-secret" });
    render(<WorkForm />);
    const key = screen.getByLabelText("Auth Key") as HTMLInputElement;
    expect(key.type).toBe("password");
    expect(key.value).toBe("loaded-secret");
    expect(document.body.innerHTML).not.toContain("loaded-secret");

    await user.click(screen.getByText("Add Auth Key"));
    await user.click(screen.getByText("Add Query"));
    await user.click(screen.getByText("Query Param"));
    await user.clear(key);
    await user.type(key, "k2");
    expect(activeRecord()).toMatchObject({
      addAuthKey: true,
      addQuery: true,
      authKeyType: "QueryParam",
      authKey: "k2",
    });
    expect(document.body.innerHTML).not.toContain("k2");
    await user.click(screen.getByText("Token"));
    await user.click(screen.getByText("Add Query"));
    expect(activeRecord()).toMatchObject({ addQuery: false, authKeyType: "Token" });
  });

  it("follows the active tab", () => {
    const a = openWork({ name: "first", authKey: "a-key" });
    openWork({ name: "second", authKey: "" });
    render(<WorkForm />);
    expect((screen.getByLabelText("Auth Key") as HTMLInputElement).value).toBe("");
    act(() => useWorkbench.getState().setActiveWork(a.id));
    expect((screen.getByLabelText("Auth Key") as HTMLInputElement).value).toBe("a-key");
    expect((screen.getByLabelText("Work Name") as HTMLInputElement).value).toBe("first");
  });
});

describe("work form files", () => {
  it("shows the paths, or No file loaded", () => {
    openWork({ configPath: "/w/a.config.json" });
    render(<WorkForm />);
    expect(screen.getByText("/w/a.config.json").className).toContain("h-scroll");
    expect(screen.getByText("No file loaded")).toBeTruthy();
  });

  it("Create New Config writes the full form as it was when pressed", async () => {
    const work = openWork({ name: "job", selectedFields: ["data.id"], sampleData: { id: 1 } });
    render(<WorkForm />);
    kit.host.dialogAnswers.push("/w/job.config.json");
    await userEvent.setup().click(screen.getByTitle("Create New Config"));
    expect(kit.host.calls[0].args).toEqual({ defaultName: "job.config.json" });
    expect(kit.host.files.get("/w/job.config.json")).toBe(fullConfigForm(work));
    expect(activeRecord().configPath).toBe("/w/job.config.json");
    expect(logMessages()).toEqual(["success: New config created at /w/job.config.json"]);
  });

  it("Create New Config reports a failed write and keeps the chosen path", async () => {
    openWork();
    render(<WorkForm />);
    kit.host.dialogAnswers.push("/ro/x.json");
    kit.host.failNext("write_text_file", "/ro/x.json", "Permission denied (os error 13)");
    await userEvent.setup().click(screen.getByTitle("Create New Config"));
    expect(activeRecord().configPath).toBe("/ro/x.json");
    expect(logMessages()).toEqual(["error: Failed to save config: Permission denied (os error 13)"]);
  });

  it.each(["Create New Config", "Create New CSV", "Load Config"])("cancelling %s changes nothing", async (title) => {
    const before = openWork();
    const reloadConfig = vi.fn(async () => {});
    useWorkbench.setState({ reloadConfig });
    render(<WorkForm />);
    await userEvent.setup().click(screen.getByTitle(title));
    expect(activeRecord()).toEqual(before);
    expect(kit.host.files.size).toBe(0);
    expect(reloadConfig).not.toHaveBeenCalled();
  });

  it("Create New CSV empties the chosen file and leaves the table alone", async () => {
    openWork({ name: "" });
    useWorkbench.setState({ tableRows: TableRows.of([{ id: "1" }]) });
    kit.host.files.set("/w/old.csv", '"id"\n"1"\n');
    render(<WorkForm />);
    kit.host.dialogAnswers.push("/w/old.csv");
    await userEvent.setup().click(screen.getByTitle("Create New CSV"));
    expect(kit.host.calls[0].args).toEqual({ defaultName: ".csv" });
    expect(kit.host.files.get("/w/old.csv")).toBe("");
    expect(activeRecord().csvPath).toBe("/w/old.csv");
    expect(useWorkbench.getState().tableRows).toHaveLength(1);
    expect(logMessages()).toEqual(["success: New CSV created at /w/old.csv"]);
  });

  it("Load CSV logs what the dialog gave and loads a chosen path", async () => {
    const user = userEvent.setup();
    openWork();
    const loadCsv = vi.fn(async () => {});
    useWorkbench.setState({ loadCsv });
    render(<WorkForm />);
    await user.click(screen.getByTitle("Load CSV"));
    kit.host.dialogAnswers.push("/w/r.csv");
    await user.click(screen.getByTitle("Load CSV"));
    expect(logMessages()).toEqual(["info: CSV dialog returned: null", "info: CSV dialog returned: /w/r.csv"]);
    expect(loadCsv.mock.calls).toEqual([["/w/r.csv"]]);
  });

  it("Load Config reloads the tab from the chosen file", async () => {
    openWork();
    const reloadConfig = vi.fn(async () => {});
    useWorkbench.setState({ reloadConfig });
    render(<WorkForm />);
    kit.host.dialogAnswers.push("/w/c.json");
    await userEvent.setup().click(screen.getByTitle("Load Config"));
    expect(reloadConfig).toHaveBeenCalledWith("/w/c.json");
  });
});

describe("run controls", () => {
  it.each([
    [false, false, "▶", "Run Fetch", "startFetch", true],
    [false, true, "▶", "Run Fetch", "startFetch", true],
    [true, false, "⏸", "Pause / Resume", "togglePause", false],
    [true, true, "▶", "Pause / Resume", "togglePause", false],
  ] as const)(
    "running %s, paused %s: %s %s calls %s",
    async (isRunning, isPaused, sign, title, action, stopDisabled) => {
      openWork();
      const calls: string[] = [];
      useWorkbench.setState({
        isRunning,
        isPaused,
        startFetch: async () => void calls.push("startFetch"),
        togglePause: () => void calls.push("togglePause"),
        stopFetch: () => void calls.push("stopFetch"),
        saveConfig: async () => void calls.push("saveConfig"),
      });
      render(<WorkForm />);
      const user = userEvent.setup();
      const run = screen.getByTitle(title);
      expect(run.textContent).toBe(sign);
      await user.click(run);
      const stop = screen.getByTitle("Stop") as HTMLButtonElement;
      expect(stop.disabled).toBe(stopDisabled);
      await user.click(stop);
      await user.click(screen.getByTitle("Save Config"));
      expect(calls).toEqual([action, ...(stopDisabled ? [] : ["stopFetch"]), "saveConfig"]);
    },
  );

  it("a click meant for Pause that lands just after the run ended starts no new run; a later one does", async () => {
    openWork();
    const calls: string[] = [];
    let clock = 1_000;
    vi.spyOn(performance, "now").mockImplementation(() => clock);
    useWorkbench.setState({
      isRunning: true,
      startFetch: async () => void calls.push("startFetch"),
      togglePause: () => void calls.push("togglePause"),
    });
    render(<WorkForm />);
    const run = () => fireEvent.click(screen.getByTitle(/Run Fetch|Pause \/ Resume/));
    act(() => useWorkbench.setState({ isRunning: false }));
    clock += 200;
    run();
    expect(calls).toEqual([]);
    clock += 400;
    run();
    expect(calls).toEqual(["startFetch"]);

    // Once the person has done something else, a prompt click is meant for Run Fetch.
    act(() => useWorkbench.setState({ isRunning: true }));
    act(() => useWorkbench.setState({ isRunning: false }));
    fireEvent.pointerDown(screen.getByTitle("Save Config"));
    run();
    expect(calls).toEqual(["startFetch", "startFetch"]);
    act(() => useWorkbench.setState({ isRunning: true }));
    act(() => useWorkbench.setState({ isRunning: false }));
    fireEvent.keyDown(document.body, { key: "1" });
    run();
    expect(calls).toEqual(["startFetch", "startFetch", "startFetch"]);
    vi.restoreAllMocks();
  });
});
