import { useMemo } from "react";
import { countListValues } from "../engine/idList";
import { toolButton } from "./sharedClasses";

// A text area lays out every line of its value whenever it is shown: one that
// holds a million IDs keeps the window from answering for tens of seconds, on
// loading the tab and on every return to it. A longer list is kept whole in
// the tab (runs and saved configurations use all of it) but not put in the box.
export const LIST_EDIT_LIMIT = 100_000;

interface Props {
  value: string;
  className: string;
  onChange: (value: string) => void;
}

function sizeText(chars: number): string {
  return chars >= 1_000_000
    ? `${(chars / 1_000_000).toFixed(1)} million characters`
    : `${Math.round(chars / 1000)} thousand characters`;
}

function LongList({ value, onChange }: Omit<Props, "className">) {
  const count = useMemo(() => countListValues(value), [value]);
  return (
    <div className="flex w-full min-w-0 items-center gap-1">
      <output id="listValues" className="min-w-0 flex-1 truncate text-xs text-zinc-300">
        {`${count.toLocaleString("en-US")} values (${sizeText(value.length)}): too long to show here.`}
      </output>
      <button className={`h-6 shrink-0 px-1 text-xs ${toolButton}`} title="Clear values" onClick={() => onChange("")}>
        Clear
      </button>
    </div>
  );
}

/** The List mode's values: a text area, or for a very long list its count and a way to clear it. */
export function ListValuesBox({ value, className, onChange }: Props) {
  if (value.length > LIST_EDIT_LIMIT) return <LongList value={value} onChange={onChange} />;
  return (
    <textarea
      id="listValues"
      rows={3}
      className={className}
      placeholder={"One value per line, or comma-separated\n1001, foo, bar"}
      value={value}
      onChange={(e) => onChange(e.target.value)}
    />
  );
}
