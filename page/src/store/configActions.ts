import type { HostCommands } from "../host/commands";
import { errorText } from "../host/invoke";
import { isValidConfig, mergeConfig, parseConfigText, savedConfigForm } from "../work/configFile";
import { LogList } from "../work/logList";
import { INVALID_CONFIG_NOTICE, type WorkRecord } from "../work/workRecord";
import { maskKeys } from "./keyMask";
import { formatLog, logKeys } from "./logEntry";
import {
  activeRecord,
  logThrough,
  replaceRecord,
  type GetState,
  type WorkbenchSlice,
  type WorkbenchState,
} from "./workbenchState";

type ConfigActions = Pick<WorkbenchState, "loadConfig" | "reloadConfig" | "saveConfig" | "saveLog">;

/** Reads and parses a configuration file; a failure is logged and gives undefined. */
async function readConfig(get: GetState, host: HostCommands, path: string): Promise<{ value: unknown } | undefined> {
  try {
    return { value: parseConfigText(await host.readTextFile(path)) };
  } catch (error) {
    get().addLog(`Failed to load config: ${errorText(error)}`, "error");
    return undefined;
  }
}

/** A file's log entries enter the log masked, as every entry made here. */
function withMaskedLogs(record: WorkRecord, works: readonly WorkRecord[]): WorkRecord {
  const keys = logKeys(works, [record.authKey]);
  const logs = Array.from(record.logs, (entry) => ({ ...entry, message: maskKeys(entry.message, keys) }));
  return { ...record, logs: LogList.of(logs) };
}

export const configActions: WorkbenchSlice<ConfigActions> = (set, get, { deps, host }) => {
  const log = logThrough(get);

  return {
    async loadConfig(path) {
      const read = await readConfig(get, host, path);
      if (!read) return;
      if (!isValidConfig(read.value)) {
        log("Not a valid config file.", "error");
        return;
      }
      const record = withMaskedLogs({ ...mergeConfig(read.value, deps.randomUUID()), configPath: path }, get().works);
      set((s) => ({ works: [...s.works, record], activeWorkId: record.id }));
      if (record.csvPath !== "") await get().loadCsv(record.csvPath);
    },

    async reloadConfig(path) {
      const target = get().activeWorkId;
      if (target === null) return;
      const read = await readConfig(get, host, path);
      if (!read) return;
      if (!isValidConfig(read.value)) {
        log("Not a valid config file.", "error");
        get().updateWork(target, { configPath: INVALID_CONFIG_NOTICE });
        return;
      }
      const record = withMaskedLogs({ ...mergeConfig(read.value, target), configPath: path }, get().works);
      set((s) => ({ works: replaceRecord(s.works, target, record) }));
      log(`Config loaded from ${path}`, "success");
      if (record.csvPath !== "") await get().loadCsv(record.csvPath);
    },

    async saveConfig() {
      const record = activeRecord(get());
      if (!record) return;
      let path: string | null = record.configPath;
      try {
        if (path === "" || path === INVALID_CONFIG_NOTICE) {
          path = await host.showSaveDialog(`${record.name}.config.json`);
          if (!path) return;
        }
        await host.writeTextFile(path, savedConfigForm(record));
      } catch (error) {
        log(`Failed to save config: ${errorText(error)}`, "error");
        return;
      }
      get().updateWork(record.id, { configPath: path });
      log(`Config saved to ${path}`, "success");
    },

    async saveLog() {
      const record = activeRecord(get());
      if (!record) return;
      const entries = record.logs;
      try {
        const path = await host.showSaveDialog("fetch_log.txt");
        if (!path) return;
        await host.writeTextFile(path, formatLog(entries));
      } catch (error) {
        log(`Failed to save log: ${errorText(error)}`, "error");
        return;
      }
      log("Log saved.", "success");
    },
  };
};
