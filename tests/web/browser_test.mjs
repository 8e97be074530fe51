// KORVEX in Debian's Chromium, headless, driven through the DevTools protocol: replay
// scripts carried out by real clicks and keys on the page, their pictures held against
// the user guide's pictures (made by the desktop program) or against the desktop
// korvex-replay's pictures of the same script, to the pixel; and the page's own cases
// (page_cases.mjs): reloads, keys, the window as text, phones, files, the site.
//   node browser_test.mjs SITE KORVEX_REPLAY NPM_FOLDER OUTPUT_FOLDER [CASE...]
// Exit status 0 when every case passed; each case's pictures are left in OUTPUT_FOLDER.
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../../web/serve.mjs";
import * as S from "./browser_support.mjs";
import { PAGE_CASES, STORE_AT_WAIT } from "./page_cases.mjs";

const [site, replay, npmFolder, output, ...only] = process.argv.slice(2).map((a, i) => (i < 4 ? resolve(a) : a));
S.load(npmFolder);
const { PNG } = S;

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const GUIDE = join(ROOT, "docs");
const FIXTURES = join(ROOT, "tests/fixtures");
const SCRIPTS = join(ROOT, "tests/web/scripts");
const BAR = 34;              // the page's button bar above the canvas, one row of it
const SLACK = 60;            // room for the bar's message line to take a second row
const COMPANION = [1280, 1010];  // a companion's window: the guide's 1280 x 900 picture and the status strip
const { WAIT_MS } = S;

// The guide's bandivo chart, 1280 x 900, as bandivo's own "PNG" button saves it.
const BANDIVO_CHART = { action: "button PNG", saved: "KORVEX.png", expected: () => join(GUIDE, "images/bandivo.png") };

// Ways to open the page again right after a change, as people do; each gives the page
// to go on with.
const REOPEN = {
  "reloaded": async (page) => {
    await page.reload();
    return page;
  },
  "opened again at its address": async (page, address) => {
    await page.goto(address);
    return page;
  },
  "closed and opened again in a new tab": async (page, address) => {
    const context = page.browserContext(), viewport = page.viewport();
    await page.close();
    const again = await context.newPage();
    await again.setViewport(viewport);
    await again.goto(address);
    return again;
  },
  // Back may bring the page from the browser's cache, the program going on where it was:
  // then the change must be in it, and the reload after it finds the files.
  "left and come back to": async (page) => {
    await page.goto("about:blank");
    await page.goBack();
    await S.settle(page.mainFrame());
    if (await page.evaluate(() => window.korvexPage.restored === true)) {
      const lines = await S.shownLines(page.mainFrame());
      if (!lines.some((l) => l.includes("0.45000 GHz."))) throw new Error(`back from the cache the page reads ${lines.join(" / ")}`);
      const files = await page.$$eval("#files option", (o) => o.map((e) => e.value));
      if (!files.includes("KORVEX.KVX")) throw new Error(`back from the cache the page lists ${files.join(", ")}`);
      await page.reload();
    }
    return page;
  },
};

