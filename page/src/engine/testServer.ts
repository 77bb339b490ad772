import { createServer, type IncomingHttpHeaders, type Server } from "node:http";
import type { AddressInfo } from "node:net";

// A small JSON API on 127.0.0.1 for engine tests:
//   /item/<id>            200 {"data":{"id":<id>,"name":"n<id>","tags":["a","b"]}}
//   /status/<code>/<id>   that status with a JSON body
//   /text/<id>            200 with a body that is not JSON
//   /slow/<ms>/<id>       the item after <ms> milliseconds
//   /digits/<id>          200 with numbers a double cannot hold (BIG_NUMBERS_BODY)
//   /deep/<depth>/<id>    the item with tags nested <depth> lists deep
//   /held/<id>            the item once the test calls release(<id>)
//   /gate/<n>/<id>        the item once <n> gate/<n> requests are held at once
// It records each request and how many were under way at once.
// Tests order answers with held and gate requests instead of sleeps, which a
// busy machine stretches. A held answer still goes out after HOLD_LIMIT_MS so
// that a faulty run ends and fails instead of hanging.

const HOLD_LIMIT_MS = 10_000;
// A gate waits this much longer once full, so that a request beyond the
// expected number has time to arrive and show in maxInFlight.
const GATE_GRACE_MS = 20;

export const BIG_NUMBERS_BODY =
  '{"data":{"id":12345678901234567890,"seq":9007199254740993,"amount":0.12345678901234567890123,' +
  '"plain":1.5,"e":1e21,"wide":1000000000000000000000,"tags":[12345678901234567890,{"n":9007199254740993}]}}';

export interface SeenRequest {
  url: string;
  headers: IncomingHttpHeaders;
  at: number;
}

export interface TestServer {
  base: string;
  seen: SeenRequest[];
  maxInFlight: number;
  /** IDs of the held requests not yet answered, in arrival order. */
  held: string[];
  /** Resolves once at least n held requests wait for an answer. */
  whenHeld(n: number): Promise<void>;
  /** Answers the held request for this ID. */
  release(id: string): void;
  close(): Promise<void>;
}

export async function startTestServer(): Promise<TestServer> {
  let inFlight = 0;
  const state = { seen: [] as SeenRequest[], maxInFlight: 0 };
  const held = new Map<string, () => void>();
  const heldWaiters: { n: number; resolve: () => void }[] = [];
  const gates = new Map<number, (() => void)[]>();
  const timers = new Set<NodeJS.Timeout>();
  const later = (f: () => void, ms: number) => {
    const timer = setTimeout(() => {
      timers.delete(timer);
      f();
    }, ms);
    timers.add(timer);
    return timer;
  };
  const hold = (answer: () => void) => {
    let done = false;
    const once = () => {
      if (done) return;
      done = true;
      clearTimeout(limit);
      timers.delete(limit);
      answer();
    };
    const limit = later(once, HOLD_LIMIT_MS);
    return once;
  };
  const wakeHeldWaiters = () => {
    for (const w of heldWaiters.filter((w) => held.size >= w.n)) {
      heldWaiters.splice(heldWaiters.indexOf(w), 1);
      w.resolve();
    }
  };
  const server: Server = createServer((req, res) => {
    state.seen.push({ url: req.url ?? "", headers: req.headers, at: Date.now() });
    inFlight++;
    state.maxInFlight = Math.max(state.maxInFlight, inFlight);
    const parts = (req.url ?? "").split("?")[0].split("/").slice(1).map(decodeURIComponent);
    const json = (status: number, body: unknown) => {
      res.writeHead(status, { "content-type": "application/json" });
      res.end(JSON.stringify(body));
      inFlight--;
    };
    const item = (id: string) => ({ data: { id: Number(id), name: `n${id}`, tags: ["a", "b"] } });
    switch (parts[0]) {
      case "item":
        return json(200, item(parts[1]));
      case "status":
        return json(Number(parts[1]), { error: parts[1] });
      case "text":
        res.writeHead(200, { "content-type": "text/plain" });
        res.end("not json");
        inFlight--;
        return;
      case "digits":
        res.writeHead(200, { "content-type": "application/json" });
        res.end(BIG_NUMBERS_BODY);
        inFlight--;
        return;
      case "deep": {
        const depth = Number(parts[1]);
        res.writeHead(200, { "content-type": "application/json" });
        res.end(
          `{"data":{"id":${Number(parts[2])},"name":"n${parts[2]}","tags":[${"[".repeat(depth)}${"]".repeat(depth)}]}}`,
        );
        inFlight--;
        return;
      }
      case "slow":
        later(() => json(200, item(parts[2])), Number(parts[1]));
        return;
      case "held": {
        const id = parts[1];
        held.set(
          id,
          hold(() => {
            held.delete(id);
            json(200, item(id));
          }),
        );
        wakeHeldWaiters();
        return;
      }
      case "gate": {
        const n = Number(parts[1]);
        const waiting = gates.get(n) ?? [];
        gates.set(n, waiting);
        waiting.push(hold(() => json(200, item(parts[2]))));
        if (waiting.length === n) {
          later(() => {
            gates.delete(n);
            for (const answer of waiting) answer();
          }, GATE_GRACE_MS);
        }
        return;
      }
      default:
        return json(404, {});
    }
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return {
    base: `http://127.0.0.1:${port}`,
    get seen() {
      return state.seen;
    },
    get maxInFlight() {
      return state.maxInFlight;
    },
    get held() {
      return [...held.keys()];
    },
    whenHeld: (n) =>
      new Promise<void>((resolve) => {
        heldWaiters.push({ n, resolve });
        wakeHeldWaiters();
      }),
    release: (id) => {
      const answer = held.get(id);
      if (!answer) throw new Error(`no held request for ${id}`);
      answer();
    },
    close: () =>
      new Promise<void>((resolve) => {
        for (const timer of timers) clearTimeout(timer);
        timers.clear();
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

/** A port on 127.0.0.1 on which nothing listens. */
export async function closedPort(): Promise<number> {
  const server = createServer();
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  await new Promise<void>((resolve) => server.close(() => resolve()));
  return port;
}
