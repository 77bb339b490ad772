/**
 * An append-only list of groups of texts (a table row's cells, a log entry's
 * parts), kept compactly: every CHUNK groups share one string holding all
 * their texts, with the ends of the texts in a typed array, in place of a
 * string and an object per text. A read is a slice of that string.
 *
 * A list is a snapshot: appending gives a new list and leaves the old one
 * as it was. Snapshots share what they hold in common (the groups already
 * stored are never copied), so appending costs the texts appended, however
 * long the list has grown.
 */
export const CHUNK = 1024;

/** CHUNK groups in one string. */
interface SealedChunk {
  text: string;
  /** End of each text in `text`. */
  ends: Uint32Array;
  /** Index in `ends` of each group's first text, and one past the last. */
  starts: Uint32Array;
}

/** The groups after the last sealed chunk, until there are CHUNK of them. */
interface OpenChunk {
  texts: string[];
  starts: number[];
}

// Shared by the snapshots made by appending to one another. Each reads only
// its own first `length` groups, which never change once stored.
class Store {
  sealed: SealedChunk[] = [];
  open: OpenChunk = { texts: [], starts: [0] };
  length = 0;

  push(group: readonly string[]): void {
    const open = this.open;
    for (const text of group) open.texts.push(text);
    open.starts.push(open.texts.length);
    this.length++;
    if (open.starts.length > CHUNK) this.seal();
  }

  private seal(): void {
    const { texts, starts } = this.open;
    const ends = new Uint32Array(texts.length);
    let end = 0;
    texts.forEach((text, i) => (ends[i] = end += text.length));
    // One flat string in place of many: join makes a new string of all of them.
    this.sealed.push({ text: texts.join(""), ends, starts: Uint32Array.from(starts) });
    this.open = { texts: [], starts: [0] };
  }
}

export class TextGroups {
  private constructor(
    private readonly store: Store,
    readonly length: number,
  ) {}

  static empty(): TextGroups {
    return new TextGroups(new Store(), 0);
  }

  static of(groups: Iterable<readonly string[]>): TextGroups {
    const store = new Store();
    for (const group of groups) store.push(group);
    return new TextGroups(store, store.length);
  }

  /** This list with `groups` after its own; this list stays as it is. */
  append(groups: Iterable<readonly string[]>): TextGroups {
    let store = this.store;
    // Another list was made by appending to this one: its groups are not
    // ours. An empty list (often one shared as a default) keeps none either.
    if (store.length !== this.length || this.length === 0) {
      store = new Store();
      for (let i = 0; i < this.length; i++) store.push(this.group(i));
    }
    for (const group of groups) store.push(group);
    return new TextGroups(store, store.length);
  }

  /** True when this list begins with every group of `other`, as stored there. */
  extends(other: TextGroups): boolean {
    return other.length === 0 || (other.store === this.store && other.length <= this.length);
  }

  /** How many texts group `i` holds. */
  size(i: number): number {
    const { chunk, k } = this.place(i);
    return chunk.starts[k + 1] - chunk.starts[k];
  }

  /** Text `t` of group `i`; undefined beyond the group. */
  text(i: number, t: number): string | undefined {
    const { chunk, k } = this.place(i);
    const at = chunk.starts[k] + t;
    if (t < 0 || at >= chunk.starts[k + 1]) return undefined;
    if ("texts" in chunk) return chunk.texts[at];
    return chunk.text.slice(at === 0 ? 0 : chunk.ends[at - 1], chunk.ends[at]);
  }

  group(i: number): string[] {
    const out: string[] = [];
    for (let t = 0, n = this.size(i); t < n; t++) out.push(this.text(i, t) as string);
    return out;
  }

  private place(i: number): { chunk: SealedChunk | OpenChunk; k: number } {
    if (!Number.isInteger(i) || i < 0 || i >= this.length) throw new RangeError(`No group ${i} of ${this.length}`);
    const n = Math.floor(i / CHUNK);
    const sealed = this.store.sealed;
    return { chunk: n < sealed.length ? sealed[n] : this.store.open, k: i - n * CHUNK };
  }
}
