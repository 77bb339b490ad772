import { csvHeaderLine, CREATED_AT } from "../csv/csvFormat";
import { errorText } from "../host/invoke";
import { useWorkbench } from "../store/workbench";
import type { WorkRecord } from "../work/workRecord";

// The Table view changes the chosen fields; these steps keep the CSV file's
// header line in step with them without dropping a stored result line.

function store() {
  return useWorkbench.getState();
}

async function writeHeader(path: string, fields: string[], before: readonly string[]): Promise<void> {
  try {
    await store().replaceCsvHeader(path, fields, before);
  } catch (err) {
    store().addLog(`Failed to write CSV header: ${errorText(err)}`, "error");
  }
}

export async function addCreatedAtColumn(work: WorkRecord): Promise<void> {
  const fields = [...work.selectedFields, CREATED_AT];
  store().updateWork(work.id, { selectedFields: fields });
  if (work.csvPath) await writeHeader(work.csvPath, fields, work.selectedFields);
}

export function renameColumn(work: WorkRecord, index: number, field: string): void {
  const fields = work.selectedFields.slice();
  fields[index] = field;
  store().updateWork(work.id, { selectedFields: fields });
}

export async function removeColumn(work: WorkRecord, index: number): Promise<void> {
  const fields = work.selectedFields.filter((_, i) => i !== index);
  store().updateWork(work.id, { selectedFields: fields });
  // Stored lines keep the removed column's cells, so they move aside whole.
  if (work.csvPath && fields.length > 0) await writeHeader(work.csvPath, fields, work.selectedFields);
}

/**
 * After a header edit: when the file still starts with the header of the
 * fields as they were before the edit, its result lines keep their places
 * (same column count) and only the header line is replaced. Any other file
 * goes through the same rule as Apply to Table.
 */
export async function commitRename(path: string, before: string[], after: string[]): Promise<void> {
  const newHeader = csvHeaderLine(after);
  if (!path || after.length === 0 || csvHeaderLine(before) === newHeader) return;
  let inPlace: boolean;
  try {
    inPlace = await useWorkbench.host.withAppendsHeld(path, async () => {
      // A file that cannot be read is left to the general rule, which reports it.
      const text = await useWorkbench.host.readTextFile(path).catch(() => null);
      const oldHeader = csvHeaderLine(before);
      if (text === null || !text.startsWith(oldHeader)) return false;
      await useWorkbench.host.writeTextFile(path, newHeader + text.slice(oldHeader.length));
      return true;
    });
  } catch (err) {
    store().addLog(`Failed to write CSV header: ${errorText(err)}`, "error");
    return;
  }
  if (!inPlace) await writeHeader(path, after, before);
}
