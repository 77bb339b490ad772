import { useVirtualizer } from "@tanstack/react-virtual";
import { useLayoutEffect, useRef, type UIEvent } from "react";
import { formatLog } from "../store/logEntry";
import { useWorkbench } from "../store/workbench";
import type { LogEntry } from "../work/workRecord";
import { DiskButton } from "./DiskButton";
import { toolButton } from "./sharedClasses";
import { useActiveWork } from "./useActiveWork";

const NO_LOGS: LogEntry[] = [];
const ENTRY_HEIGHT = 20;

// A loaded configuration file may carry any kind text; all but these two read as info.
function kindColour(type: string): string {
  if (type === "error") return "text-red-400";
  if (type === "success") return "text-green-500";
  return "text-zinc-400";
}

function copyLog(entries: readonly LogEntry[]): void {
  // The clipboard's answer is not waited for and not reported.
  navigator.clipboard?.writeText(formatLog(entries)).catch(() => undefined);
}

/**
 * The active tab's log. Only the entries in view are drawn, so a log of tens
 * of thousands of entries scrolls as lightly as a short one; any change of the
 * shown list brings its end back into view.
 */
export function LogView() {
  const logs = useActiveWork()?.logs ?? NO_LOGS;
  const saveLog = useWorkbench((s) => s.saveLog);
  const scrollRef = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: logs.length,
    getScrollElement: () => scrollRef.current,
    estimateSize: () => ENTRY_HEIGHT,
    overscan: 12,
    // An entry is never less than one line; a zero height means no layout.
    measureElement: (el) => el.getBoundingClientRect().height || ENTRY_HEIGHT,
  });

  // The view follows the end: each change of the list jumps there (never a
  // glide, which during a run would redraw every frame without arriving), and
  // so does a change of the entries' measured heights while the view is at the
  // end. Scrolling away from the end stops following until the list changes.
  const following = useRef(true);
  const total = virtualizer.getTotalSize();
  useLayoutEffect(() => {
    following.current = true;
  }, [logs]);
  useLayoutEffect(() => {
    const box = scrollRef.current;
    if (box && logs.length > 0 && following.current) box.scrollTo({ top: box.scrollHeight });
  }, [logs, total]);
  const onScroll = (event: UIEvent<HTMLDivElement>) => {
    const box = event.currentTarget;
    following.current = box.scrollHeight - box.scrollTop - box.clientHeight < 2;
  };

  return (
    <section className="flex h-full min-h-0 flex-col bg-zinc-900">
      <div className="sectionHead shrink-0">
        <span>Fetch Log</span>
        <div className="flex items-center gap-px">
          <DiskButton title="Save Log" onClick={() => void saveLog()} />
          <button className={`my-0.5 h-7 px-1! ${toolButton}`} title="Copy Log" onClick={() => copyLog(logs)}>
            COPY
          </button>
        </div>
      </div>
      <div className="min-h-0 flex-1 px-0.5 pb-0.5">
        <div
          ref={scrollRef}
          onScroll={onScroll}
          className={
            "thin-scroll h-full overflow-y-auto border border-zinc-600 " +
            "bg-black px-2 text-sm tracking-wider text-green-600"
          }
        >
          {logs.length === 0 ? (
            <p className="text-xs text-zinc-600">No logs yet.</p>
          ) : (
            <div className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
              {virtualizer.getVirtualItems().map((item) => {
                const entry = logs[item.index];
                return (
                  <div
                    key={item.key}
                    data-index={item.index}
                    ref={virtualizer.measureElement}
                    className={
                      "absolute left-0 w-full text-xs leading-5 break-all " +
                      `whitespace-pre-wrap ${kindColour(entry.type)}`
                    }
                    style={{ transform: `translateY(${item.start}px)` }}
                  >
                    [{entry.time}] {entry.message}
                  </div>
                );
              })}
            </div>
          )}
          <div aria-hidden="true" />
        </div>
      </div>
    </section>
  );
}
