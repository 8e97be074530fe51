// What the browser tests share: the driver and the PNG reader from the locked npm folder,
// the desktop programs run in a folder, pictures compared to the pixel, and the page
// driven as a person would (clicks on captions, keys, taps).
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const WAIT_MS = 30000;
export let puppeteer = null;
export let PNG = null;

export function load(npmFolder) {
  const require = createRequire(join(npmFolder, "package.json"));
  puppeteer = require("puppeteer-core");
  PNG = require("pngjs").PNG;
}

// A desktop program run in a folder (korvex-replay, a companion), its messages shown.
export function desktop(folder, program, ...args) {
  execFileSync(program, args, { cwd: folder, stdio: ["ignore", "ignore", "inherit"] });
}

// The desktop program run on a script (its `shot` lines name the pictures) in a new
// folder, with files copied there first ([from, name]); the folder holds what it wrote.
export function desktopRun(replay, script, files = []) {
  const folder = mkdtempSync(join(tmpdir(), "korvex-desktop-"));
  for (const [from, name] of files) copyFileSync(from, join(folder, name));
  writeFileSync(join(folder, "script.replay"), script);
  desktop(folder, replay, join(folder, "script.replay"), folder);
  return folder;
}

export function decode(bytes) { return PNG.sync.read(Buffer.from(bytes)); }

// Where two pictures differ: null when they are the same to the pixel.
export function difference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `the picture is ${actual.width} x ${actual.height}, expected ${expected.width} x ${expected.height}`;
  }
  let count = 0, first = null;
  for (let i = 0; i < actual.data.length; i += 4) {
    if (actual.data[i] !== expected.data[i] || actual.data[i + 1] !== expected.data[i + 1] ||
        actual.data[i + 2] !== expected.data[i + 2]) {
      if (first === null) first = i / 4;
      ++count;
    }
  }
  if (count === 0) return null;
  return `${count} pixels differ, the first at (${first % actual.width}, ${Math.floor(first / actual.width)})`;
}

export const KEYS = { Enter: "Enter", Tab: "Tab", Esc: "Escape", Backspace: "Backspace", Space: " ", Up: "ArrowUp",
                      Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight", Home: "Home", End: "End",
                      Delete: "Delete" };
for (let n = 1; n <= 12; ++n) KEYS["F" + n] = "F" + n;

// The program waits and nothing is queued for it (or a companion is shown over it).
export async function settle(frame) {
  await frame.waitForFunction(() => window.korvexPage && (window.korvexPage.idle() || window.korvexPage.companionOpen()),
                              { timeout: WAIT_MS });
}

export async function canvasBox(frame) {
  const canvas = await frame.$("#screen");
  return canvas.boundingBox();
}

export async function shot(page, frame) {
  const box = await canvasBox(frame);
  return decode(await page.screenshot({ clip: box, type: "png" }));
}

