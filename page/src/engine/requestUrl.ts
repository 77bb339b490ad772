import type { WorkRecord } from "../work/workRecord";

type UrlSettings = Pick<WorkRecord, "url" | "queryString" | "addQuery" | "addAuthKey" | "authKeyType" | "authKey">;

function sendsKeyAsParam(record: UrlSettings): boolean {
  return record.addAuthKey && record.authKeyType === "QueryParam" && record.authKey !== "";
}

/**
 * The URLs of a piece of work's IDs with `key` as the key parameter's value:
 * what does not depend on the ID is worked out once, since a run asks for
 * two URLs per ID.
 */
export function urlsWithKey(record: UrlSettings, key: string): (id: string) => string {
  // Only the first marker stands for the ID, as a string replace would have it.
  const at = record.url.indexOf("{id}");
  const head = at < 0 ? record.url : record.url.slice(0, at);
  const tail = at < 0 ? "" : record.url.slice(at + "{id}".length);
  const extras: string[] = [];
  if (record.addQuery && record.queryString !== "") extras.push(record.queryString);
  if (sendsKeyAsParam(record)) extras.push(`apikey=${key}`);
  const query = extras.join("&");
  const hasQuestionMark = head.includes("?") || tail.includes("?");
  if (at < 0) {
    const whole = query === "" ? head : head + (hasQuestionMark ? "&" : "?") + query;
    return () => whole;
  }
  if (query === "") return (id) => head + id + tail;
  return (id) => head + id + tail + (hasQuestionMark || id.includes("?") ? "&" : "?") + query;
}

/** The request URL of one ID; nothing is percent-encoded. */
export function buildUrl(record: UrlSettings, id: string): string {
  return urlsWithKey(record, record.authKey)(id);
}

/** The URL as the log shows it: the key parameter's value as three asterisks. */
export function loggedUrl(record: UrlSettings, id: string): string {
  return urlsWithKey(record, "***")(id);
}

/** The request headers: a bearer token only when the work asks for one. */
export function requestHeaders(record: UrlSettings): Record<string, string> | undefined {
  if (record.addAuthKey && record.authKeyType === "Token" && record.authKey !== "") {
    return { Authorization: `Bearer ${record.authKey}` };
  }
  return undefined;
}
