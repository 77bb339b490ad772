import { TableRows } from "../work/tableRows";
import { errorText, isNotFound } from "../host/invoke";
import { activeRecord, logThrough, replaceRecord, type WorkbenchSlice, type WorkbenchState } from "./workbenchState";
import { csvHeaderLine, fieldPathOfColumn } from "../csv/csvFormat";
import { parseCsv, prepareCsvText } from "../csv/csvParse";
import { earlierLinesPath } from "../csv/sideFiles";

type CsvActions = Pick<WorkbenchState, "loadCsv" | "applySelectedFields" | "replaceCsvHeader">;

/** The lines from `first` on that hold anything. */
function resultLineCount(text: string, first: number): number {
  const lines = text.replace(/\r/g, "\n").split("\n");
  let count = 0;
  for (let i = first; i < lines.length; i++) if (lines[i].trim() !== "") count++;
  return count;
}

export const csvActions: WorkbenchSlice<CsvActions> = (set, get, { deps, host }) => {
  const log = logThrough(get);

  return {
    async loadCsv(path) {
      let text: string;
      try {
        text = await host.readTextFile(path);
      } catch (error) {
        log(`Failed to load CSV: ${errorText(error)}`, "error");
        return;
      }
      if (text.trim() === "") {
        set((s) => ({
          works: s.activeWorkId === null ? s.works : replaceRecord(s.works, s.activeWorkId, { csvPath: path }),
          tableRows: TableRows.empty(),
        }));
        log(`CSV loaded from ${path} (empty)`, "info");
        return;
      }
      if (get().activeWorkId === null) return;
      const parsed = parseCsv(prepareCsvText(text));
      if (!parsed.ok) {
        log(`CSV parse error: ${parsed.error}`, "error");
        return;
      }
      const selectedFields = parsed.names.map(fieldPathOfColumn);
      const rows = TableRows.fromRecords(parsed.names, parsed.records);
      set((s) => ({
        works:
          s.activeWorkId === null ? s.works : replaceRecord(s.works, s.activeWorkId, { csvPath: path, selectedFields }),
        tableRows: rows,
      }));
      log(`CSV loaded from ${path} (${rows.length} rows)`, "success");
    },

    async applySelectedFields(previousFields = []) {
      set({ tableRows: TableRows.empty() });
      const record = activeRecord(get());
      if (!record || record.csvPath === "" || record.selectedFields.length === 0) return;
      try {
        await get().replaceCsvHeader(record.csvPath, record.selectedFields, previousFields);
      } catch (error) {
        log(`Failed to write CSV header: ${errorText(error)}`, "error");
        return;
      }
      log(`CSV header saved to ${record.csvPath}`, "success");
    },

    async replaceCsvHeader(path, fields, previousFields) {
      const header = csvHeaderLine(fields);
      const moved = await host.withAppendsHeld(path, async () => {
        let text = "";
        try {
          text = await host.readTextFile(path);
        } catch (error) {
          if (!isNotFound(error)) throw errorText(error);
        }
        // Lines that already follow this very header stay where they are.
        if (text.startsWith(header)) return undefined;
        // Only the header of the columns being replaced is known to be one: a
        // file made empty and then appended to starts with a result line.
        const oldHeader = previousFields.length > 0 ? csvHeaderLine(previousFields) : null;
        const count = resultLineCount(text, oldHeader !== null && text.startsWith(oldHeader) ? 1 : 0);
        let movedTo: string | undefined;
        if (count > 0) {
          movedTo = await host.findFreePath(earlierLinesPath(path, deps.now()));
          await host.writeTextFile(movedTo, text);
        }
        await host.writeTextFile(path, header);
        return movedTo === undefined ? undefined : { count, movedTo };
      });
      if (moved) log(`${moved.count} earlier result lines moved to ${moved.movedTo}`, "info");
    },
  };
};
