// The page's own cases, beyond the replay scripts: the keyboard in the bar and the browser's
// keys, the window as text for screen readers, a phone's session by touch, the files of the
// program's folder, the site's guide and icon and the companions' pages, and the page at
// four screen sizes (pictures to look at).
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import * as S from "./browser_support.mjs";

// The page's write at each wait, which the mutation case takes out.
export const STORE_AT_WAIT = "queueMicrotask(storeChanges);";

const { WAIT_MS } = S;
const address = (server, query = "") => `http://127.0.0.1:${server.address().port}/index.html${query}`;

// A page of its own browser profile, opened and waiting.
async function openPage(browser, server, { query = "", viewport = { width: 1280, height: 900 }, before = null } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = S.watchErrors(page);
  await page.setViewport(viewport);
  if (before) await before(page);
  await page.goto(address(server, query));
  await S.settle(page.mainFrame());
  return { context, page, errors };
}

const activeId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
const waits = (page) => page.evaluate(() => window.korvexPage.waits());
async function clickCaption(page, caption) {
  const [button, x, y] = await S.clickOf(page.mainFrame(), caption.startsWith("nth ") ? caption : "button " + caption);
  const box = await S.canvasBox(page.mainFrame());
  await page.mouse.click(box.x + x + 0.5, box.y + y + 0.5, { button: button === 2 ? "right" : "left" });
  await S.settle(page.mainFrame());
}
async function uploadFiles(page, paths) {
  const input = await page.$("#upload");
  await input.uploadFile(...paths);
}
const stateText = (page) => page.$eval("#state", (e) => e.textContent);
async function waitForState(page, test, what) {
  await page.waitForFunction(test, { timeout: WAIT_MS })
    .catch(async () => { throw new Error(`${what}; the page says "${await stateText(page)}"`); });
}
const listed = (page) => page.$$eval("#files option", (o) => o.map((e) => e.value).filter((v) => v));

//----------------------------------------------------------------------------
// Keys: the bar by the keyboard alone, the browser's keys left to it
//----------------------------------------------------------------------------

async function keyboardBar(browser, server, env) {
  const failures = [];
  const { context, page, errors } = await openPage(browser, server);
  const downloads = await S.watchDownloads(browser, context, mkdtempSync(join(tmpdir(), "korvex-downloads-")));
  const fixtures = mkdtempSync(join(tmpdir(), "korvex-keys-"));
  writeFileSync(join(fixtures, "SWEEP.MKU"), "CM plot data\n");
  try {
    if ((await activeId(page)) !== "screen") failures.push(`at start the keys go to ${await activeId(page)}, not the window`);
    // Tab from the top of the page (a click on the bar's name starts there): the bar's
    // controls that can act now, then the window.
    const top = () => page.click("#bar strong");
    const tour = async () => {
      await top();
      const order = [];
      for (let k = 0; k < 12; ++k) {
        await page.keyboard.press("Tab");
        const id = await activeId(page);
        order.push(id);
        if (id === "screen") break;
      }
      return order.join(" ");
    };
    let order = await tour();
    if (order !== "upload-button files copy-link png guide screen") failures.push(`Tab with no file chosen goes: ${order}`);

    // Enter on "Upload a file" opens the file chooser; the program gets no key.
    const before = await waits(page);
    await top();
    await page.keyboard.press("Tab");
    const at = await activeId(page);
    if (at !== "upload-button") throw new Error(`Tab from the bar's name goes to ${at}`);
    // (The browser is told to hand the chooser to the test before the key goes.)
    const choosing = page.waitForFileChooser({ timeout: WAIT_MS });
    await page.evaluate(() => 0);
    await page.keyboard.press("Enter");
    const chooser = await choosing;
    await chooser.accept([join(fixtures, "SWEEP.MKU")]);
    await waitForState(page, () => document.getElementById("state").textContent.includes("SWEEP.MKU is in"),
                       "Enter on Upload did not upload");
    // A file chosen with the arrow keys in the list; then every control is in the tour.
    await page.focus("#files");
    for (let k = 0; k < 5 && (await page.$eval("#files", (s) => s.value)) !== "SWEEP.MKU"; ++k) {
      await page.keyboard.press("ArrowDown");
    }
    order = await tour();
    if (order !== "upload-button files download delete open-in companion copy-link png guide screen") {
      failures.push(`Tab with SWEEP.MKU chosen goes: ${order}`);
    }
    // Space on "Window PNG" and Enter on "Download" act on them.
    await page.focus("#png");
    await page.keyboard.press(" ");
    if (!(await downloads.of("KORVEX.png"))) failures.push("Space on Window PNG downloaded nothing");
    await page.focus("#download");
    await page.keyboard.press("Enter");
    if (!(await downloads.of("SWEEP.MKU"))) failures.push("Enter on Download downloaded nothing");
    // Keys typed in the bar are not the program's.
    await page.focus("#png");
    await page.keyboard.press("x");
    await S.sleep(200);
    if ((await waits(page)) !== before) failures.push("keys pressed in the bar reached the program");

    // The browser's own keys on the program's window: neither cancelled nor passed on.
    const pressed = (key, ctrl = false) => page.evaluate(([key, ctrl]) => {
      const c = document.getElementById("screen");
      c.focus();
      return c.dispatchEvent(new KeyboardEvent("keydown", { key, ctrlKey: ctrl, bubbles: true, cancelable: true }));
    }, [key, ctrl]);
    for (const [key, ctrl] of [["F5"], ["F6"], ["F11"], ["l", true], ["t", true], ["w", true]]) {
      if (!(await pressed(key, ctrl))) failures.push(`${ctrl ? "Ctrl+" + key.toUpperCase() : key} was taken from the browser`);
    }
    await S.sleep(200);
    if ((await waits(page)) !== before) failures.push("the browser's keys reached the program");
    // The program's own keys in its window are its (the entry menu takes a key and waits again).
    if (await pressed("x")) failures.push("a key in the window was left to the browser");
    await page.waitForFunction((n) => window.korvexPage.waits() > n, { timeout: WAIT_MS }, before)
      .catch(() => failures.push("a key in the window did not reach the program"));
    // Tab leaves the window.
    await page.focus("#screen");
    await page.keyboard.press("Tab");
    if ((await activeId(page)) === "screen") failures.push("Tab did not leave the window");
    for (const e of errors) failures.push(`the page reported: ${e}`);
  } catch (e) {
    failures.push(e.message);
  } finally {
    await context.close();
    rmSync(fixtures, { recursive: true, force: true });
  }
  return { failures, shots: [] };
}

