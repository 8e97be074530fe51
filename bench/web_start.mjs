// The page's benchmark: from opening the page to KORVEX waiting at its entry menu (the
// menu drawn), in headless Chromium on this machine, and the site's size as sent.
//   node web_start.mjs SITE NPM_FOLDER [RUNS]
import { createRequire } from "node:module";
import { readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { serve } from "../web/serve.mjs";

const [site, npmFolder] = process.argv.slice(2, 4).map((a) => resolve(a));
const runs = Number(process.argv[4] || 9);
const require = createRequire(join(npmFolder, "package.json"));
const puppeteer = require("puppeteer-core");

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/index.html?size=1920x1080`;
const browser = await puppeteer.launch({ executablePath: process.env.KORVEX_CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu", "--force-device-scale-factor=1"] });
const first = [], again = [];
try {
  for (let k = 0; k < runs; ++k) {
    // A new context: nothing cached, no storage (a first visit); then the same page again.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1920, height: 1080 + 34 });
    for (const times of [first, again]) {
      await page.goto(address);
      await page.waitForFunction(() => window.korvexPage && window.korvexPage.firstWaitMs > 0, { timeout: 30000 });
      times.push(await page.evaluate(() => window.korvexPage.firstWaitMs));
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}

const TARGET_MS = 1000;
const row = (name, what, ms) =>
  console.log(`${name.padEnd(28)} ${what.padEnd(52)} ${ms.toFixed(0).padStart(6)} ms ${String(TARGET_MS).padStart(6)} ms  ${ms <= TARGET_MS ? "met" : "MISSED"}`);
console.log(`${"benchmark".padEnd(28)} ${"what".padEnd(52)} ${"median".padStart(9)} ${"target".padStart(9)}`);
row("WebStartToEntryMenu", `page opened to the entry menu, first visit (${runs} runs)`, median(first));
row("WebStartToEntryMenuAgain", "... the page opened again (cached, storage kept)", median(again));

console.log("\nsite file                        bytes     gzip -9    brotli");
let total = [0, 0, 0];
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, name));
  const sizes = [bytes.length, gzipSync(bytes, { level: 9 }).length,
                 brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length];
  total = total.map((t, i) => t + sizes[i]);
  console.log(`${name.padEnd(28)} ${sizes.map((s) => String(s).padStart(10)).join("")}`);
}
console.log(`${"the whole site".padEnd(28)} ${total.map((s) => String(s).padStart(10)).join("")}`);
