/// <reference types="vitest/config" />
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { readFileSync } from "node:fs";

// The version is CMake's project version, handed over by the build; runs
// outside it (tests, a bare vite build) read package.json's, which a C++
// test keeps equal to CMake's.
const packageVersion: string = JSON.parse(readFileSync(new URL("./package.json", import.meta.url), "utf8")).version;
const appVersion = process.env.QUENNIVAR_VERSION || packageVersion;

// The built files are embedded into the executable, so the build must be
// self-contained: one script, one style sheet, the icons copied as they are.
export default defineConfig({
  plugins: [react(), tailwindcss()],
  define: { __APP_VERSION__: JSON.stringify(appVersion) },
  publicDir: "icons",
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: false,
    cssCodeSplit: false,
    rollupOptions: {
      output: {
        // One character past Latin-1 makes the web view hold the whole
        // script as 16-bit text; escaped, it keeps one byte a character.
        charset: "ascii",
        entryFileNames: "assets/index-[hash].js",
        assetFileNames: "assets/index-[hash][extname]",
      },
    },
  },
  test: {
    environment: "jsdom",
    include: ["src/**/*.test.{ts,tsx}"],
  },
});
