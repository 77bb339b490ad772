// How a sample response reads as a tree: objects are nodes, everything else
// (arrays included) is a leaf named by its dot path.

import { isJsonObject } from "../json/exactNumber";

export type JsonObject = Record<string, unknown>;

export const isNode: (value: unknown) => value is JsonObject = isJsonObject;

/** A record has a sample unless its sampleData is null or another false value. */
export function hasSample(sample: unknown): boolean {
  return Boolean(sample);
}

export function childPath(parent: string, key: string): string {
  return parent === "" ? key : `${parent}.${key}`;
}

/** The text after the last "." of a path. */
export function labelOf(path: string): string {
  return path.slice(path.lastIndexOf(".") + 1);
}

/** Every leaf's path, depth first, each object's keys in their own order. */
export function leafPaths(sample: unknown): string[] {
  if (!hasSample(sample) || !isNode(sample)) return [];
  const paths: string[] = [];
  const walk = (node: JsonObject, prefix: string) => {
    for (const [key, value] of Object.entries(node)) {
      const path = childPath(prefix, key);
      if (isNode(value)) walk(value, path);
      else paths.push(path);
    }
  };
  walk(sample, "");
  return paths;
}

/** A leaf value as the tree shows it; arrays read like the script's own list text. */
export function leafText(value: unknown): string {
  if (value === null) return "null";
  if (Array.isArray(value)) return value.join(",");
  return String(value);
}
