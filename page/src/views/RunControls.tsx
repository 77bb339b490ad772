import { useEffect, useRef, type RefObject } from "react";
import { useWorkbench } from "../store/workbench";
import { DiskButton } from "./DiskButton";
import { useFocusAfterDisable } from "./useFocusAfterDisable";

const runLooks = {
  idle: { sign: "▶", title: "Run Fetch", face: "bg-green-400! hover:bg-green-500! active:bg-green-700!" },
  running: { sign: "⏸", title: "Pause / Resume", face: "bg-yellow-500! hover:bg-yellow-600! active:bg-yellow-700!" },
  paused: { sign: "▶", title: "Pause / Resume", face: "bg-yellow-500! hover:bg-yellow-600! active:bg-yellow-700!" },
};

// A click a person aimed at Pause can land just after the run ended and the
// same button turned to Run Fetch: it would start the whole run again and
// append every line to the CSV file a second time. A click that soon after
// the change is taken as meant for the old face, and starts nothing.
const START_GUARD_MS = 500;

/** Save Config, the run button and Stop: they follow the page-wide run flags. */
export function RunControls() {
  const isRunning = useWorkbench((s) => s.isRunning);
  const isPaused = useWorkbench((s) => s.isPaused);
  const saveConfig = useWorkbench((s) => s.saveConfig);
  const startFetch = useWorkbench((s) => s.startFetch);
  const togglePause = useWorkbench((s) => s.togglePause);
  const stopFetch = useWorkbench((s) => s.stopFetch);
  const look = !isRunning ? runLooks.idle : isPaused ? runLooks.paused : runLooks.running;
  const sign = "size-7 text-lg text-zinc-100";
  // Stop disables itself once the run has ended: its focus goes to the run button.
  const runButton = useRef<HTMLButtonElement>(null);
  const endedAt = useEndOfRun(isRunning, runButton);
  const stopButton = useFocusAfterDisable(!isRunning, runButton);
  return (
    <div className="flex shrink-0 gap-px">
      <DiskButton title="Save Config" onClick={() => void saveConfig()} />
      <button
        ref={runButton}
        className={`${sign} text-shadow-small-green-800 ${look.face}`}
        title={look.title}
        onClick={() => {
          if (isRunning) togglePause();
          else if (performance.now() - endedAt.current >= START_GUARD_MS) void startFetch();
        }}
      >
        {look.sign}
      </button>
      <button
        ref={stopButton}
        className={`${sign} bg-red-600! disabled:cursor-not-allowed! disabled:opacity-40`}
        title="Stop"
        disabled={!isRunning}
        onClick={() => stopFetch()}
      >
        ⏹
      </button>
    </div>
  );
}

/**
 * When a run last ended while this was shown (never: -Infinity). Anything
 * else the person does meanwhile, a press elsewhere or a key, shows the next
 * click on the button is meant for what it shows now.
 */
function useEndOfRun(isRunning: boolean, button: RefObject<HTMLButtonElement | null>) {
  const endedAt = useRef(-Infinity);
  const wasRunning = useRef(isRunning);
  useEffect(() => {
    const ended = wasRunning.current && !isRunning;
    wasRunning.current = isRunning;
    if (!ended) return;
    endedAt.current = performance.now();
    const elsewhere = (e: Event) => {
      if (!button.current?.contains(e.target as Node)) endedAt.current = -Infinity;
    };
    document.addEventListener("pointerdown", elsewhere, true);
    document.addEventListener("keydown", elsewhere, true);
    return () => {
      document.removeEventListener("pointerdown", elsewhere, true);
      document.removeEventListener("keydown", elsewhere, true);
    };
  }, [isRunning, button]);
  return endedAt;
}
