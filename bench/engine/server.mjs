// The benchmark's JSON API: GET /item/<id> answers
// {"data":{"id":<id>,"name":"item <id>","tags":["a","b"]}}. Listens on
// 127.0.0.1 at a free port and prints the port on its first output line.
import { createServer } from "node:http";

const server = createServer((req, res) => {
  const id = Number(req.url.slice(req.url.lastIndexOf("/") + 1));
  const body = JSON.stringify({ data: { id, name: `item ${id}`, tags: ["a", "b"] } });
  res.writeHead(200, { "content-type": "application/json", "content-length": Buffer.byteLength(body) });
  res.end(body);
});
server.keepAliveTimeout = 60_000;
server.listen(0, "127.0.0.1", () => console.log(server.address().port));
