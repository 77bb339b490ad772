// A small W3C WebDriver client over fetch, enough to drive the program's one
// window through WebKitWebDriver.
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

export class WebDriverError extends Error {
  constructor(command, status, value) {
    super(`${command}: ${value?.error ?? status}: ${value?.message ?? ""}`.trim());
    this.error = value?.error;
  }
}

// No WebDriver command may hang a run: each has an upper bound.
async function call(base, method, path, body, timeoutMs = 180_000) {
  const response = await fetch(base + path, {
    method,
    signal: AbortSignal.timeout(timeoutMs),
    headers: body === undefined ? {} : { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  let payload;
  try {
    payload = JSON.parse(text);
  } catch {
    throw new WebDriverError(`${method} ${path}`, response.status, { message: text.slice(0, 500) });
  }
  if (!response.ok || (payload.value && payload.value.error)) {
    throw new WebDriverError(`${method} ${path}`, response.status, payload.value);
  }
  return payload.value;
}

export class Element {
  constructor(session, id) {
    this.session = session;
    this.id = id;
  }
  #path(rest) {
    return `/element/${this.id}${rest}`;
  }
  click() {
    return this.session.cmd("POST", this.#path("/click"), {});
  }
  clear() {
    return this.session.cmd("POST", this.#path("/clear"), {});
  }
  type(text) {
    return this.session.cmd("POST", this.#path("/value"), { text });
  }
  text() {
    return this.session.cmd("GET", this.#path("/text"));
  }
  property(name) {
    return this.session.cmd("GET", this.#path(`/property/${encodeURIComponent(name)}`));
  }
  attribute(name) {
    return this.session.cmd("GET", this.#path(`/attribute/${encodeURIComponent(name)}`));
  }
  displayed() {
    return this.session.cmd("GET", this.#path("/displayed"));
  }
  toJSON() {
    return { [ELEMENT]: this.id };
  }
}

export class Session {
  constructor(base, id, capabilities) {
    this.base = base;
    this.id = id;
    this.capabilities = capabilities;
  }

  static async create(base, capabilities) {
    const value = await call(base, "POST", "/session", { capabilities }, 60_000);
    return new Session(base, value.sessionId, value.capabilities);
  }

  cmd(method, path, body) {
    return call(this.base, method, `/session/${this.id}${path}`, body);
  }

  #wrap(value) {
    if (Array.isArray(value)) return value.map((v) => this.#wrap(v));
    if (value && typeof value === "object") {
      if (ELEMENT in value) return new Element(this, value[ELEMENT]);
      return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, this.#wrap(v)]));
    }
    return value;
  }

  // Runs a function body in the page; `arguments[i]` are the args.
  async execute(script, ...args) {
    return this.#wrap(await this.cmd("POST", "/execute/sync", { script, args }));
  }

  // Runs an async function in the page and gives what it resolves to; a
  // rejection comes back as { rejected: text } so tests can compare texts.
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.from(arguments).slice(0, -1)))
        .then((value) => done({ value }), (error) => done({ rejected: typeof error === "string" ? error : String(error && error.message !== undefined ? error.message : error), kind: typeof error }));`;
    const out = this.#wrap(await this.cmd("POST", "/execute/async", { script, args }));
    return out;
  }

  setTimeouts(timeouts) {
    return this.cmd("POST", "/timeouts", timeouts);
  }
  title() {
    return this.cmd("GET", "/title");
  }
  url() {
    return this.cmd("GET", "/url");
  }
  windowRect() {
    return this.cmd("GET", "/window/rect");
  }
  screenshot() {
    return this.cmd("GET", "/screenshot").then((b64) => Buffer.from(b64, "base64"));
  }
  // Presses keys one after another through the real keyboard input, to
  // whatever has the focus (U+E004 Tab, U+E007 Enter, U+E00C Escape).
  async pressKeys(...keys) {
    const actions = keys.flatMap((value) => [
      { type: "keyDown", value },
      { type: "keyUp", value },
    ]);
    await this.cmd("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
    await this.cmd("DELETE", "/actions");
  }
  async find(css) {
    return this.#wrap(await this.cmd("POST", "/element", { using: "css selector", value: css }));
  }
  async findAll(css) {
    return this.#wrap(await this.cmd("POST", "/elements", { using: "css selector", value: css }));
  }
  async findByXPath(xpath) {
    return this.#wrap(await this.cmd("POST", "/element", { using: "xpath", value: xpath }));
  }
  async findAllByXPath(xpath) {
    return this.#wrap(await this.cmd("POST", "/elements", { using: "xpath", value: xpath }));
  }
  async delete() {
    await call(this.base, "DELETE", `/session/${this.id}`, undefined, 30_000);
  }
}
