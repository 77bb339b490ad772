import { afterEach, describe, expect, it } from "vitest";
import { steerWheel } from "./wheelHook";

function strip(html: string, overflow = true): HTMLElement {
  document.body.innerHTML = html;
  const el = document.querySelector<HTMLElement>(".h-scroll")!;
  Object.defineProperty(el, "scrollWidth", { configurable: true, value: overflow ? 500 : 100 });
  Object.defineProperty(el, "clientWidth", { configurable: true, value: 100 });
  return el;
}

function turn(target: Element, deltaX: number, deltaY: number): boolean {
  const event = new WheelEvent("wheel", { deltaX, deltaY, bubbles: true, cancelable: true });
  Object.defineProperty(event, "target", { value: target });
  steerWheel(event);
  return event.defaultPrevented;
}

const TABLE =
  `<div class="h-scroll"><table><thead><tr><th id="head">h</th></tr></thead>` +
  `<tbody><tr><td id="cell">c</td></tr></tbody></table></div>`;

afterEach(() => {
  document.body.innerHTML = "";
});

describe("wheel hook", () => {
  it.each([
    [
      "a vertical turn over an overflowing strip",
      `<ul class="h-scroll"><li id="t">tab</li></ul>`,
      true,
      "t",
      0,
      40,
      40,
    ],
    ["a strip that fits", `<ul class="h-scroll"><li id="t">tab</li></ul>`, false, "t", 0, 40, 0],
    ["a mainly sideways turn", `<ul class="h-scroll"><li id="t">tab</li></ul>`, true, "t", 50, 10, 0],
    ["the table head", TABLE, true, "head", 0, 30, 30],
    ["the table rows", TABLE, true, "cell", 0, 30, 0],
  ])("%s", (_label, html, overflow, id, dx, dy, moved) => {
    const el = strip(html, overflow);
    const cancelled = turn(document.getElementById(id)!, dx, dy);
    expect(el.scrollLeft).toBe(moved);
    expect(cancelled).toBe(moved !== 0);
  });

  it("leaves elements outside any strip alone", () => {
    document.body.innerHTML = `<div id="plain">x</div>`;
    expect(turn(document.getElementById("plain")!, 0, 40)).toBe(false);
  });
});