// Each case: files put into the program's folder by the page's upload button (then the
// page is opened again, so that KORVEX starts with them), scripts run one after another
// with the page opened again between them, and where the expected pictures come from.
const CASES = [
  ...readdirSync(join(GUIDE, "scripts")).filter((f) => f.endsWith(".replay")).sort().map((f) => {
    const stem = f.replace(/\.replay$/, "");
    const setup = join(GUIDE, "scripts", stem + ".set");
    return { name: "guide " + stem, uploads: existsSync(setup) ? [[setup, "KORVEX.SET"]] : [],
             scripts: [join(GUIDE, "scripts", f)], expected: "guide", companions: { bandivo: BANDIVO_CHART } };
  }),
  { name: "circuit saved, page reloaded, circuit read back", uploads: [],
    scripts: ["edit_and_save", "read_back"].map((s) => join(SCRIPTS, s + ".replay")), expected: "desktop" },
  { name: "uploaded Touchstone file as a load", uploads: [[join(FIXTURES, "touchstone/ex_8.s1p"), "ex_8.s1p"]],
    scripts: [join(SCRIPTS, "touchstone_load.replay")], expected: "desktop" },
  // Nothing lost: the page opened again (for real) right after the program changed the
  // circuit and a setting, before anything was saved by the user.
  ...Object.keys(REOPEN).map((how) => ({
    name: `circuit and settings kept when the page is ${how} right after a change`, uploads: [],
    scripts: ["left_unsaved", "read_korvex_kvx"].map((s) => join(SCRIPTS, s + ".replay")), expected: "desktop",
    reopen: how })),
  // The same with the page's write at each wait taken out: the reload must lose the work,
  // or the case above could not tell.
  { name: "mutation: a page that does not store at each wait fails the reload case", uploads: [],
    scripts: ["left_unsaved", "read_korvex_kvx"].map((s) => join(SCRIPTS, s + ".replay")), expected: "desktop",
    reopen: "reloaded", mutate: STORE_AT_WAIT, mustFail: true },
  { name: "companion opened by itself, KORVEX going on", uploads: sweepFiles,
    scripts: [join(SCRIPTS, "companion_alone.replay")], expected: "guide",
    companions: { bandivo: BANDIVO_CHART } },
  { name: "fenrik opened by itself on a drawing file, closed", uploads: drawingFiles,
    scripts: [join(SCRIPTS, "fenrik_alone.replay")], expected: "guide",
    companions: { fenrik: { action: "key p", saved: "FILE2.png", expected: () => join(drawings, "fenrik.png") } } },
  // A chart file that is none: a Touchstone file uploaded under a chart file's name.
  { name: "companion that cannot read its file, from the page", uploads: [[join(FIXTURES, "touchstone/ex_8.s1p"), "BAD.BDV"]],
    scripts: [join(SCRIPTS, "companion_bad_file.replay")], expected: "guide" },
  { name: "File menu: Save... and Print...", uploads: [], files: ["KORVEX_1.png"], printed: 1,
    scripts: [join(SCRIPTS, "file_menu.replay")], expected: "desktop" },
];

// A main menu recorded as a drawing file by the desktop program, and the desktop fenrik's
// picture of it at the companion window's size.
let drawings = null;
function drawingFiles() {
  drawings = mkdtempSync(join(tmpdir(), "korvex-drawing-"));
  writeFileSync(join(drawings, "KORVEX.SET"), "korvex.kvx\nFNRFILE\n");
  writeFileSync(join(drawings, "record.replay"), "size 1280 1024\nkey Enter\nbutton Quarter-wave transformer.\nkey Enter\nbutton Exit\n");
  S.desktop(drawings, replay, join(drawings, "record.replay"), drawings);
  S.desktop(drawings, join(dirname(replay), "fenrik"), "--size", String(COMPANION[0]), String(COMPANION[1] - 110),
            "--png", "fenrik.png", "FILE2.FNR");
  return [[join(drawings, "FILE2.FNR"), "FILE2.FNR"]];
}

// The chart files of the guide's sweep, as the desktop program writes them.
function sweepFiles() {
  const folder = mkdtempSync(join(tmpdir(), "korvex-sweep-"));
  copyFileSync(join(GUIDE, "scripts/05_sweep.set"), join(folder, "KORVEX.SET"));
  S.desktop(folder, replay, join(GUIDE, "scripts/05_sweep.replay"), folder);
  return ["KORVEX.BDV", "KORVEX.GAM"].map((name) => [join(folder, name), name]);
}

// The desktop program's pictures of the same scripts, from the same files.
function desktopPictures(c, uploads) {
  const folder = mkdtempSync(join(tmpdir(), "korvex-desktop-"));
  for (const [from, name] of uploads) copyFileSync(from, join(folder, name));
  for (const [k, s] of c.scripts.entries()) {
    // The browser's own lines left out.
    const script = join(folder, `script-${k}.replay`);
    writeFileSync(script, readFileSync(s, "utf8").split("\n").filter((l) => !l.trim().startsWith("@")).join("\n"));
    S.desktop(folder, replay, script, folder);
  }
  return folder;
}

