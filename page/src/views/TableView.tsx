import { useRef } from "react";
import { columnName, shownText } from "../csv/csvFormat";
import { useWorkbench } from "../store/workbench";
import type { WorkRecord } from "../work/workRecord";
import { bareButton, ownBox, toolButton } from "./sharedClasses";
import { MAX_HEIGHT } from "./layoutLimit";
import { useActiveSettings } from "./useActiveWork";
import { useScrollBox } from "./useScrollBox";

// Cells hold one line each, so every row has this height (line, padding, border).
const ROW_HEIGHT = 21;
// Rows drawn beyond each edge of the view, so a scroll shows no blank before the next draw.
const OVERSCAN = 16;
const cell = "border px-1 py-0.5";
const toolEdge = `my-0.5 flex size-6 items-center justify-center ${toolButton}`;

function HeaderCell({ work, index }: { work: WorkRecord; index: number }) {
  const field = work.selectedFields[index];
  const renameColumn = useWorkbench((s) => s.renameColumn);
  const removeColumn = useWorkbench((s) => s.removeColumn);
  const commitRename = useWorkbench((s) => s.commitRename);
  // The fields as they stood when this input took the focus.
  const before = useRef<string[] | null>(null);
  const commit = () => {
    const start = before.current;
    before.current = null;
    const now = useWorkbench.getState().works.find((w) => w.id === work.id);
    if (start && now) void commitRename(now.csvPath, start, now.selectedFields);
  };
  return (
    <th className={`${cell} min-w-24 border-zinc-700`}>
      <div className="flex items-center gap-1">
        <input
          className={
            "w-full min-w-16 rounded-[0.25rem] bg-transparent px-0.5 text-xs " +
            "font-bold text-zinc-200 outline-none focus:bg-zinc-800"
          }
          title={field}
          aria-label={`Column ${index + 1}`}
          value={columnName(field)}
          onFocus={() => (before.current = work.selectedFields)}
          onChange={(e) => renameColumn(work, index, e.target.value)}
          onBlur={commit}
          onKeyDown={(e) => e.key === "Enter" && e.currentTarget.blur()}
        />
        <button
          className={`${bareButton} w-3 shrink-0 text-xs leading-none text-zinc-600 hover:text-red-400`}
          title="Remove column"
          onClick={() => void removeColumn(work, index)}
        >
          ×
        </button>
      </div>
    </th>
  );
}

function ResultTable({ work }: { work: WorkRecord }) {
  const rows = useWorkbench((s) => s.tableRows);
  const scrollRef = useRef<HTMLDivElement>(null);
  const columns = work.selectedFields.map(columnName);
  // Rows all have one height, so the rows in view follow from the scroll
  // offset alone: a draw costs the same at ten rows as at a million.
  const box = useScrollBox(scrollRef);
  // The room a row takes above and below those drawn; less than a row in a table too tall to lay out.
  const rowPx = Math.min(ROW_HEIGHT, MAX_HEIGHT / Math.max(1, rows.length));
  const first = Math.max(0, Math.min(rows.length, Math.floor(box.top / rowPx)) - OVERSCAN);
  const end = Math.min(rows.length, first + Math.ceil(box.height / ROW_HEIGHT) + 2 * OVERSCAN + 1);
  const padTop = first * rowPx;
  const padBottom = Math.max(0, rows.length - Math.max(first, end)) * rowPx;
  const shown = Array.from({ length: Math.max(0, end - first) }, (_, k) => first + k);
  const span = columns.length + 1;

  return (
    <div
      ref={scrollRef}
      className={
        "h-scroll thin-scroll thin-scroll-dim mx-0.5 mb-0.5 min-h-0 " +
        `flex-1 overflow-auto border border-zinc-600 bg-black ${ownBox}`
      }
    >
      <table className="min-w-full border-collapse text-xs text-zinc-300">
        <thead className="sticky top-0 z-10 bg-zinc-900 font-bold">
          <tr>
            <th className={`${cell} w-8 border-zinc-700 text-center text-zinc-500`}>#</th>
            {columns.map((_, i) => (
              <HeaderCell key={i} work={work} index={i} />
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.length === 0 ? (
            <tr>
              <td colSpan={span} className="border border-zinc-800 p-2 text-center text-xs text-zinc-600">
                Press REFRESH to load fetched data.
              </td>
            </tr>
          ) : (
            <>
              {padTop > 0 && <tr style={{ height: padTop }} aria-hidden="true" />}
              {shown.map((index) => {
                return (
                  <tr key={index} style={{ height: ROW_HEIGHT }} className="hover:bg-zinc-900">
                    <td className={`${cell} border-zinc-800 text-center text-zinc-600`}>{index + 1}</td>
                    {columns.map((name, i) => (
                      <td key={i} className={`${cell} border-zinc-800 whitespace-nowrap`}>
                        {shownText(rows.cell(index, name))}
                      </td>
                    ))}
                  </tr>
                );
              })}
            </>
          )}
        </tbody>
      </table>
      {/* Outside the table: rows added below the view change the room left
          for them, not the table, which is then neither laid out nor drawn again. */}
      {padBottom > 0 && <div style={{ height: padBottom }} aria-hidden="true" />}
    </div>
  );
}

export function TableView() {
  const work = useActiveSettings();
  const loadCsv = useWorkbench((s) => s.loadCsv);
  const addCreatedAtColumn = useWorkbench((s) => s.addCreatedAtColumn);
  if (!work) return null;
  return (
    <section className="flex h-full min-h-0 w-full flex-col bg-zinc-900">
      <div className="sectionHead shrink-0 gap-2">
        <span className="whitespace-nowrap">Table</span>
        <div className="flex items-center gap-px">
          <button className={toolEdge} title="Add created_at column" onClick={() => void addCreatedAtColumn(work)}>
            <img src="/moretime.svg" alt="" />
          </button>
          <button
            className={toolEdge}
            title="Refresh table with latest fetch data"
            onClick={() => work.csvPath && void loadCsv(work.csvPath)}
          >
            <img src="/refresh.svg" alt="" />
          </button>
        </div>
      </div>
      {work.selectedFields.length === 0 ? (
        <div
          className={
            "h-scroll thin-scroll thin-scroll-dim mx-0.5 mb-0.5 min-h-0 " +
            "flex-1 overflow-auto border border-zinc-600 bg-black"
          }
        >
          <p className="block p-2 text-xs text-zinc-600">
            No columns selected. Use Data Structure view to select fields, then press Apply.
          </p>
        </div>
      ) : (
        <ResultTable work={work} />
      )}
    </section>
  );
}
