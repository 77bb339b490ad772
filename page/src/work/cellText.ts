import { isExactNumber } from "../json/exactNumber";
import { jsonText } from "../json/jsonText";

/**
 * The text of a value as the table and the CSV file show it: nothing for
 * null or a missing value, compact JSON for objects and lists.
 */
export function cellText(value: unknown): string {
  if (value === null || value === undefined) return "";
  if (typeof value === "string") return value;
  if (isExactNumber(value)) return value.text;
  if (typeof value === "object") return jsonText(value);
  return String(value);
}

/**
 * cellText for the table, which must show whatever it is given: a value whose
 * text cannot be made (nested deeper than the text writer reaches) is named
 * instead. The CSV file never takes this stand-in.
 */
export function tableCellText(value: unknown): string {
  try {
    return cellText(value);
  } catch {
    return "(a value nested too deeply to show)";
  }
}
