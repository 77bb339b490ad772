import { createServer, type IncomingHttpHeaders, type Server } from "node:http";
import type { AddressInfo } from "node:net";

// A small JSON API on 127.0.0.1 for engine tests:
//   /item/<id>            200 {"data":{"id":<id>,"name":"n<id>","tags":["a","b"]}}
//   /status/<code>/<id>   that status with a JSON body
//   /text/<id>            200 with a body that is not JSON
//   /slow/<ms>/<id>       the item after <ms> milliseconds
//   /digits/<id>          200 with numbers a double cannot hold (BIG_NUMBERS_BODY)
//   /deep/<depth>/<id>    the item with tags nested <depth> lists deep
// It records each request and how many were under way at once.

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
  close(): Promise<void>;
}

export async function startTestServer(): Promise<TestServer> {
  let inFlight = 0;
  const state = { seen: [] as SeenRequest[], maxInFlight: 0 };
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
        res.end(`{"data":{"id":${Number(parts[2])},"name":"n${parts[2]}","tags":[${"[".repeat(depth)}${"]".repeat(depth)}]}}`);
        inFlight--;
        return;
      }
      case "slow":
        setTimeout(() => json(200, item(parts[2])), Number(parts[1]));
        return;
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
    close: () =>
      new Promise<void>((resolve) => {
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
