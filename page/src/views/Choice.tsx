import type { ReactNode } from "react";

interface ChoiceProps {
  type: "radio" | "checkbox";
  id: string;
  name?: string;
  checked: boolean;
  onChange: () => void;
  /** Accent and label classes of the box the choice sits in. */
  accent: string;
  labelClass?: string;
  children: ReactNode;
}

/** A radio or tick box drawn at 150% with its label 0.5rem after it. */
export function Choice({ type, id, name, checked, onChange, accent, labelClass = "", children }: ChoiceProps) {
  return (
    <span className="flex items-center">
      <input type={type} id={id} name={name} checked={checked} onChange={onChange} className={`scale-150 ${accent}`} />
      <label htmlFor={id} className={`ml-2 text-sm whitespace-nowrap text-zinc-400 ${labelClass}`}>
        {children}
      </label>
    </span>
  );
}