//----------------------------------------------------------------------------
// The window as text: screen readers, and the keyboard through it
//----------------------------------------------------------------------------

// The main menu's captions (its properties of the quarter-wave transformer, its actions).
const MAIN_MENU = ["Generator", "Line #1", "Line #2", "Line #3", "Load #1", "Frequency",
  "Plot V(z) or I(z), and find the VSWR.", "Find voltages, currents, and power.", "Draw a Smith Chart.",
  "Smith Chart Calculations.", "Plot a parameter as a function of the frequency.", "Save the circuit to a data file.",
  "Choose a new circuit.", "Change the settings.", "Exit"];

function buttonsOf(node, into = []) {
  if (!node) return into;
  if (node.role === "button") into.push(node.name);
  for (const child of node.children || []) buttonsOf(child, into);
  return into;
}

async function readerCase(browser, server, env) {
  const failures = [], shots = [];
  const { context, page, errors } = await openPage(browser, server, { query: "?size=1280x1024",
                                                                      viewport: { width: 1282, height: 1100 } });
  try {
    // The entry menu's captions are buttons; the keyboard activates one from the text.
    const activate = async (text) => {
      const found = await page.evaluate((t) => {
        const b = [...document.querySelectorAll("#reader button")].find((e) => e.textContent === t);
        if (b) b.focus();
        return !!b;
      }, text);
      if (!found) throw new Error(`the window's text has no button "${text}": ${(await S.shownLines(page.mainFrame())).join(" / ")}`);
      await page.keyboard.press("Enter");
      await S.settle(page.mainFrame());
    };
    await page.focus("#screen");
    await page.keyboard.press("Tab");
    const first = await page.evaluate(() => [document.activeElement.textContent, document.getElementById("reader").offsetWidth]);
    if (first[0] !== "Transmission line with generator and load.") failures.push(`Tab from the window goes to "${first[0]}"`);
    if (first[1] < 200) failures.push(`the window's text does not show while the keyboard is in it (${first[1]} pixels wide)`);
    await page.screenshot({ path: join(env.output, "reader_entry.png") });
    shots.push("reader_entry.png");
    await activate("Quarter-wave transformer.");
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const buttons = buttonsOf(tree);
    const missing = MAIN_MENU.filter((c) => !buttons.includes(c));
    if (missing.length > 0) failures.push(`the accessibility tree has no buttons ${missing.join(", ")}; it has ${buttons.join(", ")}`);
    // The status line is a live region, as the program words it.
    const status = await page.$eval("#program-status", (e) => [e.getAttribute("aria-live"), e.textContent]);
    if (status[0] !== "polite" || !status[1].startsWith("Click the mouse on a red text string, in ")) {
      failures.push(`the status line reads "${status[1]}" (aria-live ${status[0]})`);
    }
    // A value changed with the keyboard alone: its field activated in the text, typed, Enter.
    await activate("Frequency");
    await activate("300.000");
    if ((await activeId(page)) !== "typing") failures.push(`typing goes to ${await activeId(page)}, not the text input`);
    await page.keyboard.type("450");
    await page.keyboard.press("Enter");
    await S.settle(page.mainFrame());
    const back = await page.evaluate(() => [document.activeElement.textContent, document.activeElement.className]);
    if (back[1] !== "field" || !back[0].startsWith("450")) failures.push(`after Enter the keys are at "${back[0]}"`);
    await activate("Continue...");
    const lines = await S.shownLines(page.mainFrame());
    if (!lines.some((l) => /450\.0+ MHz/.test(l))) failures.push(`the main menu reads ${lines.join(" / ")}`);
    await page.screenshot({ path: join(env.output, "reader_main_menu.png") });
    shots.push("reader_main_menu.png");
    // A page that waits for Enter goes on from the text too.
    await activate("Plot V(z) or I(z), and find the VSWR.");
    await activate("Plot both the voltage and the current.");
    await activate("Go on (Enter)");
    const after = await S.shownLines(page.mainFrame());
    if (!after.some((l) => l.startsWith("Tranmission line menu:"))) failures.push(`after Enter the window reads ${after.join(" / ")}`);
    for (const e of errors) failures.push(`the page reported: ${e}`);
  } finally {
    await context.close();
  }
  return { failures, shots };
}

