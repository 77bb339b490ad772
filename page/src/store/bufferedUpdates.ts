import type { StateCreator, StoreApi } from "zustand";
import { UpdateBuffer, type ScheduleFlush } from "./updateBuffer";
import type { GetState, SetState, WorkbenchState } from "./workbenchState";

/**
 * Store middleware: a run's rows, entries and status gather in an update
 * buffer and reach the store together (see updateBuffer.ts). Every other
 * change, also one made from outside through setState, and every read through
 * `get` apply the gathered updates first, so that changes keep the order they
 * were made in. The slices find the buffer, `peek` for a read that leaves
 * it pending and `setAhead` for a change that does, on the store.
 */
export function bufferedUpdates(
  schedule: ScheduleFlush,
  slices: (
    set: SetState,
    get: GetState,
    store: StoreApi<WorkbenchState> & { buffer: UpdateBuffer; peek: GetState; setAhead: SetState },
  ) => WorkbenchState,
): StateCreator<WorkbenchState> {
  return (rawSet, rawGet, store) => {
    const buffer = new UpdateBuffer((change) => rawSet(change), schedule);
    const set: SetState = (partial) => {
      buffer.flush();
      rawSet(partial);
    };
    const get = () => {
      buffer.flush();
      return rawGet();
    };
    store.setState = ((partial: Parameters<SetState>[0], replace?: boolean) => {
      buffer.flush();
      if (replace === true) rawSet(partial as WorkbenchState, true);
      else rawSet(partial);
    }) as typeof store.setState;
    return slices(set, get, Object.assign(store, { buffer, peek: rawGet, setAhead: rawSet }));
  };
}
