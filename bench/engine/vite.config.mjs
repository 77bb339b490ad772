// Builds engineRun.ts with the page's sources into one Node script.
// Run from page/ (its node_modules): npx vite build --config ../bench/engine/vite.config.mjs
export default {
  logLevel: "warn",
  ssr: { noExternal: true },
  build: {
    ssr: new URL("./engineRun.ts", import.meta.url).pathname,
    outDir: process.env.ENGINE_BENCH_OUT ?? "/tmp/quennivar-engine-bench",
    emptyOutDir: true,
    target: "node20",
    rollupOptions: { output: { entryFileNames: "engineRun.mjs" } },
  },
};