//----------------------------------------------------------------------------
// A phone: the bar in reach, a frequency typed on the on-screen keyboard, a long press
//----------------------------------------------------------------------------

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const BAR_CONTROLS = ["upload-button", "files", "download", "delete", "open-in", "companion", "png", "guide", "state"];

// Every control of the bar inside the screen's width and not covered by another.
async function unreachable(page) {
  return page.evaluate((ids) => ids.filter((id) => {
    const e = document.getElementById(id), r = e.getBoundingClientRect();
    if (r.width === 0 || r.left < 0 || r.right > window.innerWidth || r.top < 0 || r.bottom > window.innerHeight) return true;
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return !(hit === e || e.contains(hit));
  }), BAR_CONTROLS);
}

async function tap(page, caption) {
  const [, x, y] = await S.clickOf(page.mainFrame(), caption);
  const [px, py] = await S.pointOf(page.mainFrame(), x, y);
  await page.touchscreen.tap(px, py);
  await S.settle(page.mainFrame());
}

async function phone(browser, server, env) {
  const failures = [], shots = [];
  const { context, page, errors } = await openPage(browser, server, { viewport: PHONE });
  const downloads = await S.watchDownloads(browser, context, mkdtempSync(join(tmpdir(), "korvex-downloads-")));
  let folder = null;
  try {
    // The bar by touch: the window's picture downloaded, said on the message line.
    const png = await page.$("#png");
    const box = await png.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    if (!(await downloads.of("KORVEX.png"))) failures.push("a tap on Window PNG downloaded nothing");
    // Every control in reach, the message line too, down to 360 pixels wide.
    for (const width of [390, 360]) {
      await page.setViewport({ ...PHONE, width });
      const out = await unreachable(page);
      if (out.length > 0) failures.push(`at ${width} pixels wide the bar's ${out.join(", ")} cannot be reached`);
    }
    await page.setViewport(PHONE);
    // The window at the size of the area as it is now (the bar's rows change with the width).
    await page.waitForFunction(() => {
      const c = document.getElementById("screen"), [w, h] = window.korvexPage.sizeNow();
      return window.korvexPage.idle() && !window.korvexPage.sizing() && c.width === w && c.height === h;
    }, { timeout: S.WAIT_MS });
    // A legible window: the page scrolls instead of shrinking it.
    const [w, h, cssWidth] = await page.evaluate(() => {
      const c = document.getElementById("screen");
      return [c.width, c.height, c.getBoundingClientRect().width];
    });
    if (w < 960 || h < 640 || cssWidth < w * 0.99) failures.push(`the window is ${w} x ${h} pixels shown ${cssWidth} wide`);
    await page.screenshot({ path: join(env.output, "phone_entry.png") });
    shots.push("phone_entry.png");

    // 450 MHz typed on the on-screen keyboard: a tap on the value focuses the text input,
    // the keyboard sends text (no keys), its Enter key ends the value.
    await tap(page, "button Quarter-wave transformer.");
    await tap(page, "button Frequency");
    await tap(page, "button 300.000");
    if ((await activeId(page)) !== "typing") failures.push(`a tap on the value focused ${await activeId(page)}, not a text input`);
    for (const ch of "450") await page.keyboard.sendCharacter(ch);
    await page.keyboard.press("Enter");
    await S.settle(page.mainFrame());
    await tap(page, "button Continue...");
    const main = await S.framebuffer(page.mainFrame());
    // A long press on the chart while the stub's length changes is the right button: the
    // fine change, not the left button's jump to the angle.
    await tap(page, "button Draw a Smith Chart.");
    await tap(page, "nth 1 Line #2");
    await tap(page, "button Change length");
    const [, x, y] = await S.clickOf(page.mainFrame(), "rplot 700 -500");
    const [px, py] = await S.pointOf(page.mainFrame(), x, y);
    await page.touchscreen.touchStart(px, py);
    await S.sleep(800);
    await page.touchscreen.touchEnd();
    await S.settle(page.mainFrame());
    await tap(page, "button Finish");
    const chart = await S.framebuffer(page.mainFrame());
    await page.screenshot({ path: join(env.output, "phone_chart.png") });
    shots.push("phone_chart.png");

    const session = (click) => `size ${w} ${h}\nbutton Quarter-wave transformer.\nbutton Frequency\nbutton 300.000\n` +
      `type 450\nkey Enter\nbutton Continue...\nshot main.png\nbutton Draw a Smith Chart.\nnth 1 Line #2\n` +
      `button Change length\n${click} 700 -500\nbutton Finish\nshot chart.png\n`;
    folder = S.desktopRun(env.replay, session("rplot"));
    const d1 = S.difference(main, S.decode(readFileSync(join(folder, "main.png"))));
    if (d1) failures.push(`the main menu after typing 450 on the phone: ${d1}`);
    const d2 = S.difference(chart, S.decode(readFileSync(join(folder, "chart.png"))));
    if (d2) failures.push(`the chart after a long press: ${d2}`);
    const left = S.desktopRun(env.replay, session("plot"));
    if (!S.difference(S.decode(readFileSync(join(left, "chart.png"))), S.decode(readFileSync(join(folder, "chart.png"))))) {
      failures.push("the left and the right button give the same chart: the long press proves nothing");
    }
    rmSync(left, { recursive: true, force: true });
    for (const e of errors) failures.push(`the page reported: ${e}`);
  } finally {
    await context.close();
    if (folder) rmSync(folder, { recursive: true, force: true });
  }
  return { failures, shots };
}

