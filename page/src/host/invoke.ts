// The page's one way to the host: the shell's bridge, replaceable for tests.

export type Invoke = (name: string, args: Record<string, string>) => Promise<unknown>;

declare global {
  interface Window {
    __SHELL__?: { invoke(name: string, args?: unknown): Promise<unknown> };
  }
}

let override: Invoke | null = null;

/** Routes every host command through `fn` (a fake host); null restores the bridge. */
export function setInvoke(fn: Invoke | null): void {
  override = fn;
}

/** The error text a failed host call carries, whatever form the rejection took. */
export function errorText(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

// The host's error text for a file that does not exist.
const NOT_FOUND = "(os error 2)";

/** Whether a failed host call says the file does not exist. */
export function isNotFound(error: unknown): boolean {
  return errorText(error).endsWith(NOT_FOUND);
}

function bridge(name: string, args: Record<string, string>): Promise<unknown> {
  const shell = typeof window === "undefined" ? undefined : window.__SHELL__;
  if (!shell) return Promise.reject("the host bridge is not available");
  return shell.invoke(name, args);
}

/** Calls a host command through `fn`; rejects with the host's error text as a string. */
export function invokeWith(fn: Invoke, name: string, args: Record<string, string> = {}): Promise<unknown> {
  let call: Promise<unknown>;
  try {
    call = fn(name, args);
  } catch (error) {
    return Promise.reject(errorText(error));
  }
  return call.catch((error: unknown) => Promise.reject(errorText(error)));
}

/** Calls a host command through the bridge, or the fake host a test set. */
export function invoke(name: string, args: Record<string, string> = {}): Promise<unknown> {
  return invokeWith(override ?? bridge, name, args);
}
