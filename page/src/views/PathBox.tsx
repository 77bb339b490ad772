import { toolButton } from "./sharedClasses";

interface PathBoxProps {
  path: string;
  createTitle: string;
  loadTitle: string;
  onCreate: () => void;
  onLoad: () => void;
}

/** A file path with its "+" (create) and folder (load) buttons. */
export function PathBox({ path, createTitle, loadTitle, onCreate, onLoad }: PathBoxProps) {
  return (
    <div className="flex w-full min-w-0 rounded-[0.25rem] border border-zinc-700 bg-black">
      <button
        className={`w-6 shrink-0 rounded-l-[0.25rem] text-xl [text-shadow:0_0_1px_black] ${toolButton}`}
        title={createTitle}
        onClick={onCreate}
      >
        +
      </button>
      <button
        className={`flex w-6 shrink-0 items-center justify-center ${toolButton}`}
        title={loadTitle}
        onClick={onLoad}
      >
        <img src="/folderDk.svg" alt="" />
      </button>
      <div
        className={
          "h-scroll thin-scroll flex min-w-0 flex-1 items-center overflow-x-auto " +
          "overflow-y-hidden px-2 text-sm whitespace-nowrap text-zinc-400"
        }
      >
        {path || "No file loaded"}
      </div>
    </div>
  );
}
