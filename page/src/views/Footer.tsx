import { useWorkbench } from "../store/workbench";
import { ownBox } from "./sharedClasses";
import { useIsHome } from "./useActiveWork";

export const MAKER_URL = "https://kestrovane.com";

const lamps = {
  running: { title: "Running", colours: "from-green-400 to-green-600" },
  errors: { title: "Completed with errors", colours: "from-yellow-400 to-yellow-600" },
  off: { title: "Off", colours: "from-zinc-500 to-zinc-700" },
};

function StateLamp() {
  const lamp = useWorkbench((s) => (s.isRunning ? lamps.running : s.hasError ? lamps.errors : lamps.off));
  return (
    <span
      role="img"
      aria-label={lamp.title}
      title={lamp.title}
      className={
        "size-4 shrink-0 rounded-full bg-linear-to-br/oklab from-40% " +
        `to-100% shadow-[inset_0_2px_4px_white] ${lamp.colours}`
      }
    />
  );
}

function NoticeBox() {
  const statusText = useWorkbench((s) => s.statusText);
  return (
    <div
      className={
        "h-scroll thin-scroll-x h-6 w-full overflow-x-auto overflow-y-hidden border " +
        `border-zinc-600 bg-zinc-800 px-2 text-sm whitespace-nowrap text-zinc-300 ${ownBox}`
      }
      title="Notice box: Present working state noticing"
    >
      {statusText}
    </div>
  );
}

export function Footer() {
  const home = useIsHome();
  if (home) {
    return (
      <footer
        className="flex h-7 w-full shrink-0 items-center justify-center gap-1 text-sm text-teal-600"
        title={MAKER_URL}
      >
        Quennivar by
        <a href={MAKER_URL} target="_blank" rel="noreferrer" className="text-teal-600 no-underline">
          Kestrovane
        </a>
      </footer>
    );
  }
  return (
    <footer className="footer">
      <StateLamp />
      <NoticeBox />
    </footer>
  );
}
