import { useCallback, useId, useMemo, useState } from "react";
import { useWorkbench } from "../store/workbench";
import { DataTree } from "./DataTree";
import { inputLook, toolButton } from "./sharedClasses";
import { hasSample, isNode, leafPaths, leafText, openAtFirst } from "./sampleTree";
import { useActiveSettings } from "./useActiveWork";
import { useFocusAfterDisable } from "./useFocusAfterDisable";

const toolEdge = `my-0.5 h-6 ${toolButton} flex items-center justify-center`;

/**
 * Sample browser. Each copy keeps its own sample value, busy flag, tick
 * list and open flags, so the two arrangements never share ticks.
 */
export function DataStructureView() {
  const work = useActiveSettings();
  const sample = work?.sampleData ?? null;
  const fetchSample = useWorkbench((s) => s.fetchSample);
  const updateWork = useWorkbench((s) => s.updateWork);
  const applySelectedFields = useWorkbench((s) => s.applySelectedFields);
  const [sampleValue, setSampleValue] = useState("");
  const [busy, setBusy] = useState(false);
  const [ticks, setTicks] = useState<string[]>([]);
  const [remembered, setRemembered] = useState<unknown>(sample);
  // Open flags the user has set, by path; other nodes follow openAtFirst.
  const [flags, setFlags] = useState<ReadonlyMap<string, boolean>>(new Map());
  const inputId = useId();
  const fetchButton = useFocusAfterDisable(busy);

  // A different sample (new fetch, other tab, reloaded file) starts with no ticks.
  if (sample !== remembered) {
    setRemembered(sample);
    setTicks([]);
  }

  const paths = useMemo(() => leafPaths(sample), [sample]);
  // Stable callbacks let the tree skip redrawing while other fields change.
  const tick = useCallback(
    (path: string) => setTicks((list) => (list.includes(path) ? list.filter((p) => p !== path) : [...list, path])),
    [],
  );
  const openFirst = useMemo(() => openAtFirst(sample), [sample]);
  const toggleOpen = useCallback(
    (path: string) => setFlags((map) => new Map(map).set(path, !(map.get(path) ?? openFirst.has(path)))),
    [openFirst],
  );
  const isOpen = useCallback((path: string) => flags.get(path) ?? openFirst.has(path), [flags, openFirst]);
  const ticked = useMemo(() => new Set(ticks), [ticks]);

  if (!work) return null;

  const fetch = async () => {
    setBusy(true);
    try {
      await fetchSample(sampleValue);
    } finally {
      setBusy(false);
    }
  };
  const toggleAll = () => {
    const all = paths.length > 0 && paths.every((p) => ticked.has(p));
    setTicks(all ? [] : paths);
  };
  const apply = async () => {
    const previous = work.selectedFields;
    updateWork(work.id, { selectedFields: ticks });
    await applySelectedFields(previous);
  };

  return (
    <section className="flex h-full min-h-0 w-full flex-col bg-zinc-900">
      <div className="sectionHead shrink-0">
        <span>Data Structure</span>
        <div className="flex items-center gap-1">
          <label htmlFor={inputId} className="text-xs leading-[0.875rem] text-zinc-400">
            Sample
            <br />
            Value
          </label>
          <input
            id={inputId}
            className={`${inputLook} w-14`}
            value={sampleValue}
            onChange={(e) => setSampleValue(e.target.value)}
          />
          <button
            ref={fetchButton}
            className={
              "my-0.5 w-[3.625rem] bg-green-500! px-1! font-black text-zinc-100 text-shadow-small-green-800 " +
              "hover:bg-green-600! active:bg-green-700! disabled:cursor-wait! disabled:opacity-50"
            }
            title="Fetch sample data"
            disabled={busy}
            onClick={() => void fetch()}
          >
            {busy ? "..." : "FETCH"}
          </button>
        </div>
      </div>
      <div
        className={
          "thin-scroll relative mx-0.5 mb-0.5 min-h-0 flex-1 overflow-y-auto " +
          "border border-zinc-600 bg-black px-1 text-sm tracking-wider"
        }
      >
        {!hasSample(sample) ? (
          <p className="line-clamp-2 w-[calc(100%-4rem)] text-xs text-zinc-600">
            Enter a sample value and press FETCH to browse the data structure.
          </p>
        ) : isNode(sample) ? (
          <DataTree node={sample} path="" ticked={ticked} onTick={tick} isOpen={isOpen} onToggle={toggleOpen} />
        ) : (
          <p className="w-[calc(100%-4rem)] text-xs break-all text-zinc-600">
            The sample is not a JSON object, so it has no fields to pick: {leafText(sample)}
          </p>
        )}
        <div className="absolute top-px right-[0.3125rem] flex gap-px">
          <button className={`w-6 ${toolEdge}`} title="Check/Uncheck All" onClick={toggleAll}>
            <img src="/checklist.svg" alt="" />
          </button>
          <button className={`w-[2.0625rem] px-1! ${toolEdge}`} title="Apply to Table" onClick={() => void apply()}>
            <img src="/switch_access_2.svg" alt="" />
          </button>
        </div>
      </div>
    </section>
  );
}
