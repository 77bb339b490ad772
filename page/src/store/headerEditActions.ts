import { csvHeaderLine, CREATED_AT } from "../csv/csvFormat";
import { errorText } from "../host/invoke";
import type { WorkbenchSlice, WorkbenchState } from "./workbenchState";

// The Table view changes the chosen fields; these steps keep the CSV file's
// header line in step with them without dropping a stored result line.

type HeaderEditActions = Pick<WorkbenchState, "addCreatedAtColumn" | "renameColumn" | "removeColumn" | "commitRename">;

export const headerEditActions: WorkbenchSlice<HeaderEditActions> = (_set, get, { host }) => {
  async function writeHeader(path: string, fields: string[], before: readonly string[]): Promise<void> {
    try {
      await get().replaceCsvHeader(path, fields, before);
    } catch (err) {
      get().addLog(`Failed to write CSV header: ${errorText(err)}`, "error");
    }
  }

  return {
    async addCreatedAtColumn(work) {
      const fields = [...work.selectedFields, CREATED_AT];
      get().updateWork(work.id, { selectedFields: fields });
      if (work.csvPath) await writeHeader(work.csvPath, fields, work.selectedFields);
    },

    renameColumn(work, index, field) {
      const fields = work.selectedFields.slice();
      fields[index] = field;
      get().updateWork(work.id, { selectedFields: fields });
    },

    async removeColumn(work, index) {
      const fields = work.selectedFields.filter((_, i) => i !== index);
      get().updateWork(work.id, { selectedFields: fields });
      // Stored lines keep the removed column's cells, so they move aside whole.
      if (work.csvPath && fields.length > 0) await writeHeader(work.csvPath, fields, work.selectedFields);
    },

    /**
     * After a header edit: when the file still starts with the header of the
     * fields as they were before the edit, its result lines keep their places
     * (same column count) and only the header line is replaced. Any other file
     * goes through the same rule as Apply to Table.
     */
    async commitRename(path, before, after) {
      const newHeader = csvHeaderLine(after);
      if (!path || after.length === 0 || csvHeaderLine(before) === newHeader) return;
      let inPlace: boolean;
      try {
        inPlace = await host.withAppendsHeld(path, async () => {
          // A file that cannot be read is left to the general rule, which reports it.
          const text = await host.readTextFile(path).catch(() => null);
          const oldHeader = csvHeaderLine(before);
          if (text === null || !text.startsWith(oldHeader)) return false;
          await host.writeTextFile(path, newHeader + text.slice(oldHeader.length));
          return true;
        });
      } catch (err) {
        get().addLog(`Failed to write CSV header: ${errorText(err)}`, "error");
        return;
      }
      if (!inPlace) await writeHeader(path, after, before);
    },
  };
};
