// The cost of reading a response with the engine's JSON reader beside the
// built-in JSON.parse, measured in the same run on typical records of about
// 1 KB: one whose numbers a double holds, one with a 64-bit ID (a
// snowflake or database key) that it does not, first in the record, and
// one with the ID last, after texts that differ from record to record.
// Built for Node and for the web view by parse-cost.mjs.
import { parseJson } from "../../page/src/json/parseJson";

/** The ID first, or last with the name before it differing by `n`. */
function record(id: string, idLast = false, n = 0): string {
  const name = idLast ? `Ada Lovelace ${"I".repeat(n % 9)}` : "Ada Lovelace";
  return (
    `{"data":{${idLast ? "" : `"id":${id},`}"type":"account","name":"${name}","email":"ada@example.org",` +
    `"created_at":"2026-01-02T03:04:05.006Z","updated_at":"2026-03-04T05:06:07.008Z","active":true,` +
    `"balance":1234.56,"currency":"EUR","score":0.875,"visits":4711,"tags":["red","green","blue"],` +
    `"owner":{"login":"ada","id":42,"url":"https://api.example.org/users/ada","site_admin":false},` +
    `"address":{"street":"12 Example Street","city":"Ghent","zip":"9000","country":"BE",` +
    `"geo":{"lat":51.0543,"lng":3.7174}},"phones":[{"kind":"home","number":"+32 9 123 45 67"},` +
    `{"kind":"work","number":"+32 9 765 43 21"}],"notes":"Prefers e-mail. Account reviewed in March; ` +
    `no open items.","limits":{"daily":500,"monthly":10000,"overdraft":null},"flags":["verified","newsletter"],` +
    `"last_login":{"at":"2026-03-04T05:06:07.008Z","ip":"192.0.2.10","agent":"Mozilla/5.0"}},` +
    `"meta":{"request_id":"5f0c8b2e-3c1d-4a4e-9a53-0d6f7e8a9b10","version":3${idLast ? `,"id":${id}` : ""}}}`
  );
}

// Texts that differ (by their IDs), read in turn: an engine may keep the
// last answer of a regular expression for the same text.
function timeOf(
  read: (text: string) => unknown,
  texts: readonly string[],
  times: number,
): number {
  const t0 = performance.now();
  for (let i = 0; i < times; i++) read(texts[i % texts.length]);
  return performance.now() - t0;
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

export interface ParseCost {
  bytes: number;
  jsonParseUs: number;
  readerUs: number;
  /** Median over rounds of the reader's time over JSON.parse's in the same round. */
  ratio: number;
}

const KINDS = [
  ["plain", 48213n, false],
  ["64-bit id", 1234567890123456789n, false],
  ["64-bit id last", 1234567890123456789n, true],
] as const;

/** 256 records of a kind, their IDs counting up from its first. */
const textsOf = ([, first, idLast]: (typeof KINDS)[number]) =>
  Array.from({ length: 256 }, (_, i) =>
    record(String(first + BigInt(i)), idLast, i),
  );

/**
 * Per record kind; `times` reads per reader, kind and round, enough for a
 * timing to span a hundred ticks of the web view's millisecond clock. Every
 * reader reads every kind before any round is timed, and each round takes
 * the kinds and the two readers in turn, in an order that changes by round:
 * a figure then does not depend on which kind the engine's compiler or
 * collector met first.
 */
export function measureParseCost(
  times = 40_000,
  rounds = 25,
): Record<string, ParseCost> {
  const kinds = KINDS.map((kind) => ({
    name: kind[0],
    texts: textsOf(kind),
    floor: [] as number[],
    reader: [] as number[],
    ratios: [] as number[],
  }));
  // The page may meet a text thick with digits before any record (the
  // engine fits its patterns' searches to the first text they meet).
  parseJson(JSON.stringify(Array.from({ length: 200 }, (_, i) => i * 1.25)));
  for (let warm = 0; warm < 5; warm++) {
    for (const { texts } of kinds) {
      timeOf(JSON.parse, texts, times);
      timeOf(parseJson, texts, times);
    }
  }
  for (let r = 0; r < rounds; r++) {
    for (const kind of r % 2 === 0 ? kinds : [...kinds].reverse()) {
      const readerFirst = r % 4 >= 2;
      const b0 = readerFirst ? timeOf(parseJson, kind.texts, times) : 0;
      const a = timeOf(JSON.parse, kind.texts, times);
      const b = readerFirst ? b0 : timeOf(parseJson, kind.texts, times);
      kind.floor.push(a);
      kind.reader.push(b);
      kind.ratios.push(b / a);
    }
  }
  return Object.fromEntries(
    kinds.map((kind) => [
      kind.name,
      {
        bytes: kind.texts[0].length,
        jsonParseUs: (median(kind.floor) / times) * 1000,
        readerUs: (median(kind.reader) / times) * 1000,
        ratio: median(kind.ratios),
      },
    ]),
  );
}

/**
 * Reads one kind of record `times` times with the engine's reader (or
 * JSON.parse) and nothing else, for a sampling profiler to watch; returns
 * the milliseconds taken.
 */
export function readRecords(
  kindName: string,
  times: number,
  reader: "engine" | "JSON.parse" = "engine",
): number {
  const kind = KINDS.find(([name]) => name === kindName);
  if (!kind) throw new Error(`no record kind ${kindName}`);
  return timeOf(
    reader === "engine" ? parseJson : JSON.parse,
    textsOf(kind),
    times,
  );
}
