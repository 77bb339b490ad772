import { errorText } from "../host/invoke";
import { fullConfigForm } from "../work/configFile";
import { activeRecord, logThrough, type WorkbenchSlice, type WorkbenchState } from "./workbenchState";

// The file steps the bar and the work form take through the host's dialogs.

type FileDialogActions = Pick<
  WorkbenchState,
  "loadConfigFromDialog" | "reloadConfigFromDialog" | "createNewConfig" | "createNewCsv" | "loadCsvFromDialog"
>;

export const fileDialogActions: WorkbenchSlice<FileDialogActions> = (_set, get, { host }) => {
  const log = logThrough(get);

  /** Asks for a path; a host failure is logged and treated like a cancel. */
  async function ask(dialog: () => Promise<string | null>, failure: string): Promise<string | null> {
    try {
      return await dialog();
    } catch (err) {
      log(`${failure}: ${errorText(err)}`, "error");
      return null;
    }
  }

  return {
    async loadConfigFromDialog() {
      let path: string | null;
      try {
        path = await host.showOpenConfigDialog();
      } catch (err) {
        get().addLog(`Failed to load config: ${String(err)}`, "error");
        return;
      }
      if (path) await get().loadConfig(path);
    },

    async reloadConfigFromDialog() {
      const path = await ask(host.showOpenConfigDialog, "Failed to load config");
      if (path) await get().reloadConfig(path);
    },

    async createNewConfig() {
      // The file holds the record as it was when the button was pressed.
      const work = activeRecord(get());
      if (!work) return;
      const path = await ask(() => host.showSaveDialog(`${work.name}.config.json`), "Failed to save config");
      if (!path) return;
      get().updateWork(work.id, { configPath: path });
      try {
        await host.writeTextFile(path, fullConfigForm(work));
        log(`New config created at ${path}`, "success");
      } catch (err) {
        log(`Failed to save config: ${errorText(err)}`, "error");
      }
    },

    async createNewCsv() {
      const work = activeRecord(get());
      if (!work) return;
      const path = await ask(() => host.showSaveDialog(`${work.name}.csv`), "Failed to create CSV");
      if (!path) return;
      get().updateWork(work.id, { csvPath: path });
      try {
        await host.writeTextFile(path, "");
        log(`New CSV created at ${path}`, "success");
      } catch (err) {
        log(`Failed to create CSV: ${errorText(err)}`, "error");
      }
    },

    async loadCsvFromDialog() {
      const path = await ask(host.showOpenCsvDialog, "Failed to load CSV");
      log(`CSV dialog returned: ${path ?? "null"}`, "info");
      if (path) await get().loadCsv(path);
    },
  };
};
