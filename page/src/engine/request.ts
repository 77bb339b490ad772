import { parseJson } from "../json/parseJson";

/** Fetch as the engine uses it: GET, optional headers, no time-out. */
export type FetchFn = (url: string, init: RequestInit) => Promise<Response>;

/**
 * Requests `url` and parses the body as JSON. With `requireOk`, a status
 * outside 200–299 fails with "HTTP <status>".
 */
export async function requestJson(
  fetchFn: FetchFn,
  url: string,
  headers: Record<string, string> | undefined,
  requireOk: boolean,
  signal?: AbortSignal,
): Promise<unknown> {
  const init: RequestInit = headers ? { method: "GET", headers } : { method: "GET" };
  if (signal) init.signal = signal;
  const response = await fetchFn(url, init);
  if (requireOk && !response.ok) {
    // An unread body would keep the connection busy.
    await response.body?.cancel().catch(() => undefined);
    throw new Error(`HTTP ${response.status}`);
  }
  // Read as text: a number with more digits than a double holds keeps them.
  return parseJson(await response.text());
}
