import type { TextAnswer, TextFetch } from "./request";

// Requests made from the page's own thread hand their bodies to it piece by
// piece, and a body of megabytes is then copied whole and decoded there in
// one go: with a run's many long answers coming at once, clicks and drawing
// wait behind them for seconds. A worker's requests are carried to its own
// thread and read there; the page gets the finished text in one message.

interface Ask {
  n: number;
  url?: string;
  headers?: Record<string, string>;
  okOnly?: boolean;
  abort?: true;
}

interface Told {
  n: number;
  answer?: TextAnswer;
  failure?: { name: string; message: string };
}

/** The worker's whole program. It runs there from its source text, so it uses nothing from this module. */
function answerRequests(): void {
  const scope = self as unknown as {
    onmessage: ((event: MessageEvent<Ask>) => void) | null;
    postMessage(message: Told): void;
  };
  const running = new Map<number, AbortController>();
  const request = async ({ n, url, headers, okOnly }: Ask) => {
    const controller = new AbortController();
    running.set(n, controller);
    try {
      const init: RequestInit = { method: "GET", signal: controller.signal };
      if (headers) init.headers = headers;
      const response = await fetch(url ?? "", init);
      const { status, ok } = response;
      if (okOnly && !ok) {
        // An unread body would keep the connection busy.
        await response.body?.cancel().catch(() => undefined);
        scope.postMessage({ n, answer: { status, ok, text: "" } });
      } else {
        scope.postMessage({ n, answer: { status, ok, text: await response.text() } });
      }
    } catch (failure) {
      const { name, message } = (failure ?? {}) as { name?: unknown; message?: unknown };
      scope.postMessage({ n, failure: { name: String(name ?? "Error"), message: String(message ?? failure) } });
    } finally {
      running.delete(n);
    }
  };
  scope.onmessage = ({ data }) => {
    if (data.abort) running.get(data.n)?.abort();
    else void request(data);
  };
}

/**
 * Answers from this length on are asked for in the worker (once one has
 * come), and parsed in a task after the one that brought them.
 */
export const LONG_TEXT = 1 << 19;

interface Waiting {
  resolve(answer: TextAnswer): void;
  reject(failure: unknown): void;
}

let worker: Worker | null | undefined;
let lastAsk = 0;
const waiting = new Map<number, Waiting>();

/** The failure as the page's own fetch would have given it. */
function failureOf({ name, message }: { name: string; message: string }): Error {
  if (name === "TypeError") return new TypeError(message);
  if (name === "AbortError") return new DOMException(message, "AbortError");
  const failure = new Error(message);
  failure.name = name;
  return failure;
}

function told({ data }: MessageEvent<Told>): void {
  const asker = waiting.get(data.n);
  waiting.delete(data.n);
  if (!asker) return;
  if (data.failure) asker.reject(failureOf(data.failure));
  else if (data.answer) {
    const answer = data.answer;
    // The message took one task; parsing a long text takes the next, and a
    // click waits for one of them, not for both.
    if (answer.text.length >= LONG_TEXT) setTimeout(() => asker.resolve(answer), 0);
    else asker.resolve(answer);
  }
}

/** The request worker, started on first use; null where the page can have none. */
function requestWorker(): Worker | null {
  if (worker !== undefined) return worker;
  worker = null;
  if (typeof Worker === "undefined" || typeof URL.createObjectURL !== "function") return worker;
  try {
    const source = new Blob([`(${answerRequests.toString()})();`], { type: "text/javascript" });
    const started = new Worker(URL.createObjectURL(source));
    started.onmessage = told;
    // A worker that failed takes its unanswered requests with it: they fail
    // rather than wait for ever, and later requests are made here.
    started.onerror = () => {
      worker = null;
      for (const asker of waiting.values()) asker.reject(new Error("the request worker stopped"));
      waiting.clear();
    };
    worker = started;
  } catch {
    worker = null;
  }
  return worker;
}

/** Requests `url` in the worker, giving its answer or failing as the page's own fetch would. */
function askWorker(
  target: Worker,
  url: string,
  headers: Record<string, string> | undefined,
  okOnly: boolean,
  signal: AbortSignal | undefined,
): Promise<TextAnswer> {
  return new Promise<TextAnswer>((resolve, reject) => {
    const abortError = () => new DOMException("Fetch is aborted", "AbortError");
    if (signal?.aborted) return reject(abortError());
    const n = ++lastAsk;
    const onAbort = () => {
      if (!waiting.delete(n)) return;
      target.postMessage({ n, abort: true } satisfies Ask);
      reject(abortError());
    };
    signal?.addEventListener("abort", onAbort, { once: true });
    const settled = () => signal?.removeEventListener("abort", onAbort);
    waiting.set(n, {
      resolve: (answer) => (settled(), resolve(answer)),
      reject: (failure) => (settled(), reject(failure)),
    });
    target.postMessage({ n, url, headers, okOnly } satisfies Ask);
  });
}

/**
 * A TextFetch that makes its requests in a worker while the answers come
 * long, and through `here` otherwise: a short answer costs the page's thread
 * less when asked for from there than its two messages to and from a worker.
 * The answers of one run are mostly alike, so the last one tells.
 */
export function workerTextFetch(here: TextFetch): TextFetch {
  let longAnswers = false;
  return async (url, headers, okOnly, signal) => {
    const target = longAnswers ? requestWorker() : null;
    const answer = target
      ? await askWorker(target, url, headers, okOnly, signal)
      : await here(url, headers, okOnly, signal);
    if (answer.ok) longAnswers = answer.text.length >= LONG_TEXT;
    return answer;
  };
}