// A companion shown over KORVEX: where the case says so, its picture saved by its own
// control (bandivo's "PNG" button, fenrik's P key) held against the expected one; then it
// is closed by the frame's Close button, and the frame must go.
async function companion(page, c, failures, shots) {
  // One that cannot start ends by itself at once.
  await page.waitForFunction(() => !window.korvexPage.companionOpen() || (() => {
    const w = document.getElementById("frame").contentWindow;
    return w && w.korvexPage && w.korvexPage.idle() && w.korvexPage.ended() === null;
  })(), { timeout: WAIT_MS });
  if (!(await page.evaluate(() => window.korvexPage.companionOpen()))) return;
  const handle = await page.$("#frame");
  const frame = await handle.contentFrame();
  const program = new URL(frame.url()).searchParams.get("program");
  shots.push(program);
  const check = (c.companions || {})[program];
  if (check) {
    await S.step(page, frame, check.action, program);
    await frame.waitForFunction(() => window.korvexPage.idle(), { timeout: WAIT_MS });
    const bytes = Buffer.from(await frame.evaluate((n) => Array.from(window.korvexPage.readFile(n)), check.saved));
    writeFileSync(join(output, c.name.replace(/\W+/g, "_") + "-" + program + ".png"), bytes);
    const d = S.difference(S.decode(bytes), S.decode(readFileSync(check.expected())));
    if (d) failures.push(`${c.name}: ${program}'s picture: ${d}`);
  }
  await page.click("#frame-close");
  await page.waitForFunction(() => !window.korvexPage.companionOpen(), { timeout: WAIT_MS });
}

async function runCase(browser, server, c) {
  const failures = [], shots = [];
  const uploads = typeof c.uploads === "function" ? c.uploads() : c.uploads;
  const expectedFolder = c.expected === "desktop" ? desktopPictures(c, uploads) : join(GUIDE, "images");
  const context = await browser.createBrowserContext();
  let page = await context.newPage();
  try {
    // The print dialog, counted instead of shown.
    await page.evaluateOnNewDocument(() => { window.print = () => { window.printed = (window.printed || 0) + 1; }; });
    if (c.mutate) {
      // The page's script served with the mutation made.
      const original = readFileSync(join(site, "korvex-page.js"), "utf8");
      if (!original.includes(c.mutate)) throw new Error(`the page's script has no "${c.mutate}" to take out`);
      const mutated = original.replace(c.mutate, "");
      await page.setRequestInterception(true);
      page.on("request", (r) => (r.url().split("?")[0].endsWith("/korvex-page.js")
        ? r.respond({ status: 200, contentType: "text/javascript", body: mutated }) : r.continue()));
    }
    let errors = S.watchErrors(page);
    const first = readFileSync(c.scripts[0], "utf8").split("\n").map((l) => l.trim()).find((l) => l && !l.startsWith("#"));
    const size = /^size (\d+) (\d+)$/.exec(first || "") ? first.split(" ").slice(1).map(Number) : [1024, 768];
    await page.setViewport({ width: Math.max(size[0], COMPANION[0] + 2),
                             height: Math.max(size[1] + BAR, COMPANION[1] + 32) + SLACK });
    const address = `http://127.0.0.1:${server.address().port}/index.html?size=${size[0]}x${size[1]}` +
                    `&companion=${COMPANION[0]}x${COMPANION[1]}`;
    const open = async () => {
      await page.goto(address);
      await S.settle(page.mainFrame());
    };
    await open();
    if (uploads.length > 0) {
      const folder = mkdtempSync(join(tmpdir(), "korvex-upload-"));
      const paths = uploads.map(([from, name]) => {
        copyFileSync(from, join(folder, name));
        return join(folder, name);
      });
      const input = await page.$("#upload");
      await input.uploadFile(...paths);
      // A file the folder has already (the setup file, written at the first wait) is
      // replaced when the page asks.
      for (;;) {
        await page.waitForFunction(() => document.getElementById("ask").open ||
                                         !document.getElementById("upload-button").disabled, { timeout: WAIT_MS });
        if (!(await page.evaluate(() => document.getElementById("ask").open))) break;
        await page.click("#ask-yes");
      }
      const names = uploads.map(([, name]) => name);
      await page.waitForFunction((n) => n.every((name) => [...document.querySelectorAll("#files option")].some((o) => o.value === name)),
                                  { timeout: WAIT_MS }, names);
      await page.waitForFunction(() => window.korvexPage.stored(), { timeout: WAIT_MS });
      rmSync(folder, { recursive: true, force: true });
      await open();
    }
    for (const [k, script] of c.scripts.entries()) {
      if (k > 0) {
        // Right after the last step: no wait for the storage.
        if (c.reopen) {
          const again = await REOPEN[c.reopen](page, address);
          if (again !== page) {
            for (const e of errors) failures.push(`${c.name}: the page reported: ${e}`);
            page = again;
            errors = S.watchErrors(page);
          }
        } else {
          await page.goto(address);
        }
        await S.settle(page.mainFrame());
      }
      const lines = readFileSync(script, "utf8").split("\n");
      let left = false;  // "@leave": the page is left as it is, the program not ended
      for (const [n, raw] of lines.entries()) {
        const line = raw.trim();
        if (line === "@leave") {
          left = true;
          break;
        }
        if (!line || line.startsWith("#") || line.startsWith("size ")) continue;
        const where = `${basename(script)} line ${n + 1} (${line})`;
        if (line.startsWith("shot ")) {
          const name = line.slice(5).trim();
          const picture = await S.shot(page, page.mainFrame());
          writeFileSync(join(output, name), PNG.sync.write(picture));
          shots.push(name);
          const expectedFile = join(expectedFolder, name);
          if (!existsSync(expectedFile)) {
            failures.push(`${c.name}: ${where}: no expected picture ${expectedFile}`);
            continue;
          }
          const d = S.difference(picture, S.decode(readFileSync(expectedFile)));
          if (d) failures.push(`${c.name}: ${name}: ${d}`);
          continue;
        }
        await S.step(page, page.mainFrame(), line, where);
        await S.settle(page.mainFrame());
        if (await page.evaluate(() => window.korvexPage.companionOpen())) {
          await companion(page, c, failures, shots);
          await S.settle(page.mainFrame());
        }
      }
      if (left) continue;
      // The end of the script while the program waits is the window's close button.
      if (await page.evaluate(() => window.korvexPage.ended() === null)) await page.evaluate(() => window.korvexPage.close());
      await page.waitForFunction(() => window.korvexPage.ended() !== null, { timeout: WAIT_MS });
      const status = await page.evaluate(() => window.korvexPage.ended());
      if (status !== 0) failures.push(`${c.name}: ${basename(script)}: the program ended with status ${status}`);
      const stack = await page.evaluate(() => [window.korvexPage.waitStack, window.korvexPage.waitStackSize()]);
      deepest = Math.max(deepest, stack[0]);
      room = stack[1];
    }
    // Files the program wrote into its folder, the same pictures as the desktop's.
    for (const name of c.files || []) {
      const bytes = await page.evaluate((n) => Array.from(window.korvexPage.readFile(n)), name).catch(() => null);
      if (!bytes) {
        failures.push(`${c.name}: the program's folder has no ${name}`);
        continue;
      }
      const d = S.difference(S.decode(bytes), S.decode(readFileSync(join(expectedFolder, name))));
      if (d) failures.push(`${c.name}: ${name}: ${d}`);
      shots.push(name);
    }
    if (c.printed !== undefined) {
      const printed = await page.evaluate(() => [window.printed || 0, document.getElementById("print-image").src.slice(0, 22)]);
      if (printed[0] !== c.printed || printed[1] !== "data:image/png;base64,") {
        failures.push(`${c.name}: Print... gave the print dialog ${printed[0]} times (not ${c.printed}), with ${printed[1]}`);
      }
    }
    for (const e of errors) failures.push(`${c.name}: the page reported: ${e}`);
  } catch (e) {
    // A step that cannot be carried out ends the case; what failed before it stays told.
    failures.push(`${c.name}: ${e.message}`);
  } finally {
    await context.close();
    if (c.expected === "desktop") rmSync(expectedFolder, { recursive: true, force: true });
  }
  return { failures, shots };
}

