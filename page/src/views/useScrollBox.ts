import { useLayoutEffect, useState, type RefObject } from "react";

/** Where a scrolling box stands: its scroll offset and the size it shows. */
export interface ScrollBox {
  top: number;
  height: number;
  width: number;
}

// Until the box has been laid out, a list draws as if it filled the window.
const unlaidHeight = () => (typeof window === "undefined" ? 800 : window.innerHeight);

/**
 * The scroll offset and shown size of `ref`'s element, kept current as it
 * scrolls and resizes. A scroll that `accept` declines changes nothing, so a
 * list that follows its end is not drawn again for its own jumps.
 */
export function useScrollBox(
  ref: RefObject<HTMLElement | null>,
  accept: (box: HTMLElement) => boolean = () => true,
): ScrollBox {
  const [box, setBox] = useState<ScrollBox>(() => ({ top: 0, height: unlaidHeight(), width: 0 }));
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const read = () => {
      const top = el.scrollTop;
      // A hidden box (no layout) shows nothing: its list draws only the few rows beyond its edge.
      const height = el.clientHeight;
      const width = el.clientWidth;
      setBox((prev) =>
        prev.top === top && prev.height === height && prev.width === width ? prev : { top, height, width },
      );
    };
    const onScroll = () => {
      if (accept(el)) read();
    };
    read();
    el.addEventListener("scroll", onScroll, { passive: true });
    const observer = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(read);
    observer?.observe(el);
    return () => {
      el.removeEventListener("scroll", onScroll);
      observer?.disconnect();
    };
    // `accept` is read as the box scrolls; a new function each draw must not subscribe again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [ref]);
  return box;
}
