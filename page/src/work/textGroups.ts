/**
 * An append-only list of groups of texts (a table row's cells, a log entry's
 * parts), kept compactly: every CHUNK groups share one string holding all
 * their texts, with the ends of the texts in a typed array, in place of a
 * string and an object per text. A read is a slice of that string.
 *
 * A list is a snapshot: appending gives a new list and leaves the old one
 * as it was. Snapshots share what they hold in common: appending copies at
 * most the last chunk, however long the list has grown. The texts of an
 * append are packed at once, so no string of a row or an entry, nor the
 * answer it was cut from, outlives the append.
 */
export const CHUNK = 1024;

/** Up to CHUNK groups in one string. */
interface Chunk {
  text: string;
  /** End of each text in `text`. */
  ends: Uint32Array;
  /** Index in `ends` of each group's first text, and one past the last. */
  starts: Uint32Array;
}

function packed(groups: readonly (readonly string[])[]): Chunk {
  let count = 0;
  for (const group of groups) count += group.length;
  const texts = new Array<string>(count);
  const ends = new Uint32Array(count);
  const starts = new Uint32Array(groups.length + 1);
  let at = 0;
  let end = 0;
  for (let k = 0; k < groups.length; k++) {
    for (const text of groups[k]) {
      texts[at] = text;
      ends[at++] = end += text.length;
    }
    starts[k + 1] = at;
  }
  // join makes one new flat string: the texts given, and whatever larger
  // strings they were cut from, are let go as soon as they are stored.
  return { text: texts.join(""), ends, starts };
}

function textOf(chunk: Chunk, at: number): string {
  return chunk.text.slice(at === 0 ? 0 : chunk.ends[at - 1], chunk.ends[at]);
}

function groupOf(chunk: Chunk, k: number): string[] {
  const out: string[] = [];
  for (let at = chunk.starts[k]; at < chunk.starts[k + 1]; at++) out.push(textOf(chunk, at));
  return out;
}

// Shared by the snapshots made by appending to one another. Each reads only
// its own first `length` groups, which read the same once stored: a last
// chunk not yet full is packed again with the groups appended after it,
// and the new chunk holds its groups in the same places.
class Store {
  chunks: Chunk[] = [];
  length = 0;

  push(groups: Iterable<readonly string[]>): void {
    const last = this.chunks.length * CHUNK - this.length;
    let batch: (readonly string[])[] = [];
    if (last > 0) {
      const chunk = this.chunks.pop() as Chunk;
      for (let k = 0; k < CHUNK - last; k++) batch.push(groupOf(chunk, k));
    }
    for (const group of groups) {
      batch.push(group);
      this.length++;
      if (batch.length === CHUNK) {
        this.chunks.push(packed(batch));
        batch = [];
      }
    }
    if (batch.length > 0) this.chunks.push(packed(batch));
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
    store.push(groups);
    return new TextGroups(store, store.length);
  }

  /** This list with `groups` after its own; this list stays as it is. */
  append(groups: Iterable<readonly string[]>): TextGroups {
    let store = this.store;
    // Another list was made by appending to this one: its groups are not
    // ours. An empty list (often one shared as a default) keeps none either.
    if (store.length !== this.length || this.length === 0) {
      store = new Store();
      store.push(Array.from({ length: this.length }, (_, i) => this.group(i)));
    }
    store.push(groups);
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
    return textOf(chunk, at);
  }

  /** The length of text `t` of group `i`, read without making the text; 0 beyond the group. */
  textLength(i: number, t: number): number {
    const { chunk, k } = this.place(i);
    const at = chunk.starts[k] + t;
    if (t < 0 || at >= chunk.starts[k + 1]) return 0;
    return chunk.ends[at] - (at === 0 ? 0 : chunk.ends[at - 1]);
  }

  group(i: number): string[] {
    const { chunk, k } = this.place(i);
    return groupOf(chunk, k);
  }

  private place(i: number): { chunk: Chunk; k: number } {
    if (!Number.isInteger(i) || i < 0 || i >= this.length) throw new RangeError(`No group ${i} of ${this.length}`);
    const n = Math.floor(i / CHUNK);
    return { chunk: this.store.chunks[n], k: i - n * CHUNK };
  }
}
