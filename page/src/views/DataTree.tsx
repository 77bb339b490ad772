import { memo, useMemo, useState } from "react";
import { shownText } from "../csv/csvFormat";
import { bareButton } from "./sharedClasses";
import { childPath, isNode, labelOf, leafText, TREE_PAGE, type JsonObject } from "./sampleTree";

interface TreeProps {
  node: JsonObject;
  path: string;
  ticked: ReadonlySet<string>;
  onTick: (path: string) => void;
  isOpen: (path: string) => boolean;
  onToggle: (path: string) => void;
}

function Leaf({
  path,
  value,
  ticked,
  onTick,
}: { path: string; value: unknown } & Pick<TreeProps, "ticked" | "onTick">) {
  // Laid out whole, a value of megabytes would hold every redraw of the page.
  const text = shownText(leafText(value));
  return (
    <div className="ml-3 flex items-center gap-1">
      <input
        type="checkbox"
        aria-label={path}
        className="accent-green-400"
        checked={ticked.has(path)}
        onChange={() => onTick(path)}
      />
      <span className="text-xs text-zinc-300">{labelOf(path)}</span>
      <span className="max-w-32 truncate text-xs text-zinc-600" title={text}>
        {text}
      </span>
    </div>
  );
}

/**
 * The entries of one object; each level sits 0.75rem right of its parent.
 * A wide object draws its members a page at a time, so that a click on the
 * tree never waits for tens of thousands of rows to be drawn again.
 */
export const DataTree = memo(function DataTree(props: TreeProps) {
  const { node, path: parent, isOpen, onToggle } = props;
  const keys = useMemo(() => Object.keys(node), [node]);
  const [shown, setShown] = useState({ node, count: TREE_PAGE });
  const count = shown.node === node ? shown.count : TREE_PAGE;
  const rest = keys.length - count;
  return (
    <>
      {keys.slice(0, count).map((key) => {
        const value = node[key];
        const path = childPath(parent, key);
        if (!isNode(value))
          return <Leaf key={key} path={path} value={value} ticked={props.ticked} onTick={props.onTick} />;
        const open = isOpen(path);
        return (
          <div key={key} className="ml-3">
            <button
              className={`${bareButton} flex items-center gap-1 text-xs text-zinc-400 hover:text-zinc-200`}
              aria-expanded={open}
              onClick={() => onToggle(path)}
            >
              {open ? "▾" : "▸"}
              <span className="text-zinc-300">{labelOf(path)}</span>
            </button>
            {open && <DataTree {...props} node={value} path={path} />}
          </div>
        );
      })}
      {rest > 0 && (
        <button
          className={`${bareButton} ml-3 block text-xs text-zinc-500 hover:text-zinc-300`}
          onClick={() => setShown({ node, count: count + TREE_PAGE })}
        >
          … {rest.toLocaleString("en-US")} more
        </button>
      )}
    </>
  );
});
