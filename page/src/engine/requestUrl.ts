import type { WorkRecord } from "../work/workRecord";

type UrlSettings = Pick<WorkRecord, "url" | "queryString" | "addQuery" | "addAuthKey" | "authKeyType" | "authKey">;

function sendsKeyAsParam(record: UrlSettings): boolean {
  return record.addAuthKey && record.authKeyType === "QueryParam" && record.authKey !== "";
}

function urlWithKey(record: UrlSettings, id: string, key: string): string {
  // A replacer function keeps "$" patterns in the ID from meaning anything.
  const base = record.url.replace("{id}", () => id);
  const extras: string[] = [];
  if (record.addQuery && record.queryString !== "") extras.push(record.queryString);
  if (sendsKeyAsParam(record)) extras.push(`apikey=${key}`);
  if (extras.length === 0) return base;
  return base + (base.includes("?") ? "&" : "?") + extras.join("&");
}

/** The request URL of one ID; nothing is percent-encoded. */
export function buildUrl(record: UrlSettings, id: string): string {
  return urlWithKey(record, id, record.authKey);
}

/** The URL as the log shows it: the key parameter's value as three asterisks. */
export function loggedUrl(record: UrlSettings, id: string): string {
  return urlWithKey(record, id, "***");
}

/** The request headers: a bearer token only when the work asks for one. */
export function requestHeaders(record: UrlSettings): Record<string, string> | undefined {
  if (record.addAuthKey && record.authKeyType === "Token" && record.authKey !== "") {
    return { Authorization: `Bearer ${record.authKey}` };
  }
  return undefined;
}
