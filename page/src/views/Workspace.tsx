import { DataStructureView } from "./DataStructureView";
import { LogView } from "./LogView";
import { TableView } from "./TableView";
import { WorkForm } from "./WorkForm";

/**
 * The active tab's panels. Below 96rem the Data Structure and Table views sit
 * side by side under the form; from 96rem the table takes the right part.
 * Each arrangement has its own copy of those two views, kept mounted while
 * hidden so a copy's ticks survive a trip through the other arrangement.
 */
export function Workspace() {
  return (
    <div className="flex min-h-0 flex-1 gap-1">
      <div className="flex w-full min-w-0 flex-col gap-1 wide:w-1/2 wide:max-w-120 wide:shrink-0">
        <WorkForm />
        <div className="flex min-h-0 flex-1 gap-1 wide:flex-col">
          <div data-arrangement="narrow" className="flex h-full w-full max-w-80 min-w-0 wide:hidden">
            <DataStructureView />
          </div>
          <div data-arrangement="wide" className="hidden min-h-0 flex-1 wide:flex">
            <DataStructureView />
          </div>
          <div className="flex min-w-1/2 flex-1 flex-col gap-1 wide:min-w-0 wide:flex-none">
            <div data-arrangement="narrow" className="flex min-h-0 flex-1 wide:hidden">
              <TableView />
            </div>
            <div className="h-30 shrink-0">
              <LogView />
            </div>
          </div>
        </div>
      </div>
      <div data-arrangement="wide" className="hidden h-full min-w-0 flex-1 wide:flex">
        <TableView />
      </div>
    </div>
  );
}