//----------------------------------------------------------------------------
// Files of the program's folder
//----------------------------------------------------------------------------

async function files(browser, server, env) {
  const failures = [], shots = [];
  const fixtures = mkdtempSync(join(tmpdir(), "korvex-files-"));
  const circuit = readFileSync(join(env.fixtures, "template8.kvx"));
  const put = (name, bytes) => {
    writeFileSync(join(fixtures, name), bytes);
    return join(fixtures, name);
  };
  const { context, page, errors } = await openPage(browser, server, {
    query: "?size=1280x1024", viewport: { width: 1282, height: 1100 },
    // Every text of the message line, as it was shown.
    before: (p) => p.evaluateOnNewDocument(() => {
      window.stateLog = [];
      document.addEventListener("DOMContentLoaded", () => {
        const state = document.getElementById("state");
        if (state) new MutationObserver(() => window.stateLog.push(state.textContent)).observe(state, { childList: true, characterData: true, subtree: true });
      });
    }),
  });
  const downloads = await S.watchDownloads(browser, context, mkdtempSync(join(tmpdir(), "korvex-downloads-")));
  const bytesOf = (name) => page.evaluate((n) => Array.from(window.korvexPage.readFile(n)), name).then((b) => Buffer.from(b));
  const disabled = () => page.evaluate(() => ["download", "delete", "open-in"].map((id) => document.getElementById(id).disabled));
  const answer = async (button, about) => {
    await page.waitForFunction(() => document.getElementById("ask").open, { timeout: WAIT_MS });
    const question = await page.$eval("#ask-text", (e) => e.textContent);
    if (!question.includes(about)) failures.push(`the question "${question}" is not about ${about}`);
    await page.click(button);
  };
  const uploadEnded = (count) => page.waitForFunction((n) => window.stateLog.filter((t) => / folder\.|could not|kept/.test(t)).length >= n &&
                                                         !document.getElementById("upload-button").disabled,
                                                       { timeout: WAIT_MS }, count);
  let told = 0;
  try {
    // Nothing chosen: nothing to download, delete or open.
    if ((await disabled()).some((d) => !d)) failures.push(`with no file chosen Download, Delete, Open in are ${await disabled()}`);

    // Names KORVEX cannot type are made into names it can, and it says so.
    await uploadFiles(page, [put("Übung Ω.kvx", circuit), put("a_very_long_circuit_name.kvx", circuit)]);
    await uploadEnded(++told);
    let said = await stateText(page);
    for (const [from, to] of [["Übung Ω.kvx", "Ubung_.kvx"], ["a_very_long_circuit_name.kvx", "a_very_lon.kvx"]]) {
      if (!said.includes(`${from} is kept as ${to}`)) failures.push(`the upload of ${from} says: ${said}`);
    }
    // ... and the program finds and reads them.
    await clickCaption(page, "Read a saved circuit from a .kvx data file.");
    await clickCaption(page, "Look for files on the disc.");
    await S.clickOf(page.mainFrame(), "button a_very_lon.kvx").catch((e) => failures.push(e.message));
    await clickCaption(page, "Ubung_.kvx");
    await clickCaption(page, "Open the file.");
    const main = await S.shownLines(page.mainFrame());
    if (!main.some((l) => l.includes("Draw a Smith Chart."))) failures.push(`Ubung_.kvx did not open: ${main.join(" / ")}`);

    // A file of a name the folder has: asked first; kept, then replaced.
    await uploadFiles(page, [put("same.kvx", "first\n")]);
    await uploadEnded(++told);
    await uploadFiles(page, [put("same.kvx", "second\n")]);
    await answer("#ask-no", "same.kvx");
    await uploadEnded(++told);
    if ((await bytesOf("same.kvx")).toString() !== "first\n") failures.push("same.kvx was replaced though the user kept it");
    await uploadFiles(page, [put("same.kvx", "third\n")]);
    await answer("#ask-yes", "same.kvx");
    await uploadEnded(++told);
    if ((await bytesOf("same.kvx")).toString() !== "third\n") failures.push("same.kvx was not replaced");

    // A file that goes away while the upload runs: told, and the rest uploaded.
    const gone = put("gone.kvx", circuit);
    await uploadFiles(page, [put("same.kvx", "fourth\n"), gone, put("third.kvx", circuit)]);
    await page.waitForFunction(() => document.getElementById("ask").open, { timeout: WAIT_MS });
    rmSync(gone);
    await answer("#ask-yes", "same.kvx");
    await uploadEnded(++told);
    said = await stateText(page);
    if (!said.includes("same.kvx and third.kvx are in the program's folder.") || !said.includes("gone.kvx could not be read") ||
        !(await page.$eval("#state", (e) => e.classList.contains("failed")))) {
      failures.push(`a file gone during the upload: the page says "${said}"`);
    }
    if ((await listed(page)).includes("gone.kvx")) failures.push("gone.kvx is listed");

    // The next success clears the failure.
    await page.select("#files", "third.kvx");
    await page.click("#download");
    if (!(await downloads.of("third.kvx"))) failures.push("Download downloaded nothing");
    said = await stateText(page);
    if (said !== "third.kvx is downloaded." || (await page.$eval("#state", (e) => e.classList.contains("failed")))) {
      failures.push(`after a download the page says "${said}"`);
    }

    // Delete asks: kept, then deleted (and gone from the browser's storage too).
    await page.click("#delete");
    await answer("#ask-no", "third.kvx");
    if (!(await listed(page)).includes("third.kvx")) failures.push("third.kvx was deleted though the user kept it");
    await page.click("#delete");
    await answer("#ask-yes", "third.kvx");
    await waitForState(page, () => document.getElementById("state").textContent === "third.kvx was deleted.",
                       "Delete said nothing");
    if (!(await page.evaluate(() => window.korvexPage.stored()))) failures.push("the deletion was told before it was stored");
    if ((await listed(page)).includes("third.kvx")) failures.push(`after Delete the list has ${(await listed(page)).join(", ")}`);
    if ((await disabled()).some((d) => !d)) failures.push("after Delete Download, Delete or Open in still act on nothing");

    // A large file: its progress on the message line.
    const big = Buffer.alloc(6 << 20, "! a comment line of a large Touchstone file\n");
    await uploadFiles(page, [put("big.s1p", big)]);
    await uploadEnded(++told);
    const progress = await page.evaluate(() => window.stateLog.filter((t) => /^Uploading big\.s1p: \d+ %$/.test(t)));
    if (progress.length === 0) failures.push("the upload of a 6 MB file showed no progress");
    if ((await bytesOf("big.s1p")).length !== big.length) failures.push("big.s1p is not whole");

    // "Open in" offers the companions that read the chosen file.
    await uploadFiles(page, ["SWEEP.MKU", "KORVEX.BDV", "FILE1.FNR"].map((n) => put(n, "CM\n")));
    await uploadEnded(++told);
    for (const [name, offered] of [["SWEEP.MKU", "miksu"], ["KORVEX.BDV", "bandivo"], ["FILE1.FNR", "fenrik"],
                                   ["same.kvx", ""], ["big.s1p", ""]]) {
      await page.select("#files", name);
      const seen = await page.evaluate(() => [[...document.getElementById("companion").options].map((o) => o.value).join(),
                                              document.getElementById("open-in").disabled]);
      if (seen[0] !== offered || seen[1] !== (offered === "")) {
        failures.push(`for ${name} "Open in" offers "${seen[0]}" (greyed: ${seen[1]})`);
      }
    }

    // The list as the folder is, right after Exit.
    await clickCaption(page, "Exit");
    await page.waitForFunction(() => window.korvexPage.ended() === 0, { timeout: WAIT_MS });
    const after = await listed(page);
    for (const name of ["KORVEX.KVX", "KORVEX.SET", "Ubung_.kvx", "big.s1p"]) {
      if (!after.includes(name)) failures.push(`after Exit the list has no ${name}: ${after.join(", ")}`);
    }
    for (const e of errors) failures.push(`the page reported: ${e}`);
  } finally {
    await context.close();
    rmSync(fixtures, { recursive: true, force: true });
  }
  return { failures, shots };
}

