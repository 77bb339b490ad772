import { describe, expect, it } from "vitest";
import { newWork, type WorkRecord } from "../work/workRecord";
import { buildUrl, loggedUrl, requestHeaders } from "./requestUrl";

function work(changes: Partial<WorkRecord>): WorkRecord {
  return { ...newWork("t"), ...changes };
}

describe("buildUrl and loggedUrl", () => {
  const key = { addAuthKey: true, authKeyType: "QueryParam", authKey: "s3cr3t" };
  it.each<[string, Partial<WorkRecord>, string, string, string]>([
    ["first marker only", { url: "http://h/{id}/{id}" }, "7", "http://h/7/{id}", "http://h/7/{id}"],
    ["no marker", { url: "http://h/all" }, "7", "http://h/all", "http://h/all"],
    ["ID with $ patterns", { url: "http://h/{id}" }, "$&$1$$", "http://h/$&$1$$", "http://h/$&$1$$"],
    [
      "query added",
      { url: "http://h/{id}", addQuery: true, queryString: "a=1" },
      "1",
      "http://h/1?a=1",
      "http://h/1?a=1",
    ],
    ["query off", { url: "http://h/{id}", addQuery: false, queryString: "a=1" }, "1", "http://h/1", "http://h/1"],
    ["empty query", { url: "http://h/{id}", addQuery: true, queryString: "" }, "1", "http://h/1", "http://h/1"],
    [
      "URL with a query gets &",
      { url: "http://h/x?id={id}", addQuery: true, queryString: "a=1" },
      "1",
      "http://h/x?id=1&a=1",
      "http://h/x?id=1&a=1",
    ],
    [
      "ID with a question mark gets &",
      { url: "http://h/{id}", addQuery: true, queryString: "a=1" },
      "x?y",
      "http://h/x?y&a=1",
      "http://h/x?y&a=1",
    ],
    [
      "no marker, query added",
      { url: "http://h/all?z", addQuery: true, queryString: "a=1", ...key },
      "7",
      "http://h/all?z&a=1&apikey=s3cr3t",
      "http://h/all?z&a=1&apikey=***",
    ],
    ["URL with a query, no extras", { url: "http://h/x?id={id}" }, "1", "http://h/x?id=1", "http://h/x?id=1"],
    ["key parameter", { url: "http://h/{id}", ...key }, "1", "http://h/1?apikey=s3cr3t", "http://h/1?apikey=***"],
    [
      "query then key",
      { url: "http://h/{id}", addQuery: true, queryString: "a=1", ...key },
      "1",
      "http://h/1?a=1&apikey=s3cr3t",
      "http://h/1?a=1&apikey=***",
    ],
    ["empty key adds nothing", { url: "http://h/{id}", ...key, authKey: "" }, "1", "http://h/1", "http://h/1"],
    [
      "token mode adds no parameter",
      { url: "http://h/{id}", ...key, authKeyType: "Token" },
      "1",
      "http://h/1",
      "http://h/1",
    ],
    ["key switched off", { url: "http://h/{id}", ...key, addAuthKey: false }, "1", "http://h/1", "http://h/1"],
    [
      "nothing encoded",
      { url: "http://h/{id}", addQuery: true, queryString: "q=a b&c" },
      "x y",
      "http://h/x y?q=a b&c",
      "http://h/x y?q=a b&c",
    ],
  ])("%s", (_label, changes, id, url, logged) => {
    expect(buildUrl(work(changes), id)).toBe(url);
    expect(loggedUrl(work(changes), id)).toBe(logged);
  });

  it.each<[Partial<WorkRecord>, Record<string, string> | undefined]>([
    [{ addAuthKey: true, authKeyType: "Token", authKey: "k" }, { Authorization: "Bearer k" }],
    [{ addAuthKey: true, authKeyType: "Token", authKey: "" }, undefined],
    [{ addAuthKey: false, authKeyType: "Token", authKey: "k" }, undefined],
    [{ addAuthKey: true, authKeyType: "QueryParam", authKey: "k" }, undefined],
  ])("headers for %j", (changes, headers) => {
    expect(requestHeaders(work(changes))).toEqual(headers);
  });
});
