import { useLayoutEffect, useRef } from "react";

interface KeyInputProps {
  id: string;
  value: string;
  onChange: (value: string) => void;
  className: string;
}

/**
 * Masked entry for the user's key. It is left uncontrolled so the key is
 * only ever the input's live value, never mirrored into a `value` attribute
 * of the document where anything reading the markup would find it.
 */
export function KeyInput({ id, value, onChange, className }: KeyInputProps) {
  const ref = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    if (ref.current && ref.current.value !== value) ref.current.value = value;
  }, [value]);
  return (
    <input
      ref={ref}
      id={id}
      type="password"
      autoComplete="off"
      spellCheck={false}
      className={className}
      onChange={(e) => onChange(e.target.value)}
    />
  );
}