// A companion from the bar: its PNG and SVG buttons download, and it leaves no entry in
// the browser's history (Back after it leaves KORVEX's page, and runs no companion).
async function companionHistory(browser, server, env) {
  const failures = [];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = S.watchErrors(page);
  const downloads = await S.watchDownloads(browser, context, mkdtempSync(join(tmpdir(), "korvex-downloads-")));
  try {
    await page.setViewport({ width: 1282, height: 1100 });
    await page.goto(`http://127.0.0.1:${server.address().port}/guide.html`);
    await page.goto(address(server, "?size=1280x1024&companion=1280x1010"));
    await S.settle(page.mainFrame());
    await uploadFiles(page, env.sweepFiles().map(([from]) => from));
    await page.waitForFunction(() => [...document.querySelectorAll("#files option")].some((o) => o.value === "KORVEX.BDV"),
                               { timeout: WAIT_MS });
    const history = await page.evaluate(() => history.length);
    await page.select("#files", "KORVEX.BDV");
    await page.click("#open-in");
    await page.waitForFunction(() => {
      const w = document.getElementById("frame").contentWindow;
      return window.korvexPage.companionOpen() && w && w.korvexPage && w.korvexPage.idle();
    }, { timeout: WAIT_MS });
    const frame = await (await page.$("#frame")).contentFrame();
    for (const [caption, name] of [["PNG", "KORVEX.png"], ["SVG", "KORVEX.svg"]]) {
      await S.step(page, frame, "button " + caption, "bandivo");
      await frame.waitForFunction(() => window.korvexPage.idle(), { timeout: WAIT_MS });
      if (!(await downloads.of(name))) failures.push(`bandivo's ${caption} button downloaded nothing`);
    }
    await page.click("#frame-close");
    await page.waitForFunction(() => !window.korvexPage.companionOpen(), { timeout: WAIT_MS });
    if ((await page.evaluate(() => history.length)) !== history) failures.push("the companion added to the browser's history");
    let again = 0;
    page.on("request", (r) => { if (r.url().includes("program=bandivo")) ++again; });
    await page.goBack();
    if (!page.url().endsWith("/guide.html")) failures.push(`Back went to ${page.url()}, not the page before KORVEX`);
    if (again > 0) failures.push("Back ran the companion again");
    for (const e of errors) failures.push(`the page reported: ${e}`);
  } finally {
    await context.close();
  }
  return { failures, shots: [] };
}

