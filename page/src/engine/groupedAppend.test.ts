import { describe, expect, it } from "vitest";
import { groupedAppender } from "./groupedAppend";

// Each append lands a turn after it was sent; the lines are all given at once.
function slowHost() {
  const sent: string[] = [];
  const append = (path: string, content: string) => {
    sent.push(`${path}: ${content}`);
    return new Promise<void>((resolve) => setTimeout(resolve, 0));
  };
  return { sent, append };
}

describe("groupedAppender", () => {
  it.each<[string, [string, string][], number, string[]]>([
    [
      "bounds a group's length, and sends a line longer than the bound alone",
      [
        ["/a", "1\n"],
        ["/a", "22\n"],
        ["/a", "333\n"],
        ["/a", "4444444444\n"],
        ["/a", "5\n"],
      ],
      8,
      ["/a: 1\n", "/a: 22\n333\n", "/a: 4444444444\n", "/a: 5\n"],
    ],
    [
      "never mixes two paths in a group, and keeps the order lines came in",
      [
        ["/a", "1\n"],
        ["/a", "2\n"],
        ["/b", "3\n"],
        ["/a", "4\n"],
        ["/a", "5\n"],
      ],
      1 << 20,
      ["/a: 1\n", "/a: 2\n", "/b: 3\n", "/a: 4\n5\n"],
    ],
  ])("%s", async (_, lines, maxChars, expected) => {
    const host = slowHost();
    const write = groupedAppender(host.append, maxChars);
    await Promise.all(lines.map(([path, line]) => write(path, line)));
    expect(host.sent).toEqual(expected);
  });

  it("fails the lines of an append that throws instead of answering, and goes on with the next", async () => {
    let calls = 0;
    const write = groupedAppender(() => {
      if (calls++ === 0) throw "the host bridge is not available";
      return Promise.resolve();
    });
    const first = write("/a", "1\n");
    const second = write("/a", "2\n");
    await expect(first).rejects.toBe("the host bridge is not available");
    await expect(second).resolves.toBeUndefined();
  });
});