// The deepest wait of all the runs, against the stack kept for waits.
let deepest = 0, room = 0;

// The window follows the browser window's size, and a 2x screen shows each pixel as 2 x 2
// screen pixels, sharp: the page at 640 x 480 pixels, against the desktop's picture of it.
async function sizes(browser, server) {
  const failures = [];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  await page.setViewport({ width: 1000, height: 700 + BAR });
  await page.goto(base);
  await S.settle(page.mainFrame());
  let seen = await page.evaluate(() => { const c = document.getElementById("screen"); return [c.width, c.height]; });
  if (seen[0] !== 1000 || seen[1] !== 700) failures.push(`a 1000 x 700 area gave a ${seen[0]} x ${seen[1]} window`);
  await page.setViewport({ width: 1500, height: 1050 + BAR });
  await page.waitForFunction(() => document.getElementById("screen").getBoundingClientRect().width === 1500, { timeout: WAIT_MS })
    .catch(() => failures.push("the window did not follow the browser window to 1500 pixels wide"));

  const folder = mkdtempSync(join(tmpdir(), "korvex-small-"));
  writeFileSync(join(folder, "small.replay"), "size 640 480\nshot small.png\nbutton Exit\n");
  S.desktop(folder, replay, join(folder, "small.replay"), folder);
  const small = S.decode(readFileSync(join(folder, "small.png")));
  rmSync(folder, { recursive: true, force: true });
  // (The bar takes more than one row at this width.)
  await page.setViewport({ width: 640, height: 480 + 3 * BAR, deviceScaleFactor: 2 });
  await page.goto(base + "?size=640x480");
  await S.settle(page.mainFrame());
  const sharp = await S.shot(page, page.mainFrame());
  const doubled = new PNG({ width: 1280, height: 960 });
  for (let y = 0; y < 960; ++y) {
    for (let x = 0; x < 1280; ++x) {
      const from = ((y >> 1) * 640 + (x >> 1)) * 4, to = (y * 1280 + x) * 4;
      for (let k = 0; k < 4; ++k) doubled.data[to + k] = small.data[from + k];
    }
  }
  writeFileSync(join(output, "sharp_2x.png"), PNG.sync.write(sharp));
  const d = S.difference(sharp, doubled);
  if (d) failures.push(`at 2 screen pixels per pixel: ${d}`);
  await context.close();
  return { failures, shots: ["sharp_2x.png"] };
}

