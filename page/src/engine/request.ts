import { parseJson } from "../json/parseJson";

/** Fetch as the engine uses it: GET, optional headers, no time-out. */
export type FetchFn = (url: string, init: RequestInit) => Promise<Response>;

/** An answer as the engine reads it: its status and its body as text ("" when left unread). */
export interface TextAnswer {
  status: number;
  ok: boolean;
  text: string;
}

/**
 * GETs `url` and reads the body as text. With `okOnly`, the body of a status
 * outside 200–299 is left unread.
 */
export type TextFetch = (
  url: string,
  headers: Record<string, string> | undefined,
  okOnly: boolean,
  signal?: AbortSignal,
) => Promise<TextAnswer>;

/** A TextFetch reading through `fetchFn` on the calling thread. */
export function textFetchOf(fetchFn: FetchFn): TextFetch {
  return async (url, headers, okOnly, signal) => {
    const init: RequestInit = headers ? { method: "GET", headers } : { method: "GET" };
    if (signal) init.signal = signal;
    const response = await fetchFn(url, init);
    const { status, ok } = response;
    if (okOnly && !ok) {
      // An unread body would keep the connection busy.
      await response.body?.cancel().catch(() => undefined);
      return { status, ok, text: "" };
    }
    return { status, ok, text: await response.text() };
  };
}

/**
 * Requests `url` and parses the body as JSON. With `requireOk`, a status
 * outside 200–299 fails with "HTTP <status>".
 */
export async function requestJson(
  fetchText: TextFetch,
  url: string,
  headers: Record<string, string> | undefined,
  requireOk: boolean,
  signal?: AbortSignal,
): Promise<unknown> {
  const answer = await fetchText(url, headers, requireOk, signal);
  if (requireOk && !answer.ok) throw new Error(`HTTP ${answer.status}`);
  // Read as text: a number with more digits than a double holds keeps them.
  return parseJson(answer.text);
}
