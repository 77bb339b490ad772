// The engine's JSON reader beside JSON.parse on typical 1 KB records, in Node
// and, given a test build, in its real web view (each ratio is measured in
// the same run as its own floor). Usage: node parseCostMeasure.mjs <bundle>
// [webview]; the web view needs the session of e2e/lib/xsession.sh.
import { readFileSync } from "node:fs";
import vm from "node:vm";

const [bundle, where] = process.argv.slice(2);
const code = readFileSync(bundle, "utf8");

function print(place, result) {
  for (const [name, r] of Object.entries(result)) {
    console.log(
      `${place}, ${name} record (${r.bytes} bytes): JSON.parse ${r.jsonParseUs.toFixed(2)} µs, ` +
        `engine reader ${r.readerUs.toFixed(2)} µs = ${r.ratio.toFixed(2)}× JSON.parse (goal ≤ 1.30×)`,
    );
  }
}

const context = vm.createContext({ performance, console });
vm.runInContext(`${code}\nthis.ParseCost = ParseCost;`, context);
print("Node", context.ParseCost.measureParseCost());

if (where === "webview") {
  const { startProgram } = await import("../../e2e/lib/program.mjs");
  const program = await startProgram();
  try {
    await program.session.setTimeouts({ script: 600_000 });
    const out = await program.session.execute(`${code}\nreturn JSON.stringify(ParseCost.measureParseCost());`);
    print("web view", JSON.parse(out));
  } finally {
    await program.close();
  }
}