// A second page of KORVEX in the same browser does not start (the two would undo each
// other's files), and starts by itself once the first is closed.
async function secondPage(browser, server) {
  const failures = [];
  const context = await browser.createBrowserContext();
  const address = `http://127.0.0.1:${server.address().port}/index.html?size=1024x768`;
  const first = await context.newPage();
  await first.goto(address);
  await S.settle(first.mainFrame());
  const second = await context.newPage();
  await second.goto(address);
  await second.waitForFunction(() => !document.getElementById("ended").hidden, { timeout: WAIT_MS })
    .catch(() => failures.push("the second page started beside the first"));
  const said = await second.$eval("#ended-text", (e) => e.textContent);
  if (!/open in another tab/.test(said)) failures.push(`the second page says: ${said}`);
  if (!(await first.evaluate(() => window.korvexPage.idle() && window.korvexPage.ended() === null))) {
    failures.push("the first page stopped waiting");
  }
  await first.close();
  await second.waitForFunction(() => window.korvexPage.waits() > 0, { timeout: WAIT_MS })
    .catch(() => failures.push("the second page did not start after the first was closed"));
  await context.close();
  return { failures, shots: [] };
}

mkdirSync(output, { recursive: true });
const server = await serve(site);
const browser = await S.puppeteer.launch({
  executablePath: process.env.KORVEX_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu", "--force-color-profile=srgb",
         "--force-device-scale-factor=1", "--hide-scrollbars"],
});
const env = { site, replay, output, root: ROOT, fixtures: FIXTURES, guide: GUIDE, sweepFiles };
let failed = 0, passed = 0;
try {
  for (const c of [...CASES, { name: "window size and sharp pixels", run: sizes },
                   { name: "one page per browser", run: secondPage },
                   ...PAGE_CASES.map((p) => ({ name: p.name, run: (b, s) => p.run(b, s, env) }))]) {
    if (only.length > 0 && !only.some((o) => c.name.includes(o))) continue;
    const started = Date.now();
    let result;
    try {
      result = c.run ? await c.run(browser, server) : await runCase(browser, server, c);
    } catch (e) {
      result = { failures: [`${c.name}: ${e.message}`], shots: [] };
    }
    if (c.mustFail) {
      // A mutation passes when the case it was made for fails.
      result = result.failures.length > 0
        ? { failures: [], shots: [`the reload case fails without the write: ${result.failures[0].slice(0, 160)}`] }
        : { failures: [`${c.name}: the case passed without the page's write at each wait`], shots: [] };
    }
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    if (result.failures.length === 0) {
      ++passed;
      console.log(`[ PASSED ] ${c.name} (${seconds} s): ${result.shots.join(", ")}`);
    } else {
      ++failed;
      console.log(`[ FAILED ] ${c.name} (${seconds} s)`);
      for (const f of result.failures) console.log("    " + f);
    }
  }
  // Half the room kept is the margin the deepest wait must leave.
  if (room > 0) {
    const line = `deepest wait: ${deepest} bytes of stack kept, of ${room}`;
    if (deepest > room / 2) {
      ++failed;
      console.log(`[ FAILED ] ${line}: less than half is left free`);
    } else {
      console.log(`[ PASSED ] ${line}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
writeFileSync(join(output, "summary.txt"), `passed ${passed}\nfailed ${failed}\n`);
process.exit(failed === 0 ? 0 : 1);
