import { useLayoutEffect, useRef } from "react";
import { useWorkbench } from "../store/workbench";
import type { WorkRecord } from "../work/workRecord";
import { CloseAllTabsIcon, FolderLightIcon, HomeIcon } from "./InlineIcon";
import { ownLayer } from "./sharedClasses";

const greenFace = "bg-green-400! hover:bg-green-500! active:bg-green-700!";

function Tab({ work, active }: { work: WorkRecord; active: boolean }) {
  const setActiveWork = useWorkbench((s) => s.setActiveWork);
  const closeWork = useWorkbench((s) => s.closeWork);
  const tab = useRef<HTMLLIElement>(null);
  // A tab made active by New or Load may sit past the strip's edge (the
  // test DOM has no scrolling, hence the optional call).
  useLayoutEffect(() => {
    if (active) tab.current?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [active]);
  return (
    <li ref={tab} className="navTab shrink-0">
      <button
        className={`navTabT ${active ? `${greenFace} text-shadow-small-green-800` : ""}`}
        onClick={() => setActiveWork(work.id)}
      >
        {work.name}
      </button>
      <button
        className={`navTabC ${active ? "bg-green-400! hover:bg-red-500! active:bg-red-700!" : ""}`}
        aria-label={`Close ${work.name}`}
        onClick={() => closeWork(work.id)}
      >
        ×
      </button>
    </li>
  );
}

// The strip of tabs: one line that scrolls sideways.
const tabStrip =
  "h-scroll thin-scroll-x ml-2.5 flex min-w-0 flex-1 flex-nowrap gap-px overflow-x-auto overflow-y-hidden";

export function NavBar() {
  const works = useWorkbench((s) => s.works);
  const activeWorkId = useWorkbench((s) => s.activeWorkId);
  const addWork = useWorkbench((s) => s.addWork);
  const showHome = useWorkbench((s) => s.showHome);
  const loadConfigFromDialog = useWorkbench((s) => s.loadConfigFromDialog);
  const closeAllWorks = useWorkbench((s) => s.closeAllWorks);
  // The home screen lays nothing out again and again, and a layer of its own
  // costs the web process about 1.5 MB: the icon gets one only beside a tab.
  const home = activeWorkId === null;
  return (
    <nav className="flex h-[2.125rem] w-full items-start justify-start overflow-y-hidden">
      <div className="flex shrink-0 gap-px">
        <button className={`navBtn ${home ? greenFace : ""}`} title="Home" onClick={() => showHome()}>
          <HomeIcon className={`drop-shadow-[0_1px_2px_var(--color-green-800)] ${home ? "" : ownLayer}`} />
        </button>
        <button className="navBtn" title="Load" onClick={() => void loadConfigFromDialog()}>
          <FolderLightIcon />
        </button>
        <button className="navBtn text-xl font-black" title="New" onClick={() => addWork()}>
          +
        </button>
        <button
          className="navBtn hover:bg-red-600! active:bg-red-800!"
          title="Close All"
          onClick={() => closeAllWorks()}
        >
          <CloseAllTabsIcon />
        </button>
      </div>
      <ul className={tabStrip}>
        {works.map((w) => (
          <Tab key={w.id} work={w} active={w.id === activeWorkId} />
        ))}
      </ul>
    </nav>
  );
}
