import { LogList } from "./logList";

// One work tab's settings and state. Field order matters: it is the order of
// the keys in every configuration file the program writes.

export type { LogEntry, LogType } from "./logList";

export interface WorkRecord {
  id: string;
  name: string;
  url: string;
  queryString: string;
  variableMode: string;
  singleId: string;
  rangeStart: string;
  rangeEnd: string;
  listvalues: string;
  concurrency: string;
  delay: string;
  addAuthKey: boolean;
  authKeyType: string;
  authKey: string;
  addQuery: boolean;
  selectedFields: string[];
  csvPath: string;
  configPath: string;
  sampleData: unknown;
  logs: LogList;
}

/** Shown in place of the configuration path after a failed Load Config. */
export const INVALID_CONFIG_NOTICE = "⚠ Not a valid file.";

export function newWork(id: string): WorkRecord {
  return {
    id,
    name: "New Work",
    url: "",
    queryString: "",
    variableMode: "Single",
    singleId: "",
    rangeStart: "",
    rangeEnd: "",
    listvalues: "",
    concurrency: "",
    delay: "",
    addAuthKey: false,
    authKeyType: "Token",
    authKey: "",
    addQuery: false,
    selectedFields: [],
    csvPath: "",
    configPath: "",
    sampleData: null,
    logs: LogList.EMPTY,
  };
}

export const RECORD_KEYS = Object.keys(newWork("")) as (keyof WorkRecord)[];
