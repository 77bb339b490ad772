// The JSON API the real window talks to in tests: bound to 127.0.0.1 on a
// random port, answering CORS preflights the way a public API that admits
// browser callers does, and remembering every request it saw.
import http from "node:http";
import https from "node:https";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// One record per ID: nested objects, an array and a number, so a sample has a
// tree worth ticking.
export function recordFor(id) {
  return {
    data: {
      id: String(id),
      name: `Item ${id}`,
      price: Number(id) * 1.5,
      tags: ["red", `t${id}`],
      owner: { login: `user${id}`, address: { city: "Ghent" } },
    },
  };
}

function corsHeaders(req) {
  return {
    "access-control-allow-origin": req.headers.origin ?? "*",
    "access-control-allow-methods": "GET, OPTIONS",
    "access-control-allow-headers": req.headers["access-control-request-headers"] ?? "authorization",
    "access-control-max-age": "0",
    vary: "origin",
  };
}

function handler(server) {
  return (req, res) => {
    const url = new URL(req.url, "http://x");
    server.requests.push({ method: req.method, path: url.pathname, query: url.search, headers: req.headers });
    if (req.method === "OPTIONS") {
      res.writeHead(204, corsHeaders(req));
      return res.end();
    }
    const send = (status, body, type = "application/json") => {
      res.writeHead(status, { ...corsHeaders(req), "content-type": type });
      res.end(typeof body === "string" ? body : JSON.stringify(body));
    };
    const custom = server.routes.get(url.pathname);
    if (custom) return custom(req, res, send, url);
    const m = url.pathname.match(/^\/items\/([^/]+)$/);
    if (!m) return send(404, { error: "no such route" });
    const id = decodeURIComponent(m[1]);
    if (server.failIds.has(id)) return send(500, { error: `failing ${id}` });
    const reply = () => send(200, recordFor(id));
    if (server.delayMs > 0) setTimeout(reply, server.delayMs);
    else reply();
  };
}

class ApiServer {
  constructor(kind) {
    this.kind = kind;
    this.requests = [];
    this.routes = new Map();
    this.failIds = new Set();
    this.delayMs = 0;
  }
  get origin() {
    return `${this.kind}://127.0.0.1:${this.port}`;
  }
  // The same server reached through another host name (a hosts entry).
  originVia(host) {
    return `${this.kind}://${host}:${this.port}`;
  }
  route(path, fn) {
    this.routes.set(path, fn);
  }
  close() {
    this.server.closeAllConnections?.();
    return new Promise((resolve) => this.server.close(resolve));
  }
}

async function listen(api, server) {
  api.server = server;
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  api.port = server.address().port;
  // A test file whose after hook fails before it closes the API (say, the
  // program's close failing on a warning) must still end.
  server.unref();
  return api;
}

export function startHttpApi() {
  const api = new ApiServer("http");
  return listen(api, http.createServer(handler(api)));
}

// A self-signed certificate made for this run only.
export function startHttpsApi() {
  const dir = mkdtempSync(join(tmpdir(), "quennivar-e2e-tls-"));
  try {
    execFileSync(
      "openssl",
      ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
       "-keyout", join(dir, "key.pem"), "-out", join(dir, "cert.pem"), "-days", "1",
       "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"],
      { stdio: "ignore" },
    );
    const options = { key: readFileSync(join(dir, "key.pem")), cert: readFileSync(join(dir, "cert.pem")) };
    const api = new ApiServer("https");
    return listen(api, https.createServer(options, handler(api)));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
