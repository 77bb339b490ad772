import { memo } from "react";
import { bareButton } from "./sharedClasses";
import { childPath, isNode, labelOf, leafText, type JsonObject } from "./sampleTree";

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
  const text = leafText(value);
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

/** The entries of one object; each level sits 0.75rem right of its parent. */
export const DataTree = memo(function DataTree(props: TreeProps) {
  const { node, path: parent, isOpen, onToggle } = props;
  return (
    <>
      {Object.entries(node).map(([key, value]) => {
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
    </>
  );
});
