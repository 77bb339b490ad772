import { errorText } from "../host/invoke";
import { useWorkbench } from "../store/workbench";
import { logThrough } from "../store/workbenchState";
import { fullConfigForm } from "../work/configFile";

// The work form's own file steps: the two "+" buttons talk to the host
// themselves, the two folder buttons hand the chosen path to the store.

function activeWork() {
  const { works, activeWorkId } = useWorkbench.getState();
  return works.find((w) => w.id === activeWorkId);
}

const log = logThrough(useWorkbench.getState);

/** Asks for a path; a host failure is logged and treated like a cancel. */
async function ask(dialog: () => Promise<string | null>, failure: string): Promise<string | null> {
  try {
    return await dialog();
  } catch (err) {
    log(`${failure}: ${errorText(err)}`, "error");
    return null;
  }
}

export async function createNewConfig(): Promise<void> {
  // The file holds the record as it was when the button was pressed.
  const work = activeWork();
  if (!work) return;
  const path = await ask(() => useWorkbench.host.showSaveDialog(`${work.name}.config.json`), "Failed to save config");
  if (!path) return;
  useWorkbench.getState().updateWork(work.id, { configPath: path });
  try {
    await useWorkbench.host.writeTextFile(path, fullConfigForm(work));
    log(`New config created at ${path}`, "success");
  } catch (err) {
    log(`Failed to save config: ${errorText(err)}`, "error");
  }
}

export async function loadConfigFromDialog(): Promise<void> {
  const path = await ask(useWorkbench.host.showOpenConfigDialog, "Failed to load config");
  if (path) await useWorkbench.getState().reloadConfig(path);
}

export async function createNewCsv(): Promise<void> {
  const work = activeWork();
  if (!work) return;
  const path = await ask(() => useWorkbench.host.showSaveDialog(`${work.name}.csv`), "Failed to create CSV");
  if (!path) return;
  useWorkbench.getState().updateWork(work.id, { csvPath: path });
  try {
    await useWorkbench.host.writeTextFile(path, "");
    log(`New CSV created at ${path}`, "success");
  } catch (err) {
    log(`Failed to create CSV: ${errorText(err)}`, "error");
  }
}

export async function loadCsvFromDialog(): Promise<void> {
  const path = await ask(useWorkbench.host.showOpenCsvDialog, "Failed to load CSV");
  log(`CSV dialog returned: ${path ?? "null"}`, "info");
  if (path) await useWorkbench.getState().loadCsv(path);
}
