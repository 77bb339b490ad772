import { useEffect } from "react";

/**
 * Lets a vertical wheel turn scroll the nearest sideways strip (`h-scroll`).
 * Inside a table only the head turns the wheel sideways; over the body the
 * rows keep scrolling vertically.
 */
export function steerWheel(event: WheelEvent): void {
  const target = event.target instanceof Element ? event.target : null;
  const strip = target?.closest<HTMLElement>(".h-scroll");
  if (!target || !strip) return;
  if (strip.scrollWidth <= strip.clientWidth) return;
  if (Math.abs(event.deltaY) < Math.abs(event.deltaX)) return;
  if (target.closest("table") && !target.closest("thead")) return;
  event.preventDefault();
  strip.scrollLeft += event.deltaY;
}

/** Installs the one document-wide listener for every strip, present and future. */
export function useWheelHook(): void {
  useEffect(() => {
    document.addEventListener("wheel", steerWheel, { passive: false });
    return () => document.removeEventListener("wheel", steerWheel);
  }, []);
}
