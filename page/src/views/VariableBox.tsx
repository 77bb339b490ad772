import type { ReactNode } from "react";
import { useWorkbench } from "../store/workbench";
import type { WorkRecord } from "../work/workRecord";
import { Choice } from "./Choice";
import { ListValuesBox } from "./ListValuesBox";
import { fieldLabel, inputLook } from "./sharedClasses";

const MODES = [
  { value: "Single", id: "isSingle" },
  { value: "Range", id: "isRange" },
  { value: "List", id: "isList" },
];

interface TimingInputProps {
  id: string;
  label: string;
  value: string;
  onChange: (value: string) => void;
  children: ReactNode;
}

/** A short timing input with its label and the note under it. */
function TimingInput({ id, label, value, onChange, children }: TimingInputProps) {
  return (
    <div className="flex w-fit flex-col">
      <div className="flex items-center gap-2">
        <label htmlFor={id} className="text-right text-xs text-zinc-400">
          {label}
        </label>
        <input id={id} className={`${inputLook} w-10`} value={value} onChange={(e) => onChange(e.target.value)} />
      </div>
      {children}
    </div>
  );
}

// The box: a row of its parts, stacked in a column in the wide arrangement.
const variableBoxLook =
  "flex items-start gap-4 rounded-[0.25rem] border border-green-900 bg-green-950/50 px-2 py-1 wide:flex-col";

export function VariableBox({ work }: { work: WorkRecord }) {
  const updateWork = useWorkbench((s) => s.updateWork);
  const set = (changes: Partial<WorkRecord>) => updateWork(work.id, changes);
  const mode = work.variableMode;
  return (
    <div className={variableBoxLook}>
      {/* The mode's inputs sit under the radios, not after them: so every
          mode leaves the timing labels the same room, and the box (with the
          panels below it) keeps one height whichever mode is chosen. */}
      <div className={`flex shrink-0 flex-col gap-1 wide:w-full ${mode === "List" ? "grow" : ""}`}>
        <div className="flex items-center gap-4">
          <span className="w-15 text-sm font-bold tracking-tighter whitespace-nowrap text-green-400">Variable</span>
          {MODES.map((m) => (
            <Choice
              key={m.id}
              type="radio"
              name="variable"
              id={m.id}
              checked={mode === m.value}
              onChange={() => set({ variableMode: m.value })}
              accent="accent-green-400"
            >
              {m.value}
            </Choice>
          ))}
        </div>
        <div className="flex items-start gap-4">
          <div className="w-15 shrink-0">
            {mode === "List" && (
              <label htmlFor="listValues" className={`mt-1 block ${fieldLabel}`}>
                Values
              </label>
            )}
          </div>
          {mode === "Single" && (
            <input
              className={`${inputLook} w-24`}
              aria-label="ID"
              placeholder="ID"
              value={work.singleId}
              onChange={(e) => set({ singleId: e.target.value })}
            />
          )}
          {mode === "Range" && (
            <span className="flex items-center">
              <input
                className={`${inputLook} w-14`}
                aria-label="Range start"
                value={work.rangeStart}
                onChange={(e) => set({ rangeStart: e.target.value })}
              />
              <span className="px-2 leading-[1.875rem]">~</span>
              <input
                className={`${inputLook} w-14`}
                aria-label="Range end"
                value={work.rangeEnd}
                onChange={(e) => set({ rangeEnd: e.target.value })}
              />
            </span>
          )}
          {mode === "List" && (
            // Below the wide arrangement two short lines, as high as the other
            // modes' inputs; three as designed from it.
            <ListValuesBox
              className={
                `${inputLook} thin-scroll w-full resize-none max-wide:h-7.5 ` +
                "max-wide:py-0 max-wide:text-xs max-wide:leading-3.5"
              }
              value={work.listvalues}
              onChange={(listvalues) => set({ listvalues })}
            />
          )}
        </div>
      </div>
      <div className="flex items-start gap-4">
        <div className="hidden w-16 shrink-0 wide:block" />
        <TimingInput
          id="concurrency"
          label="Multi fetch at once (Optional)"
          value={work.concurrency}
          onChange={(concurrency) => set({ concurrency })}
        >
          <p className="mt-0.5 text-right text-xs leading-3 whitespace-pre text-green-600">
            {"*Number of URLs fetched"}
            <br />
            {" simutaneously"}
          </p>
        </TimingInput>
        <TimingInput
          id="delay"
          label="Delay between fetches in second (Optional)"
          value={work.delay}
          onChange={(delay) => set({ delay })}
        >
          <p className="text-right text-xs text-green-600">*1 means 1 second</p>
        </TimingInput>
      </div>
    </div>
  );
}
