import { Footer } from "./views/Footer";
import { HomeScreen } from "./views/HomeScreen";
import { NavBar } from "./views/NavBar";
import { Workspace } from "./views/Workspace";
import { useIsHome } from "./views/useActiveWork";
import { useWheelHook } from "./views/wheelHook";

export function App() {
  useWheelHook();
  const home = useIsHome();
  return (
    <div className="flex h-svh w-full flex-col overflow-hidden">
      <NavBar />
      <div className="h-8 shrink-0" />
      <main className="min-h-0 flex-1 overflow-hidden">
        {home ? (
          <HomeScreen />
        ) : (
          <>
            <Workspace />
            <div className="h-8 shrink-0" />
          </>
        )}
      </main>
      <Footer />
    </div>
  );
}
