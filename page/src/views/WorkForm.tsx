import { useWorkbench } from "../store/workbench";
import { OptionsBox } from "./OptionsBox";
import { PathBox } from "./PathBox";
import { RunControls } from "./RunControls";
import { VariableBox } from "./VariableBox";
import { fieldLabel, inputLook } from "./sharedClasses";
import { useActiveSettings } from "./useActiveWork";

interface TextRowProps {
  id: string;
  label: string;
  value: string;
  placeholder?: string;
  onChange: (value: string) => void;
}

function TextRow({ id, label, value, placeholder, onChange }: TextRowProps) {
  return (
    <div className="flex items-center gap-2">
      <label htmlFor={id} className={`w-20 shrink-0 ${fieldLabel}`}>
        {label}
      </label>
      <input
        id={id}
        className={`${inputLook} w-full min-w-0`}
        placeholder={placeholder}
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
    </div>
  );
}

export function WorkForm() {
  const work = useActiveSettings();
  const updateWork = useWorkbench((s) => s.updateWork);
  const createNewConfig = useWorkbench((s) => s.createNewConfig);
  const reloadConfigFromDialog = useWorkbench((s) => s.reloadConfigFromDialog);
  const createNewCsv = useWorkbench((s) => s.createNewCsv);
  const loadCsvFromDialog = useWorkbench((s) => s.loadCsvFromDialog);
  if (!work) return null;
  return (
    <section className="flex w-full shrink-0 flex-col gap-1 px-2 py-1">
      <div className="flex items-center text-sm">
        <span className={`w-22 shrink-0 ${fieldLabel}`}>Fetch From</span>
        <PathBox
          path={work.configPath}
          createTitle="Create New Config"
          loadTitle="Load Config"
          onCreate={() => void createNewConfig()}
          onLoad={() => void reloadConfigFromDialog()}
        />
      </div>
      <div className="flex flex-col gap-1">
        <TextRow id="workName" label="Work Name" value={work.name} onChange={(name) => updateWork(work.id, { name })} />
        <TextRow
          id="fetchUrl"
          label="Fetch URL"
          placeholder="https://api.example.com/items/{id}/detail"
          value={work.url}
          onChange={(url) => updateWork(work.id, { url })}
        />
      </div>
      <VariableBox work={work} />
      <OptionsBox work={work} />
      <div className="flex items-center gap-2 text-sm">
        <span className={`w-18 shrink-0 ${fieldLabel}`}>Fetch To</span>
        <PathBox
          path={work.csvPath}
          createTitle="Create New CSV"
          loadTitle="Load CSV"
          onCreate={() => void createNewCsv()}
          onLoad={() => void loadCsvFromDialog()}
        />
        <RunControls />
      </div>
    </section>
  );
}
