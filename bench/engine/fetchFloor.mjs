// The floor for the engine's requests: Node's fetch alone, with the same
// workers and URLs, parsing each body and keeping nothing.
// Usage: node fetchFloor.mjs <base-url> <ids> <concurrency>
const [base, idText, concurrencyText] = process.argv.slice(2);
const n = Number(idText);
let next = 0;
const t0 = performance.now();
async function worker() {
  for (;;) {
    const i = next++;
    if (i >= n) return;
    const response = await fetch(`${base}/item/${i + 1}`);
    await response.json();
  }
}
await Promise.all(Array.from({ length: Number(concurrencyText) }, worker));
console.log(JSON.stringify({ total: performance.now() - t0 }));
