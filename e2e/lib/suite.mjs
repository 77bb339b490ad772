// One program and one local JSON API shared by a test file's tests, started
// before the first and closed after the last.
//
//   routes(api)  adds the file's own routes before the program starts
//   skip         a reason to start nothing (the file's tests skip themselves)
import { before, after, afterEach } from "node:test";
import { startProgram } from "./program.mjs";
import { startHttpApi } from "./api-server.mjs";

export function programWithApi({ routes, skip } = {}) {
  const shared = { program: null, api: null };
  before(async () => {
    if (skip) return;
    shared.api = await startHttpApi();
    routes?.(shared.api);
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
