// Builds parseCost.ts with the page's sources into one script defining the
// global ParseCost, for Node and the web view alike. Run from page/ (its
// node_modules): PARSE_COST_OUT=<dir> npx vite build --config ../bench/engine/parseCost.vite.mjs
export default {
  logLevel: "warn",
  build: {
    outDir: process.env.PARSE_COST_OUT ?? "/tmp/quennivar-parse-cost",
    emptyOutDir: true,
    minify: false,
    target: "es2022",
    lib: {
      entry: new URL("./parseCost.ts", import.meta.url).pathname,
      name: "ParseCost",
      formats: ["iife"],
      fileName: () => "parseCost.js",
    },
  },
};
