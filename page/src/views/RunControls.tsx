import { useRef } from "react";
import { useWorkbench } from "../store/workbench";
import { DiskButton } from "./DiskButton";
import { useFocusAfterDisable } from "./useFocusAfterDisable";

const runLooks = {
  idle: { sign: "▶", title: "Run Fetch", face: "bg-green-400! hover:bg-green-500! active:bg-green-700!" },
  running: { sign: "⏸", title: "Pause / Resume", face: "bg-yellow-500! hover:bg-yellow-600! active:bg-yellow-700!" },
  paused: { sign: "▶", title: "Pause / Resume", face: "bg-yellow-500! hover:bg-yellow-600! active:bg-yellow-700!" },
};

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
  const stopButton = useFocusAfterDisable(!isRunning, runButton);
  return (
    <div className="flex shrink-0 gap-px">
      <DiskButton title="Save Config" onClick={() => void saveConfig()} />
      <button
        ref={runButton}
        className={`${sign} text-shadow-small-green-800 ${look.face}`}
        title={look.title}
        onClick={() => (isRunning ? togglePause() : void startFetch())}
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
