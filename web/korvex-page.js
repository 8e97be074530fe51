// The page around the program in the browser: it draws the program's framebuffer into
// the canvas, passes mouse and keys on, keeps the program's folder in the browser's
// storage (IndexedDB), and shows a companion program as a page over this one.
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
  const BAR = 34;
  const $ = (id) => document.getElementById(id);
  const canvas = $("screen"), area = $("area"), state = $("state");
  const context = canvas.getContext("2d", { alpha: false });
  if (inFrame) document.body.classList.add("frame");

  // Event kinds as the window system numbers them.
  const KEY = 0, BUTTON = 1, CLOSE = 2;
  const SAVE_IMAGE = 0x10000, PRINT_IMAGE = 0x10001;
  const FUNCTION = 0xe000, DIRECTION = 0xf000;
  const NAMED = {
    Enter: 13, Tab: 9, Escape: 27, Backspace: 8,
    ArrowUp: DIRECTION | 72, ArrowDown: DIRECTION | 80, ArrowRight: DIRECTION | 77, ArrowLeft: DIRECTION | 75,
    Home: DIRECTION | 71, End: DIRECTION | 79, Delete: DIRECTION | 83,
    F11: FUNCTION | 133, F12: FUNCTION | 134,
  };
  for (let n = 1; n <= 10; ++n) NAMED["F" + n] = FUNCTION | (58 + n);

  let module = null;
  const events = [];
  let wake = null;          // resolves the program's wait
  let waits = 0;            // waits begun, for the tests
  let ended = null;         // the exit status once the program has ended
  let seen = "";            // the folder as last stored: names, sizes, times

  // The window's pixels: fixed by the URL, or the page's area, in whole screen pixels
  // per framebuffer pixel (two on a 2x screen), so that pixels stay sharp.
  function framebufferSize() {
    const fixed = /^(\d+)x(\d+)$/.exec(params.get("size") || "");
    if (fixed) return [Number(fixed[1]), Number(fixed[2])];
    const ratio = window.devicePixelRatio || 1, k = Math.max(1, Math.round(ratio));
    const r = area.getBoundingClientRect();
    return [Math.max(320, Math.floor(r.width * ratio / k)), Math.max(240, Math.floor(r.height * ratio / k))];
  }

  // The framebuffer keeps its size; the canvas is scaled to fill the area, as the
  // desktop window scales when resized, by a whole number of screen pixels per pixel
  // where that comes within 2 % of filling it.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const r = area.getBoundingClientRect();
    let scale = Math.min(r.width / canvas.width, r.height / canvas.height) * ratio;  // screen pixels per pixel
    if (scale >= 1 && scale - Math.floor(scale) < 0.02 * scale) scale = Math.floor(scale);
    canvas.style.width = (canvas.width * scale / ratio) + "px";
    canvas.style.height = (canvas.height * scale / ratio) + "px";
  }
  window.addEventListener("resize", layout);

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

  // The program's folder to the browser's storage; one write at a time, and another
  // after it when something changed meanwhile.
  let syncing = null, again = false;
  function persist() {
    if (!module) return Promise.resolve();
    if (syncing) {
      again = true;
      return syncing;
    }
    syncing = new Promise((resolve) => module.FS.syncfs(false, (err) => {
      if (err) storageFault(err);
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
      seen = signature();
      listFiles();
      resolve();
    }));
  }

  // A browser that keeps nothing for the page (storage off, full): the program goes on
  // in memory, and the user is told to download what matters.
  function storageFault(err) {
    console.warn("KORVEX: the browser's storage failed:", err);
    state.textContent = "This browser does not keep the program's files now; download the files you want to keep.";
  }

  function disableBar(disabled) {
    for (const control of document.querySelectorAll("#bar button, #bar select, #bar input")) control.disabled = disabled;
    $("upload").parentElement.classList.toggle("disabled", disabled);
  }

  // The files of a folder of the program's, as [path, stat], its sub-folders' too.
  function filesIn(folder) {
    return module.FS.readdir(folder).filter((n) => n !== "." && n !== "..").flatMap((n) => {
      const path = folder + "/" + n, st = module.FS.stat(path);
      return module.FS.isDir(st.mode) ? filesIn(path) : [[path, st]];
    });
  }

  // At every wait: the folder stored and listed again when the program changed it (the
  // storage is not touched for a wait that changed nothing, a key typed in a field).
  function signature() {
    return filesIn(FOLDER).map(([path, st]) => `${path}:${st.size}:${st.mtime.getTime()}`).join("|");
  }
  function folderChanged() {
    if (!module) return;
    const now = signature();
    if (now === seen) return;
    seen = now;
    listFiles();
    persist();
  }

  function listFiles() {
    if (!module || inFrame) return;
    const select = $("files"), chosen = select.value;
    const names = filesIn(FOLDER).filter(([path]) => path.lastIndexOf("/") === FOLDER.length)
      .map(([path]) => path.slice(FOLDER.length + 1)).sort();
    select.replaceChildren(...(names.length > 0 ? names.map((n) => new Option(n, n)) : [new Option("(no files yet)", "")]));
    if (names.includes(chosen)) select.value = chosen;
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

  // Companion programs, each a page of this module in the frame over this one.
  const programs = new Map();  // id -> { resolve, status }
  let nextId = 0, shownId = 0;
  function openProgram(words, errorPath) {
    const name = String(words[0] || "").split("/").pop().toLowerCase();
    if (!["miksu", "bandivo", "fenrik"].includes(name)) return 0;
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
      $("frame").src = "index.html?" + query.toString();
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
    $("frame").src = "about:blank";
    // Opened from the bar, nobody else reads what went wrong.
    if (!entry.errorPath && status !== 0) {
      state.textContent = `${entry.name} stopped with status ${status}` + (errors ? ": " + String(errors).split("\n")[0] : ".");
    }
    // What the companion wrote comes into this program's folder before it goes on.
    (module && !inFrame ? reload() : Promise.resolve()).then(() => {
      entry.status = status;
      canvas.focus();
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

  // What the program calls (canvas_window.cpp, spawn.cpp).
  const page = {
    canvasSize() {
      [canvas.width, canvas.height] = framebufferSize();
      layout();
      return [canvas.width, canvas.height];
    },
    present(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        layout();
      }
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      canvas.style.visibility = "visible";
    },
    nextEvent() {
      if (++waits === 1) {
        page.firstWaitMs = performance.now();  // since the page was opened
        if (inFrame) canvas.focus();           // a companion takes the keys at once
      }
      // The deepest wait so far: the bytes of the program's stack kept while it waits.
      setTimeout(() => { if (ended === null) page.waitStack = Math.max(page.waitStack, module._korvex_wait_stack()); }, 0);
      folderChanged();
      if (events.length > 0) return Promise.resolve(events.shift());
      return new Promise((resolve) => { wake = resolve; });
    },
    setTitle(title) {
      document.title = title;
      if (inFrame) $("frame-title").textContent = title;
    },
    setCursor(crosshair) { canvas.style.cursor = crosshair ? "crosshair" : "none"; },
    closed() {},
    note(text) { state.textContent = text; },
    focus() { canvas.focus(); },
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
    waitStack: 0,
    waitStackSize() { return module._korvex_wait_stack_size(); },
    // For the tests: the program waits and nothing is queued for it.
    idle() { return ended !== null || (wake !== null && events.length === 0); },
    waits() { return waits; },
    ended() { return ended; },
    companionOpen() { return !$("frame-box").hidden; },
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
    flush: () => persist(),
    readFile(name) { return module.FS.readFile(FOLDER + "/" + name); },
    close() { push([CLOSE, 0, 0, 0, 0]); },
  };
  window.korvexPage = page;

  // Mouse and keys.
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("mousedown", (e) => {
    if ((e.button !== 0 && e.button !== 2) || !$("frame-box").hidden) return;
    e.preventDefault();
    canvas.focus();
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * canvas.width / r.width);
    const y = Math.floor((e.clientY - r.top) * canvas.height / r.height);
    push([BUTTON, 0, e.button === 0 ? 1 : 2, x, y]);
  });
  document.addEventListener("keydown", (e) => {
    if (!$("frame-box").hidden || e.target instanceof HTMLSelectElement || e.altKey || e.metaKey) return;
    if (e.ctrlKey) {
      const k = e.key.toLowerCase();
      const value = k === "s" ? SAVE_IMAGE : k === "p" ? PRINT_IMAGE : k === "q" ? -1 : null;
      if (value === null) return;
      e.preventDefault();
      push(value === -1 ? [CLOSE, 0, 0, 0, 0] : [KEY, value, 0, 0, 0]);
      return;
    }
    let value = NAMED[e.key];
    if (value === undefined && e.key.length === 1 && e.key.charCodeAt(0) < 256) value = e.key.charCodeAt(0);
    if (value === undefined) return;
    e.preventDefault();
    push([KEY, value, 0, 0, 0]);
  });

  // The page's buttons.
  if (!inFrame) {
    $("upload").addEventListener("change", async (e) => {
      const files = [...e.target.files];
      for (const f of files) {
        const name = f.name.split(/[\\/]/).pop();
        if (!name || name === "." || name === "..") continue;
        module.FS.writeFile(FOLDER + "/" + name, new Uint8Array(await f.arrayBuffer()));
      }
      e.target.value = "";
      folderChanged();
      await persist();
      state.textContent = files.length === 1 ? files[0].name + " is in the program's folder." : files.length + " files are in the program's folder.";
      canvas.focus();
    });
    $("download").addEventListener("click", () => {
      const name = $("files").value;
      if (name) page.download(FOLDER + "/" + name);
    });
    $("open-in").addEventListener("click", () => {
      const name = $("files").value;
      if (!name || !$("frame-box").hidden) return;
      const id = openProgram([$("companion").value, name]);
      page.waitProgram(id);
    });
    $("png").addEventListener("click", () => canvas.toBlob((b) => saveAs(b, "KORVEX.png"), "image/png"));
    $("again").addEventListener("click", () => location.reload());
  }

  function finish(status) {
    if (ended !== null) return;
    ended = status;
    if (wake) wake = null;
    persist().then(() => {
      if (inFrame) {
        window.parent.postMessage({ korvex: "ended", id: frameId, status, errors: errorText.join("\n") },
                                  location.origin);
      } else {
        $("ended-text").textContent = (program === "korvex" ? "KORVEX" : program) +
          " has ended; the circuit and settings are kept in this browser.";
        $("ended").hidden = false;
      }
    });
  }

  // A hidden page may be closed next, and a closed page runs no more of the program: what
  // its orderly exit would save (the setup file, "KORVEX.KVX") is written now, while it
  // waits, and stored.
  function keepFiles() {
    if (!module || inFrame || program !== "korvex" || ended !== null || wake === null) return;
    module._korvex_keep_files();
    persist();
  }
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") keepFiles(); });
  window.addEventListener("pagehide", keepFiles);

  // The program's exit unwinds its stack by throwing; it is no error of the page.
  const isExit = (e) => e && e.name === "ExitStatus";
  window.addEventListener("unhandledrejection", (e) => { if (isExit(e.reason)) e.preventDefault(); });
  window.addEventListener("error", (e) => { if (isExit(e.error)) e.preventDefault(); });

  // Start-up: the font and the folder from storage first, then the program.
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
      disableBar(true);
      ended = 1;
      navigator.locks.request("korvex-folder", () => {
        $("ended").hidden = true;
        $("again").hidden = false;
        disableBar(false);
        ended = null;
        start();
        return forever;
      });
      return undefined;
    });
  }
  const start = () => createKorvex({
    arguments: program === "korvex" ? [] : [program, ...words],
    korvexPage: page,
    print: (text) => console.log(text),
    printErr: (text) => {
      errorText.push(text);  // a companion's standard error goes back to KORVEX's page
      console.warn(text);
    },
    onExit: finish,
    onAbort: (what) => {
      state.textContent = "The program stopped: " + what;
      finish(1);
    },
    preRun: [(m) => {
      module = m;
      m.FS.mkdir("/fonts");
      m.FS.mkdir(FOLDER);
      m.FS.mount(m.IDBFS, {}, FOLDER);
      m.FS.chdir(FOLDER);
      m.addRunDependency("korvex-folder");
      Promise.all([font, reload()]).then(([bytes]) => {
        m.FS.writeFile(FONT, new Uint8Array(bytes));
        m.removeRunDependency("korvex-folder");
      }, (err) => {
        state.textContent = "KORVEX cannot start: " + err.message;
      });
    }],
    onRuntimeInitialized() { page.startMs = performance.now() - started; },
  }).catch((err) => {
    state.textContent = "KORVEX cannot start: " + err;
    finish(1);
  });
})();
