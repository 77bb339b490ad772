// Pixels of the real window: WebDriver screenshots decoded to RGBA, regions
// of them by an element's place, contrast as the usual non-text measure, and
// a folder that keeps every screenshot a test takes.
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

const repo = resolve(import.meta.dirname, "../..");

export function artifactsDir() {
  const dir = process.env.E2E_ARTIFACTS || join(repo, "build/e2e-artifacts");
  mkdirSync(dir, { recursive: true });
  return dir;
}

export function keep(name, png) {
  writeFileSync(join(artifactsDir(), `${name.replace(/[^\w.-]+/g, "_")}.png`), png);
}

export class Picture {
  constructor(width, height, data) {
    Object.assign(this, { width, height, data });
  }
  static fromPng(png) {
    const size = execFileSync("identify", ["-format", "%w %h", "png:-"], { input: png }).toString().split(" ");
    const data = execFileSync("convert", ["png:-", "-depth", "8", "rgba:-"], { input: png, maxBuffer: 256 << 20 });
    return new Picture(Number(size[0]), Number(size[1]), data);
  }
  at(x, y) {
    const i = (y * this.width + x) * 4;
    return [this.data[i], this.data[i + 1], this.data[i + 2]];
  }
  // The pixels of a rectangle given in CSS pixels (scale: device pixels per CSS pixel).
  region({ x, y, width, height }, scale = 1) {
    const x0 = Math.max(0, Math.floor(x * scale));
    const y0 = Math.max(0, Math.floor(y * scale));
    const x1 = Math.min(this.width, Math.ceil((x + width) * scale));
    const y1 = Math.min(this.height, Math.ceil((y + height) * scale));
    const out = [];
    for (let py = y0; py < y1; py++) for (let px = x0; px < x1; px++) out.push({ x: px, y: py, rgb: this.at(px, py) });
    return out;
  }
}

// Takes the window's picture, keeps it under `name` and decodes it.
export async function snapshot(session, name) {
  const png = await session.screenshot();
  keep(name, png);
  return Picture.fromPng(png);
}

function luminance([r, g, b]) {
  const lin = (c) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

export function contrast(a, b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (hi + 0.05) / (lo + 0.05);
}
