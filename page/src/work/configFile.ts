import { isJsonObject } from "../json/exactNumber";
import { jsonText } from "../json/jsonText";
import { parseJson } from "../json/parseJson";
import { LogList } from "./logList";
import { newWork, RECORD_KEYS, type LogEntry, type WorkRecord } from "./workRecord";

// A configuration file is a work record on disk: one JSON object whose keys
// are record field names. Loading is strict about keys and types so that a
// foreign JSON file never turns into a half-broken tab.

export const allowedConfigKeys: ReadonlySet<string> = new Set(RECORD_KEYS);

const TEXT_KEYS = new Set([
  "name",
  "url",
  "queryString",
  "variableMode",
  "singleId",
  "rangeStart",
  "rangeEnd",
  "listvalues",
  "concurrency",
  "delay",
  "authKeyType",
  "authKey",
  "csvPath",
  "configPath",
]);
const FLAG_KEYS = new Set(["addAuthKey", "addQuery"]);

function isLogEntry(value: unknown): boolean {
  return (
    isJsonObject(value) &&
    typeof value.time === "string" &&
    typeof value.message === "string" &&
    typeof value.type === "string"
  );
}

function hasFieldType(key: string, value: unknown): boolean {
  if (TEXT_KEYS.has(key)) return typeof value === "string";
  if (FLAG_KEYS.has(key)) return typeof value === "boolean";
  if (key === "selectedFields") return Array.isArray(value) && value.every((f) => typeof f === "string");
  if (key === "logs") return Array.isArray(value) && value.every(isLogEntry);
  return true; // id and sampleData may hold any JSON value
}

export function isValidConfig(value: unknown): value is Partial<Record<keyof WorkRecord, unknown>> {
  if (!isJsonObject(value)) return false;
  return Object.keys(value).every((key) => allowedConfigKeys.has(key) && hasFieldType(key, value[key]));
}

/** The record for tab `id` made from a valid configuration value. */
export function mergeConfig(value: Record<string, unknown>, id: string): WorkRecord {
  const record = newWork(id) as unknown as Record<string, unknown>;
  for (const key of RECORD_KEYS) {
    if (Object.prototype.hasOwnProperty.call(value, key)) record[key] = value[key];
  }
  record.id = id;
  if (Array.isArray(record.logs)) record.logs = LogList.of(record.logs as LogEntry[]);
  return record as unknown as WorkRecord;
}

/**
 * Parses a configuration file's text. Empty or white-space-only text (line
 * feeds, no-break spaces and byte-order marks included) stands for `{}`; a
 * byte-order mark in front of JSON is not skipped, so the parse fails.
 * Throws the JSON reader's error.
 */
export function parseConfigText(text: string): unknown {
  if (text.trim() === "") return {};
  return parseJson(text);
}

const SAVED_FORM_LEFT_OUT = new Set(["selectedFields", "sampleData", "logs"]);

function configJson(record: WorkRecord, keep: (key: string) => boolean): string {
  const out: Record<string, unknown> = {};
  for (const key of RECORD_KEYS)
    if (keep(key)) out[key] = key === "logs" ? Array.from(record.logs) : (record[key] ?? null);
  return jsonText(out, 2);
}

/** What Save Config writes: 17 keys, without the fields, sample and log. */
export function savedConfigForm(record: WorkRecord): string {
  return configJson(record, (key) => !SAVED_FORM_LEFT_OUT.has(key));
}

/** What Create New Config writes: all 20 keys. */
export function fullConfigForm(record: WorkRecord): string {
  return configJson(record, () => true);
}
