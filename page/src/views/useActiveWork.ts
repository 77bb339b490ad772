import { useRef } from "react";
import { useWorkbench } from "../store/workbench";
import { RECORD_KEYS, type WorkRecord } from "../work/workRecord";

/** The record of the active tab, or undefined while the home screen shows. */
export function useActiveWork(): WorkRecord | undefined {
  return useWorkbench((s) => s.works.find((w) => w.id === s.activeWorkId));
}

const SETTING_KEYS = RECORD_KEYS.filter((key) => key !== "logs");

/**
 * The active tab's record for views that show no log: it stays the same
 * object while only the log changes, so a run's stream of entries does not
 * redraw the form, the sample tree and the table head. Its `logs` may be
 * behind; read them through `useActiveWork`.
 */
export function useActiveSettings(): WorkRecord | undefined {
  const kept = useRef<WorkRecord | undefined>(undefined);
  return useWorkbench((s) => {
    const now = s.works.find((w) => w.id === s.activeWorkId);
    const before = kept.current;
    if (now && before && now.id === before.id && SETTING_KEYS.every((key) => now[key] === before[key])) return before;
    kept.current = now;
    return now;
  });
}

/** True while the home screen takes the main region. */
export function useIsHome(): boolean {
  return useWorkbench((s) => s.works.length === 0 || s.activeWorkId === null);
}
