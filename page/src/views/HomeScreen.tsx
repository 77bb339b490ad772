import { LogoIcon } from "./InlineIcon";

// The home screen shows the version's first two parts: "v1.0" for 1.0.0.
const shortVersion = "v" + __APP_VERSION__.split(".").slice(0, 2).join(".");

export function HomeScreen() {
  return (
    <section className="flex min-h-0 w-full flex-1 flex-col items-center justify-center gap-8">
      <div className="relative flex flex-col items-center">
        <div className="flex items-start gap-4">
          <LogoIcon label="Quennivar logo" className="h-auto w-20" />
          <div className="-mt-2 flex flex-col">
            <h1 className="text-[1.5rem] leading-[2.25rem] font-black tracking-tighter text-zinc-400">Quennivar</h1>
            <p className="leading-[1.125rem] whitespace-nowrap text-zinc-500">
              Plovashing
              <br />
              API data
              <br />
              into local DB
            </p>
          </div>
        </div>
        <span className="absolute right-0 bottom-2 text-xs text-zinc-400">{shortVersion}</span>
      </div>
    </section>
  );
}
