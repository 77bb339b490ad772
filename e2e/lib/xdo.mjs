// X11 helpers over xdotool, xwininfo and xprop, for what WebDriver cannot
// reach: the window's frame, its icon and the native GTK file dialogs.
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { waitFor } from "./wait.mjs";

const run = promisify(execFile);

async function xdotool(...args) {
  const { stdout } = await run("xdotool", args, { timeout: 10_000 });
  return stdout;
}

// xdotool exits 1 when a search finds nothing.
export async function visibleWindowsOf(pid) {
  try {
    const out = await xdotool("search", "--onlyvisible", "--pid", String(pid));
    return out.split("\n").filter(Boolean);
  } catch (error) {
    if (error.code === 1) return [];
    throw error;
  }
}

export async function windowName(id) {
  try {
    return (await xdotool("getwindowname", id)).replace(/\n$/, "");
  } catch {
    return null;
  }
}

export async function geometry(id) {
  const { stdout } = await run("xwininfo", ["-id", id], { timeout: 10_000 });
  const num = (label) => Number(stdout.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  return { x: num("Absolute upper-left X"), y: num("Absolute upper-left Y"), width: num("Width"), height: num("Height") };
}

export async function screenSize() {
  const { stdout } = await run("xdpyinfo", [], { timeout: 10_000 }).catch(() => ({ stdout: "" }));
  const m = stdout.match(/dimensions:\s+(\d+)x(\d+) pixels/);
  return m ? { width: Number(m[1]), height: Number(m[2]) } : null;
}

// _NET_WM_ICON as [width, height, ...pixels] of every size the window offers.
export async function iconSizes(id) {
  const { stdout } = await run("xprop", ["-id", id, "-notype", "32c", "_NET_WM_ICON"], {
    timeout: 10_000,
    maxBuffer: 64 << 20,
  });
  const m = stdout.match(/_NET_WM_ICON\s*=\s*(.*)/s);
  if (!m) return [];
  const values = m[1].split(",").map((s) => Number(s.trim()));
  const sizes = [];
  for (let i = 0; i + 1 < values.length; ) {
    const [w, h] = [values[i], values[i + 1]];
    if (!(w > 0 && h > 0)) break;
    sizes.push({ width: w, height: h, pixels: values.slice(i + 2, i + 2 + w * h) });
    i += 2 + w * h;
  }
  return sizes;
}

// A window of `pid` other than the ones listed: a dialog the program opened.
export function waitForNewWindow(pid, known, what = "a dialog", timeout = 10_000) {
  return waitFor(what, async () => (await visibleWindowsOf(pid)).find((w) => !known.includes(w)), {
    timeout,
    interval: 100,
  });
}

export async function waitGone(id, timeout = 10_000) {
  await waitFor(`window ${id} to close`, async () => !(await isMapped(id)), { timeout, interval: 100 });
}

// Gives `id` the keyboard and waits until the server says it has it: keys
// sent before go wherever the focus was.
export async function focus(id) {
  await xdotool("windowfocus", "--sync", id);
  await waitFor(`window ${id} to have the focus`, async () => (await xdotool("getwindowfocus")).trim() === id, {
    timeout: 5_000,
    interval: 50,
  });
}

export function key(...keys) {
  return xdotool("key", "--clearmodifiers", ...keys);
}

export function type(text) {
  return xdotool("type", "--clearmodifiers", "--delay", "5", text);
}

export function move(id, x, y) {
  return xdotool("windowmove", "--sync", id, String(x), String(y));
}

function isMapped(id) {
  return run("xwininfo", ["-id", id], { timeout: 5_000 }).then(
    ({ stdout }) => !/Map State: IsUnMapped/.test(stdout),
    () => false,
  );
}

// Return answers the dialog, which then unmaps. An open dialog may take the
// first Return only to look up the typed path and stay open with the path in
// its box (seen with the path in another folder than the shown one): press
// again, but only while the dialog is still mapped and holds the focus, so a
// Return never reaches a dialog that has gone or the window below it.
async function confirm(id) {
  for (let attempt = 0; attempt < 4; attempt++) {
    if (!(await isMapped(id))) return;
    try {
      await focus(id);
    } catch (error) {
      if (!(await isMapped(id))) return; // it went meanwhile
      throw error;
    }
    await key("Return");
    try {
      return await waitGone(id, 5_000);
    } catch {
      // still shown: the Return was taken for the lookup
    }
  }
  throw new Error(`dialog ${id} did not take the answer`);
}

// The save dialog's name box has the focus and holds the suggested name:
// replace it with a full path.
export async function answerSaveDialog(id, path) {
  await focus(id);
  await key("ctrl+a");
  await type(path);
  await confirm(id);
}

// An open dialog takes a typed path in its location box (Ctrl+L); the
// program opens it on a folder, so the box is shown and takes the keys at once.
export async function answerOpenDialog(id, path) {
  await focus(id);
  await key("ctrl+l");
  await type(path);
  await confirm(id);
}

export async function cancelDialog(id) {
  await focus(id);
  await key("Escape");
}