//----------------------------------------------------------------------------
// The site: the guide, the icon, the companion pages' texts
//----------------------------------------------------------------------------

async function siteCase(browser, server, env) {
  const failures = [];
  const { context, page, errors } = await openPage(browser, server, { query: "?size=1280x1024&companion=1280x1010",
                                                                      viewport: { width: 1282, height: 1100 } });
  try {
    // The icon, where the page names it.
    const icon = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=icon]");
      const r = await fetch(link.href);
      return [r.status, r.headers.get("content-type"), (await r.text()).includes("<svg")];
    });
    if (icon[0] !== 200 || icon[1] !== "image/svg+xml" || !icon[2]) failures.push(`the icon: ${icon}`);
    // The guide from the bar, with its pictures.
    const href = await page.$eval("#guide", (a) => a.href);
    const guide = await context.newPage();
    const guideErrors = S.watchErrors(guide);
    const response = await guide.goto(href);
    const seen = await guide.evaluate(async () => {
      await Promise.all([...document.images].map((i) => (i.complete ? null : new Promise((r) => { i.onload = i.onerror = r; }))));
      return { title: document.title, pictures: document.images.length,
               broken: [...document.images].filter((i) => i.naturalWidth === 0).map((i) => i.src),
               browser: [...document.querySelectorAll("h2")].some((h) => h.textContent === "In the browser") };
    });
    if (response.status() !== 200 || seen.title !== "KORVEX user guide" || seen.pictures < 10 || seen.broken.length > 0 ||
        !seen.browser) {
      failures.push(`the guide: ${JSON.stringify(seen)}`);
    }
    for (const e of guideErrors) failures.push(`the guide reported: ${e}`);
    await guide.close();
    await page.bringToFront();

    // The pages before the plotter and the Smith-chart program, in the browser's words
    // (read once the companion is closed and KORVEX waits on that page).
    const pageBefore = async (steps, button, words) => {
      await S.steps(page, steps);
      await S.step(page, page.mainFrame(), "button " + button, button);
      await page.waitForFunction(() => window.korvexPage.companionOpen(), { timeout: WAIT_MS });
      await page.waitForFunction(() => {
        const w = document.getElementById("frame").contentWindow;
        return w && w.korvexPage && w.korvexPage.idle();
      }, { timeout: WAIT_MS });
      await page.click("#frame-close");
      await page.waitForFunction(() => !window.korvexPage.companionOpen(), { timeout: WAIT_MS });
      await S.settle(page.mainFrame());
      const text = (await S.shownLines(page.mainFrame())).join("\n");
      if (!text.includes(words) || /\.EXE|disc/.test(text)) failures.push(`the page before ${button} reads:\n${text}`);
      await S.steps(page, "key Enter");
    };
    await pageBefore(`button Transmission line with generator and load.
      button Plot V(z) or I(z), and find the VSWR.
      button Plot both the voltage and the current.
      key Enter
      nth 2 Line #1`, "MIKSU", "opens the plotter MIKSU over this page");
    await pageBefore(`button Back
      button Choose a new circuit.
      button Quarter-wave transformer.
      button Plot a parameter as a function of the frequency.`, "BANDIVO", "opens BANDIVO over this page");
    for (const e of errors) failures.push(`the page reported: ${e}`);
  } finally {
    await context.close();
  }
  return { failures, shots: [] };
}

//----------------------------------------------------------------------------
// Links: a circuit sent as an address, opened in a fresh browser profile
//----------------------------------------------------------------------------

