// The page's origin lets it do what the fetch engine needs: random UUIDs and
// cross-origin fetches of http and https APIs, with and without a bearer
// header, by IP address or by another host name, under the APIs' own CORS
// rules.
import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "../lib/program.mjs";
import { startHttpApi, startHttpsApi, recordFor } from "../lib/api-server.mjs";
import { addHost, hostsBlocked, ownHostName } from "../lib/hosts.mjs";

// Its own name, so that runs side by side do not remove each other's.
const HOST = ownHostName("quennivar-api");
// CI runs as root and tests every case; a user without sudo skips the named host.
const blocked = hostsBlocked();
let program, api, tlsApi, removeHost;

before(async () => {
  if (!blocked) removeHost = addHost(HOST);
  [api, tlsApi] = await Promise.all([startHttpApi(), startHttpsApi()]);
  api.route("/no-cors", (req, res) => {
    res.writeHead(200, { "content-type": "application/json" });
    res.end("{}");
  });
  program = await startProgram();
});

afterEach((t) => program.checkOutput(t.name));
after(async () => {
  try {
    await program?.close();
  } finally {
    await Promise.all([api?.close(), tlsApi?.close()]);
    removeHost?.();
  }
});

// fetch from the page; gives the parsed body or the failure text.
function pageFetch(url, headers = {}) {
  return program.session.evaluate(
    async (u, h) => {
      const response = await fetch(u, { headers: h });
      return { status: response.status, body: await response.json() };
    },
    url,
    headers,
  );
}

test("crypto.randomUUID works in the page", async () => {
  const { value, rejected } = await program.session.evaluate(() => [crypto.randomUUID(), crypto.randomUUID(), isSecureContext]);
  assert.equal(rejected, undefined);
  const [a, b, secure] = value;
  assert.match(a, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  assert.notEqual(a, b);
  assert.equal(secure, true);
});

test("fetch reaches http, https and a named host, with and without a bearer key", async (t) => {
  const cases = [
    { what: "http by address", server: () => api, base: () => api.origin },
    { what: "https, self-signed", server: () => tlsApi, base: () => tlsApi.origin },
    { what: `http through ${HOST}`, server: () => api, base: () => api.originVia(HOST), skip: blocked ?? false },
  ];
  for (const c of cases) {
    await t.test(c.what, { skip: c.skip ?? false }, async () => {
      const server = c.server();
      server.requests.length = 0;
      const plain = await pageFetch(`${c.base()}/items/7`);
      assert.deepEqual(plain, { value: { status: 200, body: recordFor(7) } });
      const get = server.requests.find((r) => r.method === "GET");
      assert.equal(get.headers.origin, "app://localhost");
      assert.equal(get.headers.authorization, undefined);
      assert.equal(server.requests.some((r) => r.method === "OPTIONS"), false, "a simple GET needs no preflight");
      if (c.base().includes(HOST)) assert.equal(get.headers.host, `${HOST}:${server.port}`);

      server.requests.length = 0;
      const keyed = await pageFetch(`${c.base()}/items/8`, { Authorization: "Bearer s3cret" });
      assert.deepEqual(keyed, { value: { status: 200, body: recordFor(8) } });
      const preflight = server.requests.find((r) => r.method === "OPTIONS");
      assert.ok(preflight, "the bearer header is preflighted");
      assert.match(preflight.headers["access-control-request-headers"], /authorization/i);
      const keyedGet = server.requests.find((r) => r.method === "GET");
      assert.equal(keyedGet.headers.authorization, "Bearer s3cret");
    });
  }
});

test("an API that does not admit the page's origin stays closed to it", async () => {
  const { rejected } = await pageFetch(`${api.origin}/no-cors`);
  assert.match(rejected ?? "", /Load failed|Failed to fetch|NetworkError/);
});
