// Shared class lists for the page look. The page's own `button` rules sit
// outside the framework's layers, so a button's own background, border,
// shadow or padding needs the important form of a utility to win over them.

/** Tool button: the default button with a light zinc face. */
export const toolButton = "bg-zinc-300! hover:bg-zinc-400! active:bg-zinc-500! text-zinc-700 font-black";

/** One-line text input. */
export const inputLook = "rounded-[0.25rem] border border-zinc-600 bg-zinc-800 p-1 text-sm text-zinc-100";

/** A button without any face of its own (tree toggles, small "×" buttons). */
export const bareButton = "bg-transparent! border-0! shadow-none!";

/** Small muted label in front of an input. */
export const fieldLabel = "text-xs text-zinc-400 whitespace-nowrap";
