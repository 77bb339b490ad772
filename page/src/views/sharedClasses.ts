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

/**
 * A box whose content changes during a run (the log, the table, the status
 * line): its size never follows its content, so a change inside it lays out
 * and paints that box alone instead of the whole window.
 */
export const ownBox = "contain-strict";

/**
 * An icon drawn with a shadow filter: kept on a layer of its own, so the
 * filter is not painted again each time the window is laid out.
 */
export const ownLayer = "will-change-transform";
