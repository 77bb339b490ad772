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

function bridge(name: string, args: Record<string, string>): Promise<unknown> {
  const shell = typeof window === "undefined" ? undefined : window.__SHELL__;
  if (!shell) return Promise.reject("the host bridge is not available");
  return shell.invoke(name, args);
}

/** Calls a host command; rejects with the host's error text as a string. */
export function invoke(name: string, args: Record<string, string> = {}): Promise<unknown> {
  let call: Promise<unknown>;
  try {
    call = (override ?? bridge)(name, args);
  } catch (error) {
    return Promise.reject(errorText(error));
  }
  return call.catch((error: unknown) => Promise.reject(errorText(error)));
}