async function linkCase(browser, server, env) {
  const failures = [], shots = [];
  const where = { query: "?size=1280x1024", viewport: { width: 1282, height: 1100 } };
  // What a main menu shows, but for the status line (it names the file).
  const menu = async (page) => (await S.shownLines(page.mainFrame())).filter((l) => !/ in [^ ]+\.kvx$/i.test(l)).join("\n");
  let url = "", before = "";
  {
    const { context, page, errors } = await openPage(browser, server, where);
    try {
      await S.steps(page, "button Power splitter.\nbutton Frequency\nbutton 300.000\ntype 450\nkey Enter\nbutton Continue...");
      before = await menu(page);
      if (!before.includes("450.00000 MHz")) failures.push(`the circuit to link reads:\n${before}`);
      await page.click("#copy-link");
      await waitForState(page, () => /link to this circuit/.test(document.getElementById("state").textContent),
                         "Copy link said nothing");
      url = await page.evaluate(() => location.href);
      if (!/#kvx=[A-Za-z0-9_-]+$/.test(url) || url.length > 2000) failures.push(`the link is ${url.length} characters: ${url.slice(0, 120)}`);
      for (const e of errors) failures.push(`the page reported: ${e}`);
    } finally {
      await context.close();
    }
  }
  if (!url.includes("#kvx=")) return { failures, shots };
  // A fresh profile (nothing in its folder) opens the link: the same circuit, at the main
  // menu, stored as a new file; opened again, the file it was stored as.
  for (const time of [1, 2]) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const errors = S.watchErrors(page);
      await page.setViewport(where.viewport);
      await page.goto(url);
      await S.settle(page.mainFrame());
      const after = await menu(page);
      if (after !== before) failures.push(`the link opens (time ${time}):\n${after}\nnot:\n${before}`);
      if (time === 1) {
        const files = await listed(page);
        if (!files.includes("link1.kvx")) failures.push(`after the link the folder holds ${files.join(", ")}`);
        await page.screenshot({ path: join(env.output, "link_opened.png") });
        shots.push("link_opened.png");
        // Reloaded (the link still in the address): the same file, no second one.
        await page.reload();
        await S.settle(page.mainFrame());
        const again = await listed(page);
        if (again.filter((n) => /^link/i.test(n)).length !== 1) failures.push(`reloading the link leaves ${again.join(", ")}`);
      }
      for (const e of errors) failures.push(`the page reported: ${e}`);
    } finally {
      await context.close();
    }
  }
  // During an exercise the link carries it: opened, its task page comes first.
  {
    const { context, page, errors } = await openPage(browser, server, where);
    let exerciseUrl = "";
    try {
      await S.steps(page, "button Exercises.\nbutton Single-stub matching\nbutton (blank)\ntype Anna Smith\nkey Enter\n" +
                          "button Start.");
      await page.click("#copy-link");
      await waitForState(page, () => /link to this exercise/.test(document.getElementById("state").textContent),
                         "Copy link said nothing of the exercise");
      exerciseUrl = await page.evaluate(() => location.href);
      if (!/#kvx=[A-Za-z0-9_-]+&kex=[A-Za-z0-9_-]+$/.test(exerciseUrl)) failures.push(`the exercise's link: ${exerciseUrl.slice(0, 120)}`);
      for (const e of errors) failures.push(`the page reported: ${e}`);
    } finally {
      await context.close();
    }
    if (exerciseUrl.includes("&kex=")) {
      const fresh = await browser.createBrowserContext();
      try {
        const page = await fresh.newPage();
        await page.setViewport(where.viewport);
        await page.goto(exerciseUrl);
        await S.settle(page.mainFrame());
        const lines = (await S.shownLines(page.mainFrame())).join("\n");
        if (!lines.includes("Single-stub matching") || !lines.includes("Start.")) {
          failures.push(`the exercise's link opens:\n${lines}`);
        }
        const files = await listed(page);
        if (!files.includes("link1.kex") || !files.includes("link1.kvx")) failures.push(`after the exercise's link: ${files.join(", ")}`);
        await page.screenshot({ path: join(env.output, "link_exercise.png") });
        shots.push("link_exercise.png");
      } finally {
        await fresh.close();
      }
    }
  }
  // A link cut short says why and KORVEX starts as usual, at the entry page.
  {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport(where.viewport);
      await page.goto(url.slice(0, url.indexOf("#kvx=") + 20));
      await S.settle(page.mainFrame());
      const said = await stateText(page);
      if (!said.startsWith("The link cannot be read: ")) failures.push(`a cut link says "${said}"`);
      const lines = (await S.shownLines(page.mainFrame())).join("\n");
      if (!lines.includes("Choose a transmssion line circuit:")) failures.push(`after a cut link the window reads:\n${lines}`);
    } finally {
      await context.close();
    }
  }
  return { failures, shots };
}

//----------------------------------------------------------------------------
// The page at four sizes, to look at
//----------------------------------------------------------------------------

