// The program's version ("1.0.0"), put in by the build (vite.config.ts).
declare const __APP_VERSION__: string;
