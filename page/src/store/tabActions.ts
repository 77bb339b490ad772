import { newWork } from "../work/workRecord";
import { replaceRecord, type WorkbenchSlice, type WorkbenchState } from "./workbenchState";
import { logKeys, makeLogEntry } from "./logEntry";

type TabActions = Pick<
  WorkbenchState,
  "setActiveWork" | "showHome" | "addWork" | "closeWork" | "closeAllWorks" | "updateWork" | "addLog"
>;

export const tabActions: WorkbenchSlice<TabActions> = (set, _get, { deps }) => {
  return {
    setActiveWork(id) {
      set({ activeWorkId: id });
    },

    showHome() {
      set({ activeWorkId: null });
    },

    addWork() {
      const work = newWork(deps.randomUUID());
      set((s) => ({ works: [...s.works, work], activeWorkId: work.id }));
    },

    closeWork(id) {
      set((s) => {
        const works = s.works.filter((w) => w.id !== id);
        if (s.activeWorkId !== id) return { works };
        // The rightmost tab takes over, not a neighbour of the closed one.
        return { works, activeWorkId: works.length > 0 ? works[works.length - 1].id : null };
      });
    },

    closeAllWorks() {
      set({ works: [], activeWorkId: null });
    },

    updateWork(id, changes) {
      set((s) => ({ works: replaceRecord(s.works, id, changes) }));
    },

    addLog(message, type = "info", keys = []) {
      set((s) => {
        if (s.activeWorkId === null) return {};
        const entry = makeLogEntry(deps.now(), message, type, logKeys(s.works, keys));
        return {
          works: s.works.map((w) => (w.id === s.activeWorkId ? { ...w, logs: w.logs.append([entry]) } : w)),
        };
      });
    },
  };
};
