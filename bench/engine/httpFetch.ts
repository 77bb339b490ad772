// A thin stand-in for the web view's fetch on node:http with kept-alive
// connections: enough of a Response for the engine (status, ok, json(), body).
// It lets the benchmark see the engine's own cost apart from the cost of
// Node's fetch implementation.
import { Agent, request } from "node:http";

export function makeHttpFetch(maxSockets: number) {
  const agent = new Agent({ keepAlive: true, maxSockets });
  return (url: string, init: RequestInit): Promise<Response> =>
    new Promise((resolve, reject) => {
      const req = request(url, { method: "GET", agent, headers: init.headers as Record<string, string> }, (res) => {
        const chunks: Buffer[] = [];
        res.on("data", (c: Buffer) => chunks.push(c));
        res.on("error", reject);
        res.on("end", () => {
          const text = Buffer.concat(chunks).toString("utf8");
          const status = res.statusCode ?? 0;
          resolve({
            status,
            ok: status >= 200 && status < 300,
            json: async () => JSON.parse(text),
            text: async () => text,
            body: { cancel: async () => undefined },
          } as unknown as Response);
        });
      });
      req.on("error", reject);
      req.end();
    });
}
