import Papa from "papaparse";

// Loading a CSV file back: a header row, empty records skipped, every value
// kept as text, and any error refuses the whole file. Papa Parse splits the
// records; delimiter detection, header naming and field counts are done here
// so that their rules and messages stay exactly as users have come to rely on.

const CANDIDATES = [",", "\t", "|", ";", "\x1e", "\x1f"];
const DELIMITER_ERROR = "Unable to auto-detect delimiting character; defaulted to ','";

export type CsvParseResult = { ok: true; names: string[]; records: string[][] } | { ok: false; error: string };

/** One byte-order mark dropped; CR LF and lone CR become LF. */
export function prepareCsvText(text: string): string {
  const body = text.startsWith("\ufeff") ? text.slice(1) : text;
  return body.replace(/\r\n/g, "\n").replace(/\r/g, "\n");
}

function isEmptyRecord(record: string[]): boolean {
  return record.length === 1 && record[0] === "";
}

// Papa Parse lets any white space stand between a closing quote and the
// delimiter or line end (it tests with trimStart); only spaces may. Its
// parser is synchronous, so the narrower trimStart is in place for exactly
// the time of one parse.
function withSpacesOnlyTrimStart<T>(parse: () => T): T {
  const original = String.prototype.trimStart;
  String.prototype.trimStart = function (this: string) {
    return String(this).replace(/^ +/, "");
  };
  try {
    return parse();
  } finally {
    String.prototype.trimStart = original;
  }
}

// Spaces after the last closing quote are allowed as before a line end; the
// parser knows them only before one.
function endsInQuoteAndSpaces(text: string): boolean {
  let end = text.length;
  while (end > 0 && text[end - 1] === " ") end--;
  return end < text.length && text[end - 1] === '"';
}

function split(text: string, delimiter: string, preview = 0): { data: string[][]; errors: { message: string }[] } {
  // The parser itself, not Papa.parse: Papa.parse would drop a second
  // byte-order mark, which belongs to the first header name.
  const parser = new Papa.Parser({
    delimiter,
    newline: "\n",
    quoteChar: '"',
    escapeChar: '"',
    preview,
    // The scanning parser stops after `preview` records; the fast one would
    // split the whole text first.
    fastMode: preview > 0 ? false : undefined,
  });
  const input = endsInQuoteAndSpaces(text) ? `${text}\n` : text;
  return withSpacesOnlyTrimStart(() => parser.parse(input, 0, false));
}

/** The first delimiter whose first ten records split most evenly, or null. */
export function detectDelimiter(text: string): string | null {
  let best: string | null = null;
  let bestAverage = -Infinity;
  let bestVariation = Infinity;
  for (const candidate of CANDIDATES) {
    const counts = split(text, candidate, 10)
      .data.filter((r) => !isEmptyRecord(r))
      .map((r) => r.length);
    if (counts.length === 0) continue;
    const average = counts.reduce((a, b) => a + b, 0) / counts.length;
    let variation = 0;
    for (let i = 1; i < counts.length; i++) variation += Math.abs(counts[i] - counts[i - 1]);
    if (average > 1.99 && variation <= bestVariation && average > bestAverage) {
      best = candidate;
      bestAverage = average;
      bestVariation = variation;
    }
  }
  return best;
}

/** Header names with repeats renamed: x, x, x → x, x_1, x_2. */
export function uniqueHeaderNames(header: readonly string[]): string[] {
  const taken = new Set(header);
  const seen = new Map<string, number>();
  return header.map((name) => {
    const earlier = seen.get(name) ?? 0;
    seen.set(name, earlier + 1);
    if (earlier === 0) return name;
    let n = earlier;
    while (taken.has(`${name}_${n}`)) n++;
    const renamed = `${name}_${n}`;
    taken.add(renamed);
    return renamed;
  });
}

/** Parses prepared CSV text (see prepareCsvText); errors come in the order users see them. */
export function parseCsv(text: string): CsvParseResult {
  const delimiter = detectDelimiter(text);
  const { data, errors } = split(text, delimiter ?? ",");
  const records = data.filter((r) => !isEmptyRecord(r));
  // Quoting errors first (in text order), then the delimiter, then field counts.
  if (errors.length > 0) return { ok: false, error: errors[0].message };
  if (delimiter === null) return { ok: false, error: DELIMITER_ERROR };

  const names = uniqueHeaderNames(records[0] ?? []);
  for (let r = 1; r < records.length; r++) {
    const record = records[r];
    if (record.length !== names.length) {
      const kind = record.length > names.length ? "Too many" : "Too few";
      return {
        ok: false,
        error: `${kind} fields: expected ${names.length} fields but parsed ${record.length}`,
      };
    }
  }
  return { ok: true, names, records: records.slice(1) };
}
