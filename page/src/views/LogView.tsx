import { useLayoutEffect, useRef, useState, type UIEvent } from "react";
import { formatLog } from "../store/logEntry";
import { useWorkbench } from "../store/workbench";
import { LogList } from "../work/logList";
import type { LogEntry } from "../work/workRecord";
import { DiskButton } from "./DiskButton";
import { ownBox, toolButton } from "./sharedClasses";
import { useActiveWork } from "./useActiveWork";
import { atEnd, CHAR_WIDTH, PlacedEntries } from "./placedEntries";
import { useScrollBox } from "./useScrollBox";

const NO_LOGS = LogList.EMPTY;

// A loaded configuration file may carry any kind text; all but these two read as info.
function kindColour(type: string): string {
  if (type === "error") return "text-red-400";
  if (type === "success") return "text-green-500";
  return "text-zinc-400";
}

function copyLog(entries: LogList): void {
  // The clipboard's answer is not waited for and not reported.
  navigator.clipboard?.writeText(formatLog(entries)).catch(() => undefined);
}

/** The text an entry shows, as drawn: its time, then its message. */
const shownText = (entry: LogEntry) => `[${entry.time}] ${entry.message}`;

/**
 * The active tab's log. Only the entries in view are drawn, so a log of a
 * million entries costs a draw no more than a short one. An entry is taken
 * for one line until drawn, or for as many as its length needs at the box's
 * width; drawn entries are measured and keep their real height. While the
 * view is at the end, it shows the last entries and jumps to the end on each
 * change of the list (never a glide, which during a run would redraw every
 * frame without arriving). Scrolling away from the end stops following until
 * the list changes.
 */
export function LogView() {
  const logs = useActiveWork()?.logs ?? NO_LOGS;
  const saveLog = useWorkbench((s) => s.saveLog);
  const scrollRef = useRef<HTMLDivElement>(null);
  const [following, setFollowing] = useState(true);
  const [placed] = useState(() => new PlacedEntries());
  // At the end, the view's own jumps need no new draw; elsewhere every scroll picks the entries shown.
  const box = useScrollBox(scrollRef, (el) => !atEnd(el));
  const [followedLogs, setFollowedLogs] = useState(logs);
  if (followedLogs !== logs) {
    setFollowedLogs(logs);
    setFollowing(true);
  }

  // The box's padding takes 16 pixels; an unknown width guesses one line an entry.
  placed.sync(logs, box.width > 0 ? Math.max(1, Math.floor((box.width - 16) / CHAR_WIDTH)) : Infinity);
  const win = following ? placed.endWindow(box.height) : placed.window(box.top, box.height);

  // Drawn entries keep their measured height. One that was placed above the
  // entry at the top of the view moves what is shown, so the scroll offset
  // moves with it and the view stays where it was.
  useLayoutEffect(() => {
    const el = scrollRef.current;
    if (!el) return;
    const shift = placed.measure(el, win.anchor);
    if (following) el.scrollTop = el.scrollHeight;
    else if (shift !== 0) el.scrollTop += shift;
  });
  const onScroll = (event: UIEvent<HTMLDivElement>) => {
    const end = atEnd(event.currentTarget);
    if (end !== following) setFollowing(end);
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
            `bg-black px-2 text-sm tracking-wider text-green-600 ${ownBox}`
          }
        >
          {logs.length === 0 ? (
            <p className="text-xs text-zinc-600">No logs yet.</p>
          ) : (
            <>
              <div style={{ height: win.padTop }} />
              {logs.slice(win.first, win.end).map((entry, k) => (
                <div
                  key={win.first + k}
                  data-index={win.first + k}
                  className={`w-full text-xs leading-5 break-all whitespace-pre-wrap ${kindColour(entry.type)}`}
                >
                  {shownText(entry)}
                </div>
              ))}
              <div style={{ height: win.padBottom }} />
            </>
          )}
          <div aria-hidden="true" />
        </div>
      </div>
    </section>
  );
}
