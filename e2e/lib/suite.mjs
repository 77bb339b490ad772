// One program and one local JSON API shared by a test file's tests, started
// before the first and closed after the last.
import { before, after, afterEach } from "node:test";
import { startProgram } from "./program.mjs";
import { startHttpApi } from "./api-server.mjs";

export function programWithApi() {
  const shared = { program: null, api: null };
  before(async () => {
    shared.api = await startHttpApi();
    shared.program = await startProgram();
  });
  // A warning of the program fails the test that caused it.
  afterEach((t) => shared.program?.checkOutput(t.name));
  after(async () => {
    try {
      await shared.program?.close();
    } finally {
      await shared.api?.close();
    }
  });
  return shared;
}
