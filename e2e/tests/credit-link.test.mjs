// The footer's credit link on the home screen is handed to the link opener
// (which, in the test build, records the address instead of starting a
// browser), and the page stays where it is.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync, rmSync } from "node:fs";
import { withProgram } from "../lib/program.mjs";
import { waitFor } from "../lib/wait.mjs";

const record = process.env.SHELL_OPENER_RECORD;
const opened = () => (existsSync(record) ? readFileSync(record, "utf8").split("\n").filter(Boolean) : []);

test("clicking the credit link asks the opener to open the maker's address", { timeout: 60_000, skip: !record && "SHELL_OPENER_RECORD is not set (run through e2e/run.sh)" }, (t) =>
  withProgram(t, async (program) => {
    rmSync(record, { force: true });
    const { session } = program;
    const link = await waitFor("the credit link", async () => (await session.findAllByXPath("//footer//a[normalize-space()='Kestrovane']"))[0]);
    const href = await link.property("href");
    assert.match(href, /^https?:\/\//);
    assert.equal(await link.attribute("target"), "_blank");
    const footer = await session.find("footer");
    assert.match(await footer.text(), /Quennivar by\s*Kestrovane/);

    const before = await session.url();
    await link.click();
    const urls = await waitFor("the opener to be asked", () => opened().length > 0 && opened());
    assert.deepEqual(urls, [href]);
    assert.equal(await session.url(), before, "the page does not navigate");

    // Addresses outside the opener's scope are refused and nothing is opened.
    const refused = await program.invoke("plugin:opener|open_url", { url: "file:///etc/passwd" });
    assert.deepEqual(refused, { rejected: "Not allowed to open url file:///etc/passwd", kind: "string" });
    assert.deepEqual(opened(), [href]);
  }),
);
