import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it } from "vitest";
import { Workspace } from "./Workspace";
import { openWork, setUpViewKit } from "./viewTestKit";

setUpViewKit();

const copies = (arrangement: string) =>
  Array.from(document.querySelectorAll<HTMLElement>(`[data-arrangement="${arrangement}"]`));

describe("workspace", () => {
  it("holds the form and log once and the Data Structure and Table views once per arrangement", () => {
    openWork();
    render(<Workspace />);
    expect(screen.getAllByText("Fetch From")).toHaveLength(1);
    expect(screen.getAllByText("Fetch Log")).toHaveLength(1);
    expect(screen.getAllByText("Data Structure")).toHaveLength(2);
    expect(screen.getAllByText("Table")).toHaveLength(2);
    // Narrow copies hide from 96rem on; wide copies show only from there.
    for (const el of copies("narrow")) expect(el.className).toMatch(/(^| )wide:hidden( |$)/);
    for (const el of copies("wide")) expect(el.className).toMatch(/(^| )hidden .*wide:flex/);
    expect(within(copies("narrow")[0]).getByText("Data Structure")).toBeTruthy();
    expect(within(copies("wide")[1]).getByText("Table")).toBeTruthy();
  });

  it("ticks made in one arrangement's copy stay out of the other's", async () => {
    openWork({ sampleData: { a: 1 } });
    render(<Workspace />);
    const [narrow, wide] = [copies("narrow")[0], copies("wide")[0]];
    await userEvent.setup().click(within(narrow).getByLabelText("a"));
    expect((within(wide).getByLabelText("a") as HTMLInputElement).checked).toBe(false);
    expect((within(narrow).getByLabelText("a") as HTMLInputElement).checked).toBe(true);
  });
});