// The window's picture as the program drew it (its framebuffer, whatever part of it the
// page scrolls into view).
export async function framebuffer(frame) {
  const url = await frame.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
  return decode(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
}

// The button and pixel of a replay script's click line on the window as it is now.
export async function clickOf(frame, line) {
  const answer = await frame.evaluate((l) => window.korvexPage.clickOf(l), line);
  const [button, x, y] = answer.split(" ");
  if (button === "0") throw new Error(`${line}: ${answer.slice(2)}`);
  return [Number(button), Number(x), Number(y)];
}

// A pixel of the window as a point of the page's viewport, the window's area scrolled so
// that it shows.
export async function pointOf(frame, x, y) {
  return frame.evaluate(([x, y]) => {
    const c = document.getElementById("screen"), a = document.getElementById("area");
    const sx = c.clientWidth / c.width, sy = c.clientHeight / c.height;
    a.scrollTo(Math.max(0, c.offsetLeft + (x + 0.5) * sx - a.clientWidth / 2),
               Math.max(0, c.offsetTop + (y + 0.5) * sy - a.clientHeight / 2));
    const r = c.getBoundingClientRect();
    return [r.left + (x + 0.5) * sx, r.top + (y + 0.5) * sy];
  }, [x, y]);
}

// One line of a replay script carried out on the page by real clicks and keys.
export async function step(page, frame, line, where) {
  const command = line.split(/\s+/)[0];
  const rest = line.slice(command.length).trim();
  if (["click", "rclick", "plot", "rplot", "cell", "button", "nth", "pick"].includes(command)) {
    let button, x, y;
    try {
      [button, x, y] = await clickOf(frame, line);
    } catch (e) {
      throw new Error(`${where}: ${e.message}`);
    }
    const box = await canvasBox(frame);
    await page.mouse.click(box.x + x + 0.5, box.y + y + 0.5, { button: button === 2 ? "right" : "left" });
  } else if (command === "key") {
    if (rest.startsWith("Ctrl+")) {
      await page.keyboard.down("Control");
      await page.keyboard.press(rest.slice(5).toLowerCase());
      await page.keyboard.up("Control");
    } else {
      const key = KEYS[rest] || (rest.length === 1 ? rest : null);
      if (!key) throw new Error(`${where}: no key ${rest}`);
      await page.keyboard.press(key);
    }
  } else if (command === "type") {
    await page.keyboard.type(rest);
  } else if (command === "@says") {
    // The page's own line above the window.
    await page.waitForFunction((t) => document.getElementById("state").textContent.includes(t), { timeout: WAIT_MS }, rest)
      .catch(async () => { throw new Error(`${where}: the page says "${await page.$eval("#state", (e) => e.textContent)}"`); });
  } else if (command === "@open") {
    const [program, file] = rest.split(/\s+/);
    await page.select("#files", file);
    await page.select("#companion", program);
    await page.click("#open-in");
    // The frame shows, or a companion that cannot start says why at once.
    await page.waitForFunction(() => window.korvexPage.companionOpen() || document.getElementById("state").textContent.includes("stopped"),
                               { timeout: WAIT_MS });
  } else if (command === "close") {
    await frame.evaluate(() => window.korvexPage.close());
  } else {
    throw new Error(`${where}: the browser test has no command "${command}"`);
  }
}

// Lines of a script, one after another, the program settled after each.
export async function steps(page, lines, where = "") {
  for (const line of lines.split("\n").map((l) => l.trim()).filter((l) => l && !l.startsWith("#"))) {
    await step(page, page.mainFrame(), line, `${where}${line}`);
    await settle(page.mainFrame());
  }
}

// What the window shows as text (the reader's lines), one string a line.
export async function shownLines(frame) {
  return frame.evaluate(() => window.korvexPage.shown().lines.map((l) => l.map((i) => i.text).join(" | ")));
}

// The page's errors: uncaught ones and the console's.
export function watchErrors(page) {
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("console", (m) => { if (m.type() === "error") errors.push(`${m.text()} (${(m.location() || {}).url || ""})`); });
  return errors;
}

// Downloads of a browser context into a folder: the names of those finished.
export async function watchDownloads(browser, context, folder) {
  const cdp = await browser.target().createCDPSession();
  const started = new Map(), finished = [];
  cdp.on("Browser.downloadWillBegin", (e) => started.set(e.guid, e.suggestedFilename));
  cdp.on("Browser.downloadProgress", (e) => { if (e.state === "completed") finished.push(started.get(e.guid)); });
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: folder, eventsEnabled: true,
                                                  browserContextId: context.id });
  return {
    finished,
    // Waits until a download of that name has finished; false when none came.
    async of(name, ms = 10000) {
      for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) {
        if (finished.includes(name)) return true;
      }
      return false;
    },
    sizeOf(name) {
      const guid = [...started].find(([, n]) => n === name);
      const path = guid && join(folder, guid[0]);
      return path && existsSync(path) ? statSync(path).size : -1;
    },
    count: () => readdirSync(folder).length,
  };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
