import { ownLayer } from "./sharedClasses";

/** The violet save button with the disk icon (Save Config, Save Log). */
export function DiskButton({ title, onClick }: { title: string; onClick: () => void }) {
  return (
    <button
      className="flex size-7 items-center justify-center bg-violet-400! hover:bg-violet-500! active:bg-violet-600!"
      title={title}
      onClick={onClick}
    >
      <img src="/disk.svg" alt="" className={`drop-shadow-[0_1px_1px_var(--color-violet-800)] ${ownLayer}`} />
    </button>
  );
}
