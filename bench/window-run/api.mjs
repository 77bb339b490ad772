// The benchmark's JSON API, in a process of its own so that the driver's
// polling never slows its answers: GET /items/<id> answers the record the
// real-window tests use, with the CORS headers a public API gives browser
// callers. Listens on 127.0.0.1 at a free port and prints the port.
//   API_DELAY_MS  each answer this late (0)
//   API_PAD_BYTES a string member of this size in each record (0)
import { createServer } from "node:http";
import { recordFor } from "../../e2e/lib/api-server.mjs";

const delayMs = Number(process.env.API_DELAY_MS ?? 0);
const padBytes = Number(process.env.API_PAD_BYTES ?? 0);
const pad = padBytes > 0 ? "x".repeat(padBytes) : undefined;

const server = createServer((req, res) => {
  const m = req.url.match(/^\/items\/([^/?]+)/);
  const headers = { "access-control-allow-origin": req.headers.origin ?? "*", vary: "origin" };
  if (!m) {
    res.writeHead(404, headers);
    return res.end();
  }
  const record = recordFor(decodeURIComponent(m[1]));
  if (pad) record.data.pad = pad;
  const body = JSON.stringify(record);
  const reply = () => {
    res.writeHead(200, { ...headers, "content-type": "application/json", "content-length": Buffer.byteLength(body) });
    res.end(body);
  };
  if (delayMs > 0) setTimeout(reply, delayMs);
  else reply();
});
server.keepAliveTimeout = 60_000;
server.listen(0, "127.0.0.1", () => console.log(server.address().port));
