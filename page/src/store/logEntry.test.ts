import { describe, expect, it } from "vitest";
import { maskKeys } from "./keyMask";
import { formatLogLine } from "./logEntry";

describe("maskKeys", () => {
  it.each<[string, string[], string]>([
    [
      "Header 'Authorization' has invalid value: 'Bearer ab\ncd'",
      ["ab\ncd"],
      "Header 'Authorization' has invalid value: 'Bearer ***'",
    ],
    ["Failed to parse URL from http://[x/1?apikey=s é/c", ["s é/c"], "Failed to parse URL from http://[x/1?apikey=***"],
    ["GET http://h/1?apikey=s%20%C3%A9/c failed", ["s é/c"], "GET http://h/1?apikey=*** failed"],
    ["GET http://h/1?apikey=s%20%C3%A9%2Fc failed", ["s é/c"], "GET http://h/1?apikey=*** failed"],
    ['"Bearer a\\"b\\nc" is invalid', ['a"b\nc'], '"Bearer ***" is invalid'],
    ["k1 and k2 and k12", ["k1", "k12"], "*** and k2 and ***"],
    ["nothing to hide", ["", "absent"], "nothing to hide"],
  ])("%j", (text, keys, masked) => {
    expect(maskKeys(text, keys)).toBe(masked);
  });
});

describe("formatLogLine", () => {
  it("writes every kind of line break inside a message as an escape", () => {
    const line = formatLogLine({
      time: "1:02:03 PM",
      type: "error",
      message: "a\nb\r\nc\rd\u2028e\u2029f\u0085g\vh\fi",
    });
    expect(line).toBe("[1:02:03 PM][ERROR] a\\nb\\r\\nc\\rd\\u2028e\\u2029f\\u0085g\\vh\\fi");
  });
});
