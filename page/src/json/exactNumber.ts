// A number in a JSON text whose digits a double would not keep (large
// integers such as database keys, long decimals): kept as its source text and
// written as that text wherever the value is shown or saved.

export class ExactNumber {
  constructor(readonly text: string) {}

  toString(): string {
    return this.text;
  }
}

export function isExactNumber(value: unknown): value is ExactNumber {
  return value instanceof ExactNumber;
}

/** A JSON object as the sample tree and field paths see it: not a list, not an exact number. */
export function isJsonObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value) && !isExactNumber(value);
}

const JSON_NUMBER = /^-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?$/;

/** Whether the text is one number as JSON writes it. */
export const isJsonNumber = (text: string): boolean => JSON_NUMBER.test(text);
