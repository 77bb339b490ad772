import { useWorkbench } from "../store/workbench";
import type { WorkRecord } from "../work/workRecord";
import { Choice } from "./Choice";
import { KeyInput } from "./KeyInput";
import { fieldLabel, inputLook } from "./sharedClasses";

export function OptionsBox({ work }: { work: WorkRecord }) {
  const updateWork = useWorkbench((s) => s.updateWork);
  const set = (changes: Partial<WorkRecord>) => updateWork(work.id, changes);
  const violet = "accent-violet-400";
  return (
    <div className="flex w-full flex-col gap-1 rounded-[0.25rem] border border-violet-900 bg-violet-950/50 px-2 py-1">
      <div className="flex items-center">
        <span className="w-17 text-sm font-bold tracking-tighter text-violet-400">Options</span>
        <div className="ml-2 flex items-center gap-6">
          <Choice
            type="checkbox"
            id="addAuthKey"
            checked={work.addAuthKey}
            onChange={() => set({ addAuthKey: !work.addAuthKey })}
            accent={violet}
            labelClass="w-20"
          >
            Add Auth Key
          </Choice>
          <Choice
            type="checkbox"
            id="addQuery"
            checked={work.addQuery}
            onChange={() => set({ addQuery: !work.addQuery })}
            accent={violet}
            labelClass="w-20"
          >
            Add Query
          </Choice>
        </div>
      </div>
      <div className="flex items-center gap-1">
        <label htmlFor="authKey" className={`w-18 shrink-0 ${fieldLabel}`}>
          Auth Key
        </label>
        <div className="flex w-full min-w-0 items-center gap-4">
          <Choice
            type="radio"
            name="authKey"
            id="isToken"
            checked={work.authKeyType === "Token"}
            onChange={() => set({ authKeyType: "Token" })}
            accent={violet}
          >
            Token
          </Choice>
          <Choice
            type="radio"
            name="authKey"
            id="isQueryParam"
            checked={work.authKeyType === "QueryParam"}
            onChange={() => set({ authKeyType: "QueryParam" })}
            accent={violet}
          >
            Query Param
          </Choice>
          <KeyInput
            id="authKey"
            value={work.authKey}
            onChange={(authKey) => set({ authKey })}
            className={`${inputLook} w-full min-w-0`}
          />
        </div>
      </div>
      <div className="flex items-center gap-1">
        <label htmlFor="queryString" className={`w-17 shrink-0 ${fieldLabel}`}>
          Query
        </label>
        <input
          id="queryString"
          className={`${inputLook} w-full min-w-0`}
          value={work.queryString}
          onChange={(e) => set({ queryString: e.target.value })}
        />
      </div>
    </div>
  );
}