async function screenSizes(browser, server, env) {
  const failures = [], shots = [];
  for (const viewport of [PHONE, { width: 1024, height: 768 }, { width: 1280, height: 800 }, { width: 1920, height: 1080 }]) {
    const { context, page, errors } = await openPage(browser, server, { viewport });
    try {
      if (viewport.hasTouch) await tap(page, "button Quarter-wave transformer.");
      else await S.steps(page, "button Quarter-wave transformer.");
      const name = `page_${viewport.width}x${viewport.height}.png`;
      await page.screenshot({ path: join(env.output, name) });
      shots.push(name);
      // Never shrunk below the size it was drawn for, nor below a legible one.
      const seen = await page.evaluate(() => {
        const c = document.getElementById("screen");
        return [c.width, c.height, c.getBoundingClientRect().width / c.width];
      });
      if (seen[0] < 960 || seen[1] < 640 || seen[2] < 0.99) {
        failures.push(`at ${viewport.width} x ${viewport.height} the window is ${seen[0]} x ${seen[1]} at ${seen[2]} a pixel`);
      }
      for (const e of errors) failures.push(`${name}: the page reported: ${e}`);
    } finally {
      await context.close();
    }
  }
  return { failures, shots };
}

//----------------------------------------------------------------------------
// A new size of the page: its window drawn again at that size
//----------------------------------------------------------------------------

// 1280 x 800 to 800 x 600 and back, on a schematic page and on a field typed in: each
// picture as a fresh start at that size draws it, and the page's text read the same.
async function newSize(browser, server, env) {
  const failures = [], shots = [];
  const large = { width: 1280, height: 800 }, small = { width: 800, height: 600 };
  const ways = [
    { name: "schematic", lines: "button Quarter-wave transformer." },
    { name: "field", lines: "button Quarter-wave transformer.\nbutton Frequency\nbutton 300.000\ntype 45" },
  ];
  // The framebuffer and the text of a page settled at its size.
  const seen = async (page) => {
    await S.settle(page.mainFrame());
    return { picture: await S.framebuffer(page.mainFrame()), lines: await S.shownLines(page.mainFrame()) };
  };
  const fresh = async (viewport, lines) => {
    const { context, page, errors } = await openPage(browser, server, { viewport });
    try {
      await S.steps(page, lines);
      const got = await seen(page);
      for (const e of errors) failures.push(`a fresh page at ${viewport.width} x ${viewport.height}: ${e}`);
      return got;
    } finally {
      await context.close();
    }
  };
  for (const way of ways) {
    const { context, page, errors } = await openPage(browser, server, { viewport: large });
    try {
      await S.steps(page, way.lines);
      const waitsBefore = await waits(page);
      for (const [viewport, tag] of [[small, "small"], [large, "large"]]) {
        const size = await page.evaluate(() => [document.getElementById("screen").width, document.getElementById("screen").height]);
        await page.setViewport(viewport);
        // The program draws the page again at its wait, and the canvas takes the new size.
        await page.waitForFunction((w, h) => {
          const c = document.getElementById("screen"), now = window.korvexPage.sizeNow();
          return window.korvexPage.idle() && !window.korvexPage.sizing() && (c.width !== w || c.height !== h) &&
                 c.width === now[0] && c.height === now[1];
        }, { timeout: S.WAIT_MS }, size[0], size[1]).catch(() => failures.push(`${way.name}: no new size at ${tag}`));
        const got = await seen(page);
        const expected = await fresh(viewport, way.lines);
        const name = `new_size_${way.name}_${viewport.width}x${viewport.height}.png`;
        await page.screenshot({ path: join(env.output, name) });
        shots.push(name);
        const d = S.difference(got.picture, expected.picture);
        if (d !== null) failures.push(`${way.name} resized to ${viewport.width} x ${viewport.height}: ${d}`);
        if (JSON.stringify(got.lines) !== JSON.stringify(expected.lines)) {
          failures.push(`${way.name} resized to ${viewport.width} x ${viewport.height} reads:\n${got.lines.join("\n")}\n` +
                        `a fresh page reads:\n${expected.lines.join("\n")}`);
        }
      }
      // The wait goes on: the program was not given anything else.
      if ((await page.evaluate(() => window.korvexPage.ended())) !== null) failures.push(`${way.name}: the program ended`);
      if ((await waits(page)) <= waitsBefore) failures.push(`${way.name}: the new sizes were not taken at a wait`);
      for (const e of errors) failures.push(`${way.name}: the page reported: ${e}`);
    } finally {
      await context.close();
    }
  }
  return { failures, shots };
}

export const PAGE_CASES = [
  { name: "keys: the bar by the keyboard alone, the browser's keys left to it", run: keyboardBar },
  { name: "the window as text: main menu captions as buttons, a value typed by the keyboard alone", run: readerCase },
  { name: "a phone at 390 x 844 by touch: the bar in reach, 450 MHz on the on-screen keyboard, a long press", run: phone },
  { name: "files: names, same names, a file gone, progress, Delete, Open in, the list after Exit", run: files },
  { name: "a companion from the bar: PNG and SVG downloaded, no history entry", run: companionHistory },
  { name: "the site: guide, icon, the companion page's words", run: siteCase },
  { name: "a link: the circuit (and an exercise) in the address, opened in a fresh profile, reloaded, cut short", run: linkCase },
  { name: "the page at 390 x 844, 1024 x 768, 1280 x 800 and 1920 x 1080", run: screenSizes },
  { name: "a new size: 1280 x 800 to 800 x 600 and back drawn again as a fresh start at each size", run: newSize },
];
