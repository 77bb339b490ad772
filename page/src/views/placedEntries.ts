import { LogList } from "../work/logList";
import { MAX_HEIGHT } from "./layoutLimit";
import { LineIndex } from "./lineIndex";

/** Height of one line of an entry (leading-5), in pixels. */
export const LINE = 20;
/** A generous average width of a character of an entry, in pixels: too wide only guesses extra lines. */
export const CHAR_WIDTH = 7;
// Entries drawn beyond each edge of the view, so a scroll shows no blank before the next draw.
const OVERSCAN = 8;

/** Which entries to draw and the room left for those above and below them. */
export interface EntryWindow {
  first: number;
  end: number;
  padTop: number;
  padBottom: number;
  /** The entry at the top of the view; -1 while following the end. */
  anchor: number;
}

export function atEnd(box: HTMLElement): boolean {
  return box.scrollHeight - box.scrollTop - box.clientHeight < 2;
}

/**
 * Where each entry of a log stands. An entry not yet drawn is guessed from
 * its length at the box's width in characters; one drawn keeps its measured
 * height until the width changes. Entries added to the end are placed alone;
 * another list, or another width, places them all again.
 */
export class PlacedEntries {
  private index = new LineIndex();
  private source = LogList.EMPTY;
  private charsPerLine = 0;

  sync(logs: LogList, charsPerLine: number): void {
    const n = this.index.length;
    const extends_ = charsPerLine === this.charsPerLine && logs.extends(this.source) && logs.length >= n;
    if (!extends_) this.index.clear();
    this.source = logs;
    this.charsPerLine = charsPerLine;
    for (let i = this.index.length; i < logs.length; i++) {
      this.index.push(Math.max(1, Math.ceil((logs.textLength(i) + 3) / charsPerLine)));
    }
  }

  /** The last entries, enough to fill `height` however short each is. */
  endWindow(height: number): EntryWindow {
    const n = this.index.length;
    const first = Math.max(0, n - Math.ceil(height / LINE) - 1);
    return { first, end: n, padTop: this.index.before(first) * this.linePx(), padBottom: 0, anchor: -1 };
  }

  /** The entries in view with the box scrolled to `top`. */
  window(top: number, height: number): EntryWindow {
    const n = this.index.length;
    const px = this.linePx();
    const anchor = this.index.indexAt(Math.floor(top / px));
    const first = Math.max(0, anchor - OVERSCAN);
    const end = Math.min(n, this.index.indexAt(Math.floor((top + height) / px)) + 1 + OVERSCAN);
    const padTop = this.index.before(first) * px;
    const padBottom = (this.index.total() - this.index.before(end)) * px;
    // A shrunk log places by proportion: there is no growth to make up for.
    return { first, end, padTop, padBottom, anchor: px === LINE ? anchor : -1 };
  }

  /** The room a line takes above and below the drawn entries. */
  private linePx(): number {
    return Math.min(LINE, MAX_HEIGHT / Math.max(1, this.index.total()));
  }

  /**
   * Keeps the measured lines of the drawn entries (children of `list`
   * carrying data-index) and gives how far the entries above `anchor` have
   * grown, in pixels.
   */
  measure(list: HTMLElement, anchor: number): number {
    let shift = 0;
    for (const child of Array.from(list.children)) {
      const at = (child as HTMLElement).dataset.index;
      const height = (child as HTMLElement).offsetHeight;
      // No height means no layout (a hidden view): nothing is learnt.
      if (at === undefined || height === 0) continue;
      const i = Number(at);
      const lines = Math.max(1, Math.round(height / LINE));
      const was = this.index.lines(i);
      if (lines === was) continue;
      this.index.set(i, lines);
      if (i < anchor) shift += (lines - was) * LINE;
    }
    return shift;
  }
}
