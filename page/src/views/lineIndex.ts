/**
 * The lines each entry of a growing list takes, summed in a Fenwick tree:
 * adding an entry, changing one entry's count, the lines before an entry and
 * the entry at a line each cost O(log n), so a list of a million entries is
 * placed as quickly as one of ten. Four bytes an entry.
 */
export class LineIndex {
  private tree = new Int32Array(1024);
  private count = 0;

  get length(): number {
    return this.count;
  }

  /** Lines of entries [0, i). */
  before(i: number): number {
    let sum = 0;
    for (let k = Math.min(i, this.count); k > 0; k -= k & -k) sum += this.tree[k];
    return sum;
  }

  total(): number {
    return this.before(this.count);
  }

  lines(i: number): number {
    return this.before(i + 1) - this.before(i);
  }

  push(lines: number): void {
    const k = ++this.count;
    if (k >= this.tree.length) {
      const grown = new Int32Array(this.tree.length * 2);
      grown.set(this.tree);
      this.tree = grown;
    }
    // The node at k sums entries (k - lowbit(k), k]: this one and those it covers.
    this.tree[k] = lines + this.before(k - 1) - this.before(k - (k & -k));
  }

  set(i: number, lines: number): void {
    const delta = lines - this.lines(i);
    if (delta === 0) return;
    for (let k = i + 1; k <= this.count; k += k & -k) this.tree[k] += delta;
  }

  /** Empties the index, keeping its room. */
  clear(): void {
    this.tree.fill(0, 0, this.count + 1);
    this.count = 0;
  }

  /** The entry that holds line `line` (0-based); the last entry past the end. */
  indexAt(line: number): number {
    if (this.count === 0) return 0;
    let pos = 0;
    let left = line;
    for (let step = 1 << Math.floor(Math.log2(this.count)); step > 0; step >>= 1) {
      const next = pos + step;
      if (next <= this.count && this.tree[next] <= left) {
        pos = next;
        left -= this.tree[next];
      }
    }
    return Math.min(pos, this.count - 1);
  }
}
