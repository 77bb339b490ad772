import { useEffect, useRef, type RefObject } from "react";

/**
 * A focused button that becomes disabled drops the focus to the page body,
 * where a keyboard user has lost their place. This hands it on instead: to
 * `next` at once when one is given, else back to the button once it is
 * enabled again. A focus the user has moved elsewhere meanwhile is left alone.
 */
export function useFocusAfterDisable(disabled: boolean, next?: RefObject<HTMLElement | null>) {
  const own = useRef<HTMLButtonElement>(null);
  const lost = useRef(false);

  useEffect(() => {
    const button = own.current;
    if (!button) return;
    const onBlur = (e: FocusEvent) => {
      lost.current = e.relatedTarget === null && button.disabled;
    };
    button.addEventListener("blur", onBlur);
    return () => button.removeEventListener("blur", onBlur);
  }, []);

  useEffect(() => {
    const button = own.current;
    if (!button) return;
    const active = document.activeElement;
    const adrift = active === null || active === document.body;
    const had = active === button || (lost.current && adrift);
    if (disabled && next && had) {
      lost.current = false;
      next.current?.focus();
    } else if (!disabled) {
      if (lost.current && adrift) button.focus();
      lost.current = false;
    }
  }, [disabled, next]);

  return own;
}
