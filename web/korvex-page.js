// The page around the program in the browser: it draws the program's framebuffer into
// the canvas, passes mouse, touch and keys on, keeps the program's folder in the
// browser's storage, writes out beside the canvas what the window shows (for screen
// readers and the keyboard), and shows a companion program as a page over this one.
// URL parameters: program=miksu|bandivo|fenrik and args=[...] (JSON) start a companion
// instead of KORVEX; size=WxH fixes the window's pixels; companion=WxH those of the
// companions it opens; frame=1&id=N when it is such a companion's page.
"use strict";
(() => {
  const params = new URLSearchParams(location.search);
  const program = params.get("program") || "korvex";
  const inFrame = params.get("frame") === "1";
  const frameId = Number(params.get("id") || 0);
  const FOLDER = "/korvex";
  const FONT = "/fonts/LiberationSans-Regular.ttf";
  const $ = (id) => document.getElementById(id);
  const canvas = $("screen"), area = $("area"), state = $("state"), typing = $("typing");
  const context = canvas.getContext("2d", { alpha: false });
  if (inFrame) document.body.classList.add("frame");

  // Event kinds as the window system numbers them.
  const KEY = 0, BUTTON = 1, CLOSE = 2, RESIZE = 4;
  const SAVE_IMAGE = 0x10000, PRINT_IMAGE = 0x10001;
  const FUNCTION = 0xe000, DIRECTION = 0xf000;
  const NAMED = {
    Enter: 13, Tab: 9, Escape: 27, Backspace: 8,
    ArrowUp: DIRECTION | 72, ArrowDown: DIRECTION | 80, ArrowRight: DIRECTION | 77, ArrowLeft: DIRECTION | 75,
    Home: DIRECTION | 71, End: DIRECTION | 79, Delete: DIRECTION | 83, ShiftTab: DIRECTION | 15,
    F11: FUNCTION | 133, F12: FUNCTION | 134,
  };
  for (let n = 1; n <= 10; ++n) NAMED["F" + n] = FUNCTION | (58 + n);
  // The browser's own keys stay the browser's (help, find, reload, the address bar, caret
  // browsing, its menu, full screen, developer tools); Ctrl and Alt keys too, but for the
  // File menu's Ctrl+S, Ctrl+P and Ctrl+Q. The program gives function keys no work.
  const BROWSER_KEYS = new Set(["F1", "F3", "F5", "F6", "F7", "F10", "F11", "F12"]);

  // The smallest window in which the program's texts stay legible: the text grid's 80
  // columns at a font 7 pixels wide, rows of 20 pixels. A smaller area scrolls instead.
  const LEGIBLE = [960, 640];

  let module = null;
  const events = [];
  let wake = null;          // resolves the program's wait
  let waits = 0;            // waits begun, for the tests
  let ended = null;         // the exit status once the program has ended
  let shown = null;         // what the window shows, as the program last told it

  //----------------------------------------------------------------------------
  // The window's size
  //----------------------------------------------------------------------------

  // The window's pixels: fixed by the URL, or the page's area, in whole screen pixels
  // per framebuffer pixel (two on a 2x screen), so that pixels stay sharp; never less than
  // legible.
  function framebufferSize() {
    const fixed = /^(\d+)x(\d+)$/.exec(params.get("size") || "");
    if (fixed) return [Number(fixed[1]), Number(fixed[2])];
    // The area's whole box: the scroll bars a window larger than it brings take nothing
    // from the size it asks for.
    const ratio = window.devicePixelRatio || 1, k = Math.max(1, Math.round(ratio));
    const box = area.getBoundingClientRect();
    return [Math.max(LEGIBLE[0], Math.floor(Math.round(box.width) * ratio / k)),
            Math.max(LEGIBLE[1], Math.floor(Math.round(box.height) * ratio / k))];
  }

  // The canvas fills the area at the framebuffer's size; while the program has not yet
  // drawn its page at a new size (or when the URL fixes the size) it is scaled, by a whole
  // number of screen pixels per pixel where that comes within 2 % of filling it, and never
  // below the size it was made for.
  function layout() {
    const ratio = window.devicePixelRatio || 1, k = Math.max(1, Math.round(ratio));
    let scale = Math.min(area.clientWidth / canvas.width, area.clientHeight / canvas.height) * ratio;
    if (scale >= 1 && scale - Math.floor(scale) < 0.02 * scale) scale = Math.floor(scale);
    scale = Math.max(scale, k);
    canvas.style.width = (canvas.width * scale / ratio) + "px";
    canvas.style.height = (canvas.height * scale / ratio) + "px";
    placeTyping();
  }
  // A new size of the area is the program's new window size: it draws its page again at
  // that size at its wait (or at the next one), instead of the old picture being scaled.
  // Only the last of sizes given meanwhile is sent.
  let sizeAsked = null;
  function resized() {
    layout();
    if (module === null || ended !== null || /^(\d+)x(\d+)$/.test(params.get("size") || "")) return;
    const [w, h] = framebufferSize();
    const now = sizeAsked || [canvas.width, canvas.height];
    if (w === now[0] && h === now[1]) return;
    sizeAsked = [w, h];
    for (let i = events.length - 1; i >= 0; --i) if (events[i][0] === RESIZE) events.splice(i, 1);
    push([RESIZE, 0, 0, w, h]);
  }
  window.addEventListener("resize", resized);

  // A pixel of the window from a point of the page, and back (the window's box as shown).
  function pixelOf(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((clientX - r.left) * canvas.width / r.width), Math.floor((clientY - r.top) * canvas.height / r.height)];
  }
  function cssBox(box) {
    const sx = canvas.clientWidth / canvas.width, sy = canvas.clientHeight / canvas.height;
    return { left: canvas.offsetLeft + box[0] * sx, top: canvas.offsetTop + box[1] * sy,
             width: (box[2] - box[0] + 1) * sx, height: (box[3] - box[1] + 1) * sy };
  }

  //----------------------------------------------------------------------------
  // Input to the program
  //----------------------------------------------------------------------------

  function push(e) {
    if (ended !== null) return;
    if (wake) {
      const w = wake;
      wake = null;
      w(e);
    } else {
      events.push(e);
    }
  }
  const clickAt = (button, x, y) => push([BUTTON, 0, button, x, y]);

  // Keys are the program's only while its window (or the field typed in) has the focus.
  function programHasFocus() {
    return (document.activeElement === canvas || document.activeElement === typing) && $("frame-box").hidden;
  }

  // Tab moves the focus out of the window to the page's controls. A focus mark of the
  // program's own, moving through its captions, takes Tab here: when `page.takesTab(shift)`
  // says so, the key goes to the program instead.
  const takesTab = (shift) => page.takesTab(shift);

  document.addEventListener("keydown", (e) => {
    if (!programHasFocus() || e.altKey || e.metaKey || e.isComposing) return;
    if (e.ctrlKey) {
      const k = e.key.toLowerCase();
      const value = k === "s" ? SAVE_IMAGE : k === "p" ? PRINT_IMAGE : k === "q" ? -1 : null;
      if (value === null) return;
      e.preventDefault();
      push(value === -1 ? [CLOSE, 0, 0, 0, 0] : [KEY, value, 0, 0, 0]);
      return;
    }
    if (BROWSER_KEYS.has(e.key)) return;
    if (e.key === "Tab") {
      // In a field, Tab and Shift+Tab are the editor's: the next or the previous field.
      if (typingNow()) {
        e.preventDefault();
        push([KEY, e.shiftKey ? NAMED.ArrowUp : NAMED.Tab, 0, 0, 0]);
      } else if (takesTab(e.shiftKey)) {
        e.preventDefault();
        push([KEY, e.shiftKey ? NAMED.ShiftTab : NAMED.Tab, 0, 0, 0]);
      }
      return;
    }
    let value = NAMED[e.key];
    if (value === undefined && e.key.length === 1 && e.key.charCodeAt(0) < 256) value = e.key.charCodeAt(0);
    if (value === undefined) return;  // an input method's key: its text comes as input
    e.preventDefault();
    push([KEY, value, 0, 0, 0]);
  });

  // Mouse, pen and touch. A finger held still for a while is the right button; one that
  // moves scrolls or zooms the page and clicks nothing.
  const LONG_PRESS_MS = 500, TAP_SLOP = 10;
  let press = null;  // a finger on the window: where it went down, and its timer
  function cancelPress() {
    if (press) clearTimeout(press.timer);
    press = null;
  }
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("pointerdown", (e) => {
    if (!$("frame-box").hidden) return;
    if (e.pointerType === "mouse") {
      if (e.button !== 0 && e.button !== 2) return;
      e.preventDefault();
      canvas.focus({ preventScroll: true });
      clickAt(e.button === 0 ? 1 : 2, ...pixelOf(e.clientX, e.clientY));
      return;
    }
    cancelPress();
    if (!e.isPrimary) return;  // a second finger: a pinch
    const at = pixelOf(e.clientX, e.clientY);
    press = { id: e.pointerId, x: e.clientX, y: e.clientY, at, timer: setTimeout(() => {
      press = null;
      canvas.focus({ preventScroll: true });
      clickAt(2, ...at);
    }, LONG_PRESS_MS) };
  });
  canvas.addEventListener("pointermove", (e) => {
    if (press && e.pointerId === press.id && Math.hypot(e.clientX - press.x, e.clientY - press.y) > TAP_SLOP) cancelPress();
  });
  canvas.addEventListener("pointercancel", cancelPress);
  canvas.addEventListener("pointerup", (e) => {
    if (!press || e.pointerId !== press.id) return;
    const at = press.at;
    cancelPress();
    // A tap on a blue value focuses the text input at once, within the tap: only then does
    // every phone show its keyboard.
    const field = captionAt(at, "field");
    if (field) {
      typingFrom = null;
      startTyping(field.box);
    } else {
      canvas.focus({ preventScroll: true });
    }
    clickAt(1, ...at);
  });

  //----------------------------------------------------------------------------
  // Typing in a field: a real text input, so that phones show their keyboard
  //----------------------------------------------------------------------------

  let typingFrom = null;  // the reader's caption the typing was started from
  const typingNow = () => shown !== null && shown.typing !== null && document.activeElement === typing;
  function placeTyping(box = shown && shown.typing) {
    if (!box) return;
    const b = cssBox(box);
    Object.assign(typing.style, { left: b.left + "px", top: b.top + "px", width: b.width + "px", height: b.height + "px" });
  }
  function startTyping(box) {
    typing.hidden = false;
    placeTyping(box);
    typing.value = SENTINEL;
    typing.focus({ preventScroll: false });
    typing.setSelectionRange(1, 1);
  }
  function stopTyping() {
    if (typing.hidden) return;
    const hadFocus = document.activeElement === typing;
    typing.hidden = true;
    if (!hadFocus) return;
    const back = typingFrom && findReaderItem(typingFrom);
    typingFrom = null;
    (back || canvas).focus({ preventScroll: true });
  }
  // The input holds one blank before the caret: what is typed after it are the keys, and
  // deleting it is Backspace, however the keyboard sends them (an on-screen keyboard sends
  // text, not keys).
  const SENTINEL = " ";
  function typedText() {
    const value = typing.value;
    typing.value = SENTINEL;
    typing.setSelectionRange(1, 1);
    if (value.length < SENTINEL.length) {
      push([KEY, NAMED.Backspace, 0, 0, 0]);
      return;
    }
    for (const ch of value.slice(SENTINEL.length)) {
      const code = ch.codePointAt(0);
      if (code === 10) push([KEY, NAMED.Enter, 0, 0, 0]);
      else if (code >= 32 && code < 127) push([KEY, code, 0, 0, 0]);
    }
  }
  typing.addEventListener("input", (e) => { if (!e.isComposing) typedText(); });
  typing.addEventListener("compositionend", typedText);

  //----------------------------------------------------------------------------
  // The window as text: beside the canvas, for screen readers and the keyboard
  //----------------------------------------------------------------------------

  const reader = $("reader"), readerLines = $("reader-lines");
  let readerText = "";
  // A caption of the reader is found again after the page is written anew by what it is:
  // a value by its place among the values (its text changes as it is typed), an action
  // by its text and its place among those that read the same.
  function identities(items) {
    const seen = new Map();
    return items.map((item) => {
      const key = item.caption === "field" ? "field" : "button:" + item.text;
      const k = (seen.get(key) || 0) + 1;
      seen.set(key, k);
      return key + "#" + k;
    });
  }
  function findReaderItem(identity) {
    return [...readerLines.querySelectorAll("button")].find((b) => b.dataset.identity === identity) || null;
  }
  function captionAt([x, y], kind) {
    if (!shown) return null;
    for (const line of shown.lines) {
      for (const item of line) {
        if (item.caption === kind && x >= item.box[0] && x <= item.box[2] && y >= item.box[1] && y <= item.box[3]) return item;
      }
    }
    return null;
  }
  // A page that waits for a key (Enter to go on) gets a button for it at its end.
  function writeReader(lines, waitsForKey) {
    const text = JSON.stringify([lines, waitsForKey]);
    if (text === readerText) return;
    readerText = text;
    const focused = readerLines.contains(document.activeElement) ? document.activeElement.dataset.identity : null;
    const captions = identities(lines.flat().filter((item) => item.caption));
    let c = 0;
    readerLines.replaceChildren(...lines.map((line) => {
      const p = document.createElement("p");
      for (const item of line) {
        if (item.caption) {
          const b = document.createElement("button");
          b.type = "button";
          b.textContent = item.text;
          b.dataset.identity = captions[c++];
          if (item.caption === "field") {
            b.className = "field";
            b.setAttribute("aria-description", "a value: activate it to type a new one");
          }
          b.addEventListener("click", () => {
            if (ended !== null || !$("frame-box").hidden) return;
            if (item.caption === "field") {
              typingFrom = b.dataset.identity;
              startTyping(item.box);
            }
            clickAt(1, item.x, item.y);
          });
          p.append(b);
        } else {
          const s = document.createElement("span");
          s.textContent = item.text;
          p.append(s);
        }
      }
      return p;
    }));
    if (waitsForKey) {
      const b = document.createElement("button");
      b.type = "button";
      b.className = "key";
      b.textContent = "Go on (Enter)";
      b.dataset.identity = "key:Enter";
      b.addEventListener("click", () => push([KEY, NAMED.Enter, 0, 0, 0]));
      const p = document.createElement("p");
      p.append(b);
      readerLines.append(p);
    }
    if (focused !== null && document.activeElement !== typing) {
      (findReaderItem(focused) || reader).focus({ preventScroll: true });
    }
  }

  //----------------------------------------------------------------------------
  // The program's folder in the browser's storage
  //----------------------------------------------------------------------------

  // The folder lives in the browser's database (IndexedDB), written back whole when it
  // changed. That write takes a moment and a page reloaded or closed meanwhile loses it, so
  // what changed is first put into a journal kept at once (localStorage), which the next
  // start applies and the finished write empties.
  const JOURNAL = "korvex-journal";
  const JOURNAL_FILE_LIMIT = 512 * 1024;  // bytes; a larger file waits for the database alone
  let journal = {};                       // path -> the file's bytes (base64), null when deleted
  let journalChanges = 0;                 // changes journalled so far
  let known = new Map();                  // the folder as last seen: path -> size, time, content hash

  let syncing = null, again = false;
  function persist() {
    if (!module) return Promise.resolve();
    if (syncing) {
      again = true;
      return syncing;
    }
    const journalled = journalChanges;
    syncing = new Promise((resolve) => module.FS.syncfs(false, (err) => {
      if (err) storageFault(err);
      else if (!inFrame && journalled === journalChanges) clearJournal();
      resolve();
    })).then(() => {
      syncing = null;
      if (again) {
        again = false;
        return persist();
      }
    });
    return syncing;
  }
  // The folder from the browser's storage (at start, and after a companion wrote to it).
  function reload() {
    return new Promise((resolve) => module.FS.syncfs(true, (err) => {
      if (err) storageFault(err);
      known = folderState(known);
      listFiles();
      resolve();
    }));
  }

  // A browser that keeps nothing for the page (storage off, full): the program goes on
  // in memory, and the user is told to download what matters.
  function storageFault(err) {
    console.warn("KORVEX: the browser's storage failed:", err);
    fail("This browser does not keep the program's files now; download the files you want to keep.");
  }

  function toBase64(bytes) {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function fromBase64(text) {
    const s = atob(text), bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    return bytes;
  }
  //----------------------------------------------------------------------------
  // Links: a circuit carried in the page's address
  //----------------------------------------------------------------------------

  // A link holds the circuit file, deflated and in base64url, after "#kvx=", and during
  // an exercise the exercise too ("&kex=", the file KORVEX keeps while it is in
  // progress): it is in the address only and goes to no server. Opened, each is stored as
  // a new file of the folder (or found there when a file holds the same bytes) and KORVEX
  // starts with them: at the exercise's task page, else at the main menu.
  const LINK = /^#kvx=([A-Za-z0-9_-]+)(?:&kex=([A-Za-z0-9_-]+))?$/;
  const LINK_LIMIT = 64 * 1024;  // bytes of a file a link may carry once inflated
  async function deflated(bytes, inflate) {
    const stream = new Blob([bytes]).stream()
      .pipeThrough(inflate ? new DecompressionStream("deflate") : new CompressionStream("deflate"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  const toBase64Url = (bytes) => toBase64(bytes).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  const fromBase64Url = (text) => fromBase64(text.replace(/-/g, "+").replace(/_/g, "/"));
  // A file the program keeps at every wait, by its name in any case.
  function keptFile(name) {
    const found = module && filesIn(FOLDER).find(([path]) => path.slice(FOLDER.length + 1).toUpperCase() === name);
    return found ? found[0] : null;
  }
  async function makeLink() {
    const circuit = keptFile("KORVEX.KVX"), exercise = keptFile("KORVEX.KEX");
    if (!circuit) {
      fail("There is no circuit to link yet: choose one, and it is kept at once.");
      return;
    }
    try {
      let url = location.href.split("#")[0] + "#kvx=" + toBase64Url(await deflated(module.FS.readFile(circuit), false));
      if (exercise) url += "&kex=" + toBase64Url(await deflated(module.FS.readFile(exercise), false));
      history.replaceState(history.state, "", url);
      let copied = true;
      try { await navigator.clipboard.writeText(url); } catch (err) { copied = false; }
      const what = exercise ? "this exercise" : "this circuit";
      say(copied ? `The link to ${what} is copied, and shown in the address bar.`
                 : `The link to ${what} is in the address bar: copy it from there.`);
    } catch (err) {
      fail("The link cannot be made: " + err.message);
    }
  }
  // One file of a link, stored in the folder as linkN.kvx or linkN.kex: its name.
  async function storeLinked(data, extension) {
    let bytes;
    try {
      bytes = await deflated(fromBase64Url(data), true);
    } catch (err) {
      throw new Error("its contents are not whole (was the link cut short?)");
    }
    if (bytes.length === 0 || bytes.length > LINK_LIMIT) throw new Error("its contents are empty or too long");
    const names = filesIn(FOLDER).map(([path]) => path.slice(FOLDER.length + 1));
    // The same file opened again (a reload of the link) is the file it was stored as.
    for (const name of names) {
      if (extensionOf(name) !== extension || /^korvex\./i.test(name)) continue;
      const old = module.FS.readFile(FOLDER + "/" + name);
      if (old.length === bytes.length && old.every((b, i) => b === bytes[i])) return name;
    }
    const taken = new Set(names.map((n) => n.toUpperCase()));
    let n = 1;
    while (taken.has(`LINK${n}.${extension.toUpperCase()}`)) ++n;
    const name = `link${n}.${extension}`;
    module.FS.writeFile(FOLDER + "/" + name, bytes);
    return name;
  }
  // The files of a link opened: the name KORVEX starts with.
  async function storeLinkedFiles(hash) {
    const link = LINK.exec(hash);
    if (!link) throw new Error("its address does not end in a circuit (#kvx=...)");
    const circuit = await storeLinked(link[1], "kvx");
    return link[2] ? storeLinked(link[2], "kex") : circuit;
  }

  function writeJournal() {
    try {
      if (Object.keys(journal).length > 0) localStorage.setItem(JOURNAL, JSON.stringify(journal));
      else localStorage.removeItem(JOURNAL);
    } catch (err) {
      // Storage full or off: the database alone keeps the files.
    }
  }
  function clearJournal() {
    journal = {};
    writeJournal();
  }
  // What the last page wrote and its database did not get yet.
  function applyJournal() {
    let saved = {};
    try { saved = JSON.parse(localStorage.getItem(JOURNAL) || "{}") || {}; } catch (err) { saved = {}; }
    for (const [path, data] of Object.entries(saved)) {
      if (!path.startsWith(FOLDER + "/") || path.includes("/..")) continue;
      try {
        if (data === null) {
          if (module.FS.analyzePath(path).exists) module.FS.unlink(path);
        } else {
          module.FS.writeFile(path, fromBase64(String(data)));
        }
      } catch (err) {
        console.warn("KORVEX: a journalled file could not be written back:", path, err);
      }
    }
  }

  function disableBar(disabled) {
    barResting = disabled;
    updateBar();
  }

  // The files of a folder of the program's, as [path, stat], its sub-folders' too.
  function filesIn(folder) {
    return module.FS.readdir(folder).filter((n) => n !== "." && n !== "..").flatMap((n) => {
      const path = folder + "/" + n, st = module.FS.stat(path);
      return module.FS.isDir(st.mode) ? filesIn(path) : [[path, st]];
    });
  }
  function hashOf(path) {
    const bytes = module.FS.readFile(path);
    let h = 0x811c9dc5;
    for (let i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 0x01000193);
    return h >>> 0;
  }
  // The folder now: a file whose size and time are as before keeps its hash; one written
  // again with the same bytes (the setup file at every wait) is no change.
  function folderState(before) {
    const now = new Map();
    for (const [path, st] of filesIn(FOLDER)) {
      const old = before.get(path), time = st.mtime.getTime();
      const same = old && old.size === st.size && old.time === time;
      now.set(path, { size: st.size, time, hash: same ? old.hash : hashOf(path) });
    }
    return now;
  }

  // After a change: the folder listed, journalled and stored when the program (or the
  // page) changed it; nothing is written for a wait that changed nothing.
  function folderChanged() {
    if (!module) return;
    const now = folderState(known);
    const changed = [...now].filter(([path, f]) => {
      const old = known.get(path);
      return !old || old.size !== f.size || old.hash !== f.hash;
    }).map(([path]) => path);
    const deleted = [...known.keys()].filter((path) => !now.has(path));
    known = now;
    if (changed.length === 0 && deleted.length === 0) return;
    listFiles();
    if (!inFrame) {
      for (const path of changed) {
        const size = now.get(path).size;
        if (size <= JOURNAL_FILE_LIMIT) journal[path] = toBase64(module.FS.readFile(path));
        else delete journal[path];
      }
      for (const path of deleted) journal[path] = null;
      ++journalChanges;
      writeJournal();
    }
    persist();
  }

  // At every wait, once the program has written what its orderly exit would leave (the
  // setup file, "KORVEX.KVX"): the folder kept where it changed; a reload finds it all.
  function storeChanges() {
    if (module && ended === null) folderChanged();
  }

  //----------------------------------------------------------------------------
  // The bar: files, companions, the window's picture
  //----------------------------------------------------------------------------

  // The companions, and the files each reads.
  const COMPANIONS = [
    { name: "miksu", label: "miksu (plot data .mku)", reads: ["mku"] },
    { name: "bandivo", label: "bandivo (chart .bdv)", reads: ["bdv"] },
    { name: "fenrik", label: "fenrik (drawing .fnr)", reads: ["fnr"] },
  ];
  let barResting = true;  // until the program starts, while a companion is shown

  // The message line: what was done, or what went wrong; the next success replaces it.
  function say(text) {
    state.textContent = text;
    state.classList.remove("failed");
  }
  function fail(text) {
    state.textContent = text;
    state.classList.add("failed");
  }

  function listFiles() {
    if (!module || inFrame) return;
    const select = $("files"), chosen = select.value;
    const names = filesIn(FOLDER).filter(([path]) => path.lastIndexOf("/") === FOLDER.length)
      .map(([path]) => path.slice(FOLDER.length + 1)).sort();
    select.replaceChildren(...(names.length > 0 ? [new Option("(choose a file)", ""), ...names.map((n) => new Option(n, n))]
                                                : [new Option("(no files yet)", "")]));
    select.value = names.includes(chosen) ? chosen : "";
    updateBar();
  }
  const extensionOf = (name) => (/\.([^.]*)$/.exec(name) || ["", ""])[1].toLowerCase();

  // The controls that need a file are greyed out while none is chosen, and "Open in"
  // offers only the companions that read the chosen file.
  function updateBar() {
    if (inFrame) return;
    const name = $("files").value, companion = $("companion");
    const readers = COMPANIONS.filter((c) => c.reads.includes(extensionOf(name)));
    const options = !name ? [["(choose a file)", ""]] : readers.length === 0 ? [["(no companion reads it)", ""]]
                                                                              : readers.map((c) => [c.label, c.name]);
    if ([...companion.options].map((o) => o.text).join("|") !== options.map(([label]) => label).join("|")) {
      companion.replaceChildren(...options.map(([label, value]) => new Option(label, value)));
    }
    const set = (id, disabled) => { $(id).disabled = disabled; };
    set("upload-button", barResting);
    set("files", barResting);
    set("download", barResting || !name);
    set("delete", barResting || !name);
    set("open-in", barResting || !name || readers.length === 0);
    set("companion", barResting || !name || readers.length === 0);
    set("png", barResting);
    set("copy-link", barResting);
    $("open-in").title = !name ? "Choose a file first" : readers.length === 0
      ? `No companion reads .${extensionOf(name)} files` : "Opens the chosen file in a companion program";
  }

  function saveAs(blob, name) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // A question with two answers, in the page's own dialog; false when it is closed.
  function ask(question, yes, no) {
    const dialog = $("ask");
    $("ask-text").textContent = question;
    $("ask-yes").textContent = yes;
    $("ask-no").textContent = no;
    return new Promise((resolve) => {
      const answer = (value) => () => dialog.close(value ? "yes" : "no");
      $("ask-yes").onclick = answer(true);
      $("ask-no").onclick = answer(false);
      dialog.addEventListener("close", () => resolve(dialog.returnValue === "yes"), { once: true });
      dialog.returnValue = "";
      dialog.showModal();
      $("ask-no").focus();
    });
  }

  // The program names its files in at most 14 characters it can type: plain letters,
  // digits and a few signs, no blanks, and not beginning with "?" or "(" (its marks for a
  // missing name). Another name is made from the file's own, its extension kept.
  const NAME_LENGTH = 14;
  function programName(name) {
    let n = name.normalize("NFKD").replace(/[\u0300-\u036f]/g, "").replace(/ß/g, "ss")
      .replace(/[^A-Za-z0-9._+#~()-]+/g, "_").replace(/^[?(]/, "_");
    if (n.length > NAME_LENGTH) {
      const dot = n.lastIndexOf("."), extension = dot > 0 && n.length - dot <= 5 ? n.slice(dot) : "";
      n = n.slice(0, NAME_LENGTH - extension.length) + extension;
    }
    if (/^[._]*$/.test(n.replace(/\..*$/, ""))) n = "upload" + n.slice(0, NAME_LENGTH - 6);
    return n;
  }

  // A file's bytes, telling how far it has come when it is large.
  async function readFile(file, shownName) {
    if (file.size <= 1 << 20) return new Uint8Array(await file.arrayBuffer());
    const bytes = new Uint8Array(file.size), reader = file.stream().getReader();
    let done = 0;
    for (;;) {
      const part = await reader.read();
      if (part.done) break;
      bytes.set(part.value.subarray(0, Math.max(0, bytes.length - done)), done);
      done += part.value.length;
      say(`Uploading ${shownName}: ${Math.min(100, Math.floor(100 * done / file.size))} %`);
    }
    return bytes;
  }

  function exists(name) {
    try { return module.FS.analyzePath(FOLDER + "/" + name).exists; } catch (err) { return false; }
  }
  const listed = (names) => names.length === 1 ? names[0] : names.slice(0, -1).join(", ") + " and " + names[names.length - 1];

  // Files from the user's computer into the program's folder, one after another: each
  // failure is told, and the others go on.
  async function upload(files) {
    const stored = [], notes = [], failures = [];
    for (const f of files) {
      const original = String(f.name).split(/[\\/]/).pop();
      if (!original || original === "." || original === "..") {
        failures.push(`"${f.name}" is no file name.`);
        continue;
      }
      const name = programName(original);
      if (name !== original) {
        notes.push(`${original} is kept as ${name}: KORVEX types file names of at most ${NAME_LENGTH} plain letters, ` +
                   "digits and signs, without blanks.");
      }
      if (exists(name) && !(await ask(`${name} is in the program's folder already. Replace it with the one uploaded?`,
                                      "Replace it", "Keep the old one"))) {
        notes.push(`${name} was kept as it was.`);
        continue;
      }
      try {
        module.FS.writeFile(FOLDER + "/" + name, await readFile(f, original));
        stored.push(name);
      } catch (err) {
        failures.push(`${original} could not be read (${err && err.message ? err.message : err}).`);
      }
    }
    folderChanged();
    await persist();
    const told = [];
    if (stored.length > 0) told.push(`${listed(stored)} ${stored.length === 1 ? "is" : "are"} in the program's folder.`);
    told.push(...notes, ...failures);
    (failures.length > 0 ? fail : say)(told.join(" ") || "Nothing was uploaded.");
    if (stored.length === 1) {
      $("files").value = stored[0];
      updateBar();
    }
  }

  // Companion programs, each a page of this module in the frame over this one. The frame
  // is sent to its page in place, so that the browser's history gets no entry of it (Back
  // leaves KORVEX's page as it would without the companion).
  const programs = new Map();  // id -> { resolve, status }
  let nextId = 0, shownId = 0;
  function showInFrame(address) {
    const w = $("frame").contentWindow;
    if (w) w.location.replace(address);
    else $("frame").src = address;
  }
  function openProgram(words, errorPath) {
    const name = String(words[0] || "").split("/").pop().toLowerCase();
    if (!COMPANIONS.some((c) => c.name === name)) return 0;
    const id = ++nextId;
    const entry = { status: null, resolve: null, errorPath: errorPath || null, name: name.toUpperCase() };
    programs.set(id, entry);
    const query = new URLSearchParams({ program: name, args: JSON.stringify(words.slice(1)), frame: "1", id: String(id) });
    const size = params.get("companion");
    if (size) query.set("size", size);
    persist().then(() => {
      const box = $("frame-box");
      $("frame-title").textContent = [name.toUpperCase(), ...words.slice(1)].join(" ");
      const fixed = /^(\d+)x(\d+)$/.exec(size || "");
      if (fixed) {
        box.style.cssText = `left: 0; top: 0; right: auto; bottom: auto; width: ${Number(fixed[1]) + 2}px;` +
                            `height: ${Number(fixed[2]) + 32}px`;
      }
      showFrame(true);
      shownId = id;
      showInFrame("index.html?" + query.toString());
      $("frame").focus();
    });
    return id;
  }
  // While a companion is shown it alone may change the folder (its storage is written
  // back whole when it ends): the bar's controls and KORVEX's window rest meanwhile.
  function showFrame(shown) {
    $("frame-box").hidden = !shown;
    disableBar(shown);
  }

  function programEnded(id, status, errors) {
    const entry = programs.get(id);
    if (!entry || entry.status !== null || entry.ending) return;
    entry.ending = true;
    if (entry.errorPath && errors) {
      try { module.FS.writeFile(entry.errorPath, String(errors)); } catch (err) { console.warn(err); }
    }
    showFrame(false);
    showInFrame("about:blank");
    // Opened from the bar, nobody else reads what went wrong.
    if (!entry.errorPath && status !== 0) {
      fail(`${entry.name} stopped with status ${status}` + (errors ? ": " + String(errors).split("\n")[0] : "."));
    }
    // What the companion wrote comes into this program's folder before it goes on.
    (module && !inFrame ? reload() : Promise.resolve()).then(() => {
      entry.status = status;
      canvas.focus({ preventScroll: true });
      if (entry.resolve) entry.resolve(status);
    });
  }
  window.addEventListener("message", (m) => {
    if (m.origin !== location.origin || !m.data || typeof m.data !== "object") return;
    if (m.data.korvex === "ended" && m.source === $("frame").contentWindow) programEnded(m.data.id, m.data.status, m.data.errors);
    if (m.data.korvex === "close" && inFrame && m.source === window.parent) push([CLOSE, 0, 0, 0, 0]);
  });
  $("frame").addEventListener("load", () => { if (!$("frame-box").hidden) $("frame").contentWindow.focus(); });
  // Close is the companion's close button; one that does not end by itself soon after
  // (it failed to start) is taken away, and KORVEX goes on.
  $("frame-close").addEventListener("click", () => {
    const w = $("frame").contentWindow, id = shownId;
    if (w) w.postMessage({ korvex: "close" }, location.origin);
    setTimeout(() => programEnded(id, 1, "The program did not end when its page was closed."), 5000);
  });

  //----------------------------------------------------------------------------
  // What the program calls (canvas_window.cpp, spawn.cpp)
  //----------------------------------------------------------------------------

  const page = {
    canvasSize() {
      [canvas.width, canvas.height] = framebufferSize();
      layout();
      return [canvas.width, canvas.height];
    },
    present(rgba, width, height) {
      if (sizeAsked !== null && sizeAsked[0] === width && sizeAsked[1] === height) sizeAsked = null;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        layout();
      }
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      canvas.style.visibility = "visible";
    },
    // What the window shows while the program waits (canvas_window.cpp, PAGE_SHOWS).
    shows(what) {
      shown = what;
      writeReader(what.lines, what.wait === "key" && !what.typing);
      const status = $("program-status");
      if (status.textContent !== what.status) status.textContent = what.status;
      if (what.typing) {
        // The input takes the keys where the window had them, or where the typing began.
        const focus = document.activeElement;
        if (focus === canvas || focus === typing || focus === document.body || typingFrom !== null) {
          if (focus !== typing) startTyping(what.typing);
          else placeTyping(what.typing);
        }
      } else {
        stopTyping();
      }
    },
    nextEvent() {
      if (++waits === 1) {
        page.firstWaitMs = performance.now();  // since the page was opened
        // The window takes the keys at once, unless the user is in the bar already.
        if (inFrame || document.activeElement === document.body) canvas.focus({ preventScroll: true });
      }
      // The deepest wait so far: the bytes of the program's stack kept while it waits.
      setTimeout(() => { if (ended === null) page.waitStack = Math.max(page.waitStack, module._korvex_wait_stack()); }, 0);
      // Once the program has yielded: what it changed is kept.
      queueMicrotask(storeChanges);
      if (events.length > 0) return Promise.resolve(events.shift());
      return new Promise((resolve) => { wake = resolve; });
    },
    setTitle(title) {
      document.title = title;
      if (inFrame) $("frame-title").textContent = title;
    },
    setCursor(crosshair) { canvas.style.cursor = crosshair ? "crosshair" : "none"; },
    closed() {},
    note(text) { say(text); },
    focus() { canvas.focus({ preventScroll: true }); },
    print() {
      const image = $("print-image");
      image.onload = () => setTimeout(() => window.print(), 0);
      image.src = canvas.toDataURL("image/png");
    },
    download(path) {
      saveAs(new Blob([module.FS.readFile(path)]), path.split("/").pop());
    },
    startProgram: openProgram,
    waitProgram(id) {
      const entry = programs.get(id);
      if (!entry) return Promise.resolve(1);
      return entry.status !== null ? Promise.resolve(entry.status) : new Promise((resolve) => { entry.resolve = resolve; });
    },
    // The hook of an in-program focus mark: true when the program takes Tab (see above).
    // In the browser the window's text (its buttons, one for each caption) holds the
    // Tab stops, so that the focus is the browser's and a screen reader follows it; the
    // program's own mark is for the desktop window.
    takesTab: () => false,
    waitStack: 0,
    waitStackSize() { return module._korvex_wait_stack_size(); },
    // For the tests: the program waits and nothing is queued for it.
    idle() { return ended !== null || (wake !== null && events.length === 0); },
    // For the tests: a new size was sent and the program has not yet drawn at it.
    sizing() { return sizeAsked !== null && ended === null; },
    // For the tests: the window's size the area asks for now.
    sizeNow() { return framebufferSize(); },
    waits() { return waits; },
    ended() { return ended; },
    companionOpen() { return !$("frame-box").hidden; },
    shown() { return shown; },
    // For the tests: everything changed is in the browser's database.
    stored() { return syncing === null && Object.keys(journal).length === 0; },
    // Called while the program waits: straight into the module (ccall would take the
    // wait for this call's own).
    clickOf(line) {
      const bytes = new TextEncoder().encode(line + "\0");
      const p = module._malloc(bytes.length);
      module.HEAPU8.set(bytes, p);
      let r = module._korvex_click_of(p), answer = "";
      module._free(p);
      while (module.HEAPU8[r] !== 0) answer += String.fromCharCode(module.HEAPU8[r++]);
      return answer;
    },
    readFile(name) { return module.FS.readFile(FOLDER + "/" + name); },
    close() { push([CLOSE, 0, 0, 0, 0]); },
  };
  window.korvexPage = page;

  //----------------------------------------------------------------------------
  // The bar's controls
  //----------------------------------------------------------------------------

  if (!inFrame) {
    $("upload-button").addEventListener("click", () => $("upload").click());
    $("upload").addEventListener("change", async (e) => {
      const files = [...e.target.files];
      e.target.value = "";
      if (files.length === 0) return;
      barResting = true;
      updateBar();
      try {
        await upload(files);
      } catch (err) {
        fail("The upload stopped: " + (err && err.message ? err.message : err));
      } finally {
        barResting = !$("frame-box").hidden || module === null;
        updateBar();
      }
    });
    $("files").addEventListener("change", updateBar);
    $("download").addEventListener("click", () => {
      const name = $("files").value;
      if (!name) return;
      try {
        page.download(FOLDER + "/" + name);
        say(`${name} is downloaded.`);
      } catch (err) {
        fail(`${name} could not be downloaded (${err.message}).`);
      }
    });
    $("delete").addEventListener("click", async () => {
      const name = $("files").value;
      if (!name || !(await ask(`Delete ${name} from the program's folder? It cannot be brought back.`,
                                "Delete it", "Keep it"))) return;
      try {
        module.FS.unlink(FOLDER + "/" + name);
        folderChanged();
        await persist();
        say(`${name} was deleted.`);
      } catch (err) {
        fail(`${name} could not be deleted (${err.message}).`);
      }
    });
    $("open-in").addEventListener("click", () => {
      const name = $("files").value, companion = $("companion").value;
      if (!name || !companion || !$("frame-box").hidden) return;
      say("");
      page.waitProgram(openProgram([companion, name]));
    });
    $("companion").addEventListener("change", updateBar);
    $("copy-link").addEventListener("click", makeLink);
    $("png").addEventListener("click", () => canvas.toBlob((b) => {
      saveAs(b, "KORVEX.png");
      say("The window's picture is downloaded as KORVEX.png.");
    }, "image/png"));
    $("again").addEventListener("click", () => location.reload());
    // Back to this page from another (the browser kept it as it was): its list as the
    // folder is now.
    window.addEventListener("pageshow", (e) => {
      if (!e.persisted) return;
      page.restored = true;
      listFiles();
    });
  }

  function finish(status) {
    if (ended !== null) return;
    ended = status;
    if (wake) wake = null;
    stopTyping();
    // What the orderly exit wrote is listed and kept.
    folderChanged();
    persist().then(() => {
      if (inFrame) {
        window.parent.postMessage({ korvex: "ended", id: frameId, status, errors: errorText.join("\n") },
                                  location.origin);
      } else {
        $("ended-text").textContent = (program === "korvex" ? "KORVEX" : program) +
          " has ended; the circuit and settings are kept in this browser.";
        $("ended").hidden = false;
        $("again").focus();
      }
    });
  }

  // The program's exit unwinds its stack by throwing; it is no error of the page.
  const isExit = (e) => e && e.name === "ExitStatus";
  window.addEventListener("unhandledrejection", (e) => { if (isExit(e.reason)) e.preventDefault(); });
  window.addEventListener("error", (e) => { if (isExit(e.error)) e.preventDefault(); });

  //----------------------------------------------------------------------------
  // Start-up: the font and the folder from storage first, then the program
  //----------------------------------------------------------------------------

  const started = performance.now();
  const font = fetch("LiberationSans-Regular.ttf").then((r) => {
    if (!r.ok) throw new Error("the font file LiberationSans-Regular.ttf cannot be loaded");
    return r.arrayBuffer();
  });
  const errorText = [];
  let words = [];
  if (program !== "korvex") {
    try { words = JSON.parse(params.get("args") || "[]").map(String); } catch (err) { words = []; }
  }
  updateBar();
  // The folder is written back whole when it changes, so two pages of the program in one
  // browser would undo each other's files: a second one waits, and starts by itself when
  // the first is closed.
  const forever = new Promise(() => {});  // a lock held while the page lives
  if (inFrame || !navigator.locks) {
    setTimeout(() => start(), 0);
  } else {
    navigator.locks.request("korvex-folder", { ifAvailable: true }, (lock) => {
      if (lock !== null) {
        start();
        return forever;
      }
      $("ended-text").textContent = "KORVEX is open in another tab or window of this browser, which keeps its " +
        "files. It starts here when that one is closed.";
      $("again").hidden = true;
      $("ended").hidden = false;
      ended = 1;
      navigator.locks.request("korvex-folder", () => {
        $("ended").hidden = true;
        $("again").hidden = false;
        ended = null;
        start();
        return forever;
      });
      return undefined;
    });
  }
  // The program's arguments, completed before it runs (a link's circuit to start with).
  const programArguments = program === "korvex" ? [] : [program, ...words];
  const start = () => createKorvex({
    arguments: programArguments,
    korvexPage: page,
    print: (text) => console.log(text),
    printErr: (text) => {
      errorText.push(text);  // a companion's standard error goes back to KORVEX's page
      console.warn(text);
    },
    onExit: finish,
    onAbort: (what) => {
      fail("The program stopped: " + what);
      finish(1);
    },
    preRun: [(m) => {
      module = m;
      m.FS.mkdir("/fonts");
      m.FS.mkdir(FOLDER);
      m.FS.mount(m.IDBFS, {}, FOLDER);
      m.FS.chdir(FOLDER);
      m.addRunDependency("korvex-folder");
      Promise.all([font, reload()]).then(async ([bytes]) => {
        m.FS.writeFile(FONT, new Uint8Array(bytes));
        if (!inFrame) {
          applyJournal();
          if (program === "korvex" && location.hash) {
            try {
              const name = await storeLinkedFiles(location.hash);
              programArguments.push("korvex", name);
              say(`The link's ${extensionOf(name) === "kex" ? "exercise" : "circuit"} is in the folder as ${name}.`);
            } catch (err) {
              fail(`The link cannot be read: ${err.message}. KORVEX starts as usual.`);
            }
          }
          folderChanged();
        }
        disableBar(false);
        m.removeRunDependency("korvex-folder");
      }, (err) => {
        fail("KORVEX cannot start: " + err.message);
      });
    }],
    onRuntimeInitialized() { page.startMs = performance.now() - started; },
  }).catch((err) => {
    fail("KORVEX cannot start: " + err);
    finish(1);
  });
})();
