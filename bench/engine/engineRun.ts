// Runs the page's real store and fetch engine in Node over a range of IDs and
// reports when each 10,000th result was taken. The host's append command is
// stood in for by an ordered append stream per file, written once per turn of
// the event loop (the real host appends in its own process, so the page pays
// only for sending the line); everything else (row building, CSV lines, the
// table, the log, status and batching) is the page's own code. Usage:
//   node engineRun.mjs <base-url> <ids> <concurrency> <csv> [node-fetch|http-fetch]
// node-fetch is Node's own fetch; http-fetch is the thin one of httpFetch.ts.
import { createWriteStream, type WriteStream } from "node:fs";
import { performance } from "node:perf_hooks";
import { setInvoke } from "../../page/src/host/invoke";
import { createWorkbench } from "../../page/src/store/workbench";
import { makeHttpFetch } from "./httpFetch";

const [base, idText, concurrency, csvPath, fetchKind = "node-fetch"] = process.argv.slice(2);
const n = Number(idText);
const streams = new Map<string, { stream: WriteStream; pending: string[] }>();
const marks: number[] = [];
let appended = 0;
const t0 = performance.now();

setInvoke(async (name, args) => {
  if (name !== "append_text_file") throw `Command ${name} not found`;
  let file = streams.get(args.path);
  if (!file) {
    file = { stream: createWriteStream(args.path, { flags: "a" }), pending: [] };
    streams.set(args.path, file);
  }
  if (file.pending.length === 0) {
    const target = file;
    setImmediate(() => target.stream.write(target.pending.splice(0).join("")));
  }
  file.pending.push(args.content);
  if (++appended % 10_000 === 0) marks.push(performance.now() - t0);
  return null;
});

const store = createWorkbench(
  fetchKind === "http-fetch" ? { fetch: makeHttpFetch(Number(concurrency)) } : {},
);
store.getState().addWork();
const id = store.getState().activeWorkId!;
store.getState().updateWork(id, {
  name: "bench",
  url: `${base}/item/{id}`,
  variableMode: "Range",
  rangeStart: "1",
  rangeEnd: String(n),
  concurrency,
  selectedFields: ["data.id", "data.name", "data.tags"],
  csvPath,
});
await store.getState().startFetch();
const total = performance.now() - t0;
await new Promise((r) => setImmediate(r));
await Promise.all([...streams.values()].map(({ stream }) => new Promise((r) => stream.end(r))));
const state = store.getState();
console.log(
  JSON.stringify({
    marks,
    total,
    rows: state.tableRows.length,
    logs: state.works[0].logs.length,
    status: state.statusText,
  }),
);
