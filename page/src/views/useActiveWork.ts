import { useWorkbench } from "../store/workbench";
import type { WorkRecord } from "../work/workRecord";

/** The record of the active tab, or undefined while the home screen shows. */
export function useActiveWork(): WorkRecord | undefined {
  return useWorkbench((s) => s.works.find((w) => w.id === s.activeWorkId));
}

/** True while the home screen takes the main region. */
export function useIsHome(): boolean {
  return useWorkbench((s) => s.works.length === 0 || s.activeWorkId === null);
}
