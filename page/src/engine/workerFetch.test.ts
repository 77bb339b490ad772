// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { resolveObjectURL } from "node:buffer";
import { requestJson, textFetchOf, type TextFetch } from "./request";
import { LONG_TEXT, workerTextFetch } from "./workerFetch";
import { BIG_NUMBERS_BODY, closedPort, startTestServer, type TestServer } from "./testServer";

// The worker's program as the page runs it, from the source text it is
// started with, on a stand-in for the web view's worker: messages are copied
// as between threads, and its fetch is the real one against a loopback API.

type Listener = ((event: { data: unknown }) => void) | null;

class StandInWorker {
  static started: StandInWorker[] = [];
  onmessage: Listener = null;
  onerror: (() => void) | null = null;
  private readonly inside: { onmessage: Listener; postMessage(message: unknown): void };
  private readonly running: Promise<void>;

  constructor(url: string) {
    StandInWorker.started.push(this);
    this.inside = {
      onmessage: null,
      postMessage: (message) => setTimeout(() => this.onmessage?.({ data: structuredClone(message) }), 0),
    };
    this.running = resolveObjectURL(url)!
      .text()
      .then((source) => new Function("self", "fetch", source)(this.inside, globalThis.fetch));
  }

  postMessage(message: unknown): void {
    void this.running.then(() => this.inside.onmessage?.({ data: structuredClone(message) }));
  }
}

let server: TestServer;
let here: TextFetch;
beforeAll(async () => {
  server = await startTestServer();
  vi.stubGlobal("Worker", StandInWorker);
});
afterAll(() => {
  vi.unstubAllGlobals();
  return server.close();
});

const LONG = "x".repeat(LONG_TEXT);

// A TextFetch whose last answer came long through the page's own thread, so
// that its next requests are made in the worker.
const viaWorker = async () => {
  const ownThread = textFetchOf((url, init) => globalThis.fetch(url, init));
  const elsewhere = vi.fn<TextFetch>(async (url, ...rest) =>
    url === "long" ? { status: 200, ok: true, text: LONG } : ownThread(url, ...rest),
  );
  here = elsewhere;
  const fetchText = workerTextFetch(elsewhere);
  await fetchText("long", undefined, true);
  elsewhere.mockClear();
  return { fetchText, elsewhere };
};

describe("requests made in a worker", () => {
  it("gives the body's text as sent, digits a double cannot hold kept, and parses it", async () => {
    const first = await viaWorker();
    const answer = await first.fetchText(`${server.base}/digits/1`, undefined, true);
    expect(answer).toEqual({ status: 200, ok: true, text: BIG_NUMBERS_BODY });
    const second = await viaWorker();
    const data = (await requestJson(second.fetchText, `${server.base}/digits/2`, undefined, true)) as {
      data: { id: unknown };
    };
    expect(String(data.data.id)).toBe("12345678901234567890");
    expect([first.elsewhere, second.elsewhere].map((here) => here.mock.calls.length)).toEqual([0, 0]);
    expect(StandInWorker.started).toHaveLength(1);
  });

  it("makes requests on the page's thread until an answer comes long, and again after a short one", async () => {
    const ownThread = vi.fn<TextFetch>(textFetchOf((url, init) => globalThis.fetch(url, init)));
    const fetchText = workerTextFetch(async (url, ...rest) =>
      url === "long" ? { status: 200, ok: true, text: LONG } : ownThread(url, ...rest),
    );
    const started = StandInWorker.started.length;
    await fetchText(`${server.base}/item/1`, undefined, true);
    expect(ownThread).toHaveBeenCalledTimes(1);
    await fetchText("long", undefined, true);
    await fetchText(`${server.base}/item/2`, undefined, true);
    expect(ownThread).toHaveBeenCalledTimes(1);
    await fetchText(`${server.base}/item/3`, undefined, true);
    expect(ownThread).toHaveBeenCalledTimes(2);
    expect(StandInWorker.started.length - started).toBeLessThanOrEqual(1);
  });

  it("sends the headers it is given", async () => {
    const { fetchText } = await viaWorker();
    const from = server.seen.length;
    await fetchText(`${server.base}/item/h`, { Authorization: "Bearer k" }, true);
    expect(server.seen.slice(from).map((r) => r.headers.authorization)).toEqual(["Bearer k"]);
  });

  it.each([
    ["a status outside 200–299 fails with it", `/status/500/x`, true, "Error: HTTP 500"],
    ["a refused connection fails as the page's own fetch does", null, true, "TypeError: fetch failed"],
  ])("%s", async (_name, path, requireOk, failure) => {
    const { fetchText } = await viaWorker();
    const url = path === null ? `http://127.0.0.1:${await closedPort()}/x` : `${server.base}${path}`;
    await expect(requestJson(fetchText, url, undefined, requireOk).catch(String)).resolves.toBe(failure);
  });

  it("reads the body of any status when asked to", async () => {
    const { fetchText } = await viaWorker();
    const answer = await fetchText(`${server.base}/status/404/y`, undefined, false);
    expect(answer).toMatchObject({ status: 404, ok: false });
    expect(answer.text).not.toBe("");
  });

  it("stops a request when its signal aborts, failing it as an abort", async () => {
    const { fetchText } = await viaWorker();
    const abandon = new AbortController();
    const asked = fetchText(`${server.base}/slow/5000/z`, undefined, true, abandon.signal);
    abandon.abort();
    await expect(asked).rejects.toMatchObject({ name: "AbortError" });
    const already = fetchText(`${server.base}/item/w`, undefined, true, abandon.signal);
    await expect(already).rejects.toMatchObject({ name: "AbortError" });
  });

  it("fails the requests a stopped worker had and makes later ones on the page's thread", async () => {
    const { fetchText } = await viaWorker();
    const asked = fetchText(`${server.base}/slow/3000/s`, undefined, true);
    StandInWorker.started[0].onerror?.();
    await expect(asked).rejects.toThrow("the request worker stopped");
    await expect(fetchText(`${server.base}/item/t`, undefined, true)).resolves.toMatchObject({ status: 200 });
    expect(here).toHaveBeenCalledTimes(1);
  });
});
