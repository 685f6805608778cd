// The site's files as the game needs them. The page carries an index of what
// the site delivers, every file named by its contents: the program, and the
// asset pack and font file by file, each gzip-packed. A file is fetched when
// the game first opens it and fetched ahead, once the title is up, in the
// order the game loaded them; every one is kept in the browser's Cache
// Storage, so a second visit and a visit offline need no network. It runs
// after ostravik-page.js, which made `Module`, and loads the program itself.
'use strict';

(function () {
  const index = JSON.parse(document.getElementById('ostravik-index').textContent);
  const page = window.ostravikPage;
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const filesCache = 'ostravik-files';
  const pagesCache = 'ostravik-pages';
  page.version = index.version;
  const files = new Map(index.files.map((file) => [file.path, { ...file, placed: false }]));

  // The browser's storage where it gives it (a page from https or the local
  // machine, storage allowed); without it every file is fetched when needed.
  const storage = (async () => {
    try {
      return await caches.open(filesCache);
    } catch {
      return null;
    }
  })();

  // The loading bar: the bytes of the program and of the files the title
  // needs, and of any other file the game waits for before its first picture.
  const counted = { done: 0, total: index.program.packed };
  for (const file of files.values()) if (file.title) counted.total += file.packed;
  const mb = (bytes) => (bytes / 1048576).toFixed(1);
  function countBytes(bytes) {
    counted.done = Math.min(counted.done + bytes, counted.total);
    progress.value = counted.done / counted.total;
    status.textContent = `Loading… ${mb(counted.done)} of ${mb(counted.total)} MB`;
  }
  page.loadingBytes = counted;

  // What a fetch that failed for want of a network waits for.
  const online = () =>
    navigator.onLine
      ? new Promise((wake) => setTimeout(wake, 1000))
      : new Promise((wake) => {
          window.addEventListener('online', wake, { once: true });
        });

  // A packed file's bytes, from the storage or else the site (then kept,
  // unless `keeps` is false); `counts` puts them on the loading bar. A broken
  // site fails; a missing network is waited out.
  async function fetchPacked(url, counts, keeps = true) {
    const cache = keeps ? await storage : null;
    for (;;) {
      let response = cache ? await cache.match(url).catch(() => undefined) : undefined;
      const stored = response !== undefined;
      try {
        if (!stored) response = await fetch(url);
      } catch {
        await online();
        continue;
      }
      if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
      const parts = [];
      const reader = response.body.getReader();
      try {
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          parts.push(value);
          if (counts) countBytes(value.length);
        }
      } catch {
        await online();
        continue;
      }
      const blob = new Blob(parts);
      if (cache && !stored) {
        // Storage that is full or refused only costs a fetch next time.
        await cache.put(url, new Response(blob)).catch(() => {});
      }
      return blob;
    }
  }

  // One fetch of a file however many ask for it meanwhile. The title's own
  // files are fetched from the start, beside the program, and handed over
  // once when the game asks for them.
  const inFlight = new Map();
  const early = new Map();
  function packedFile(url, counts) {
    if (early.has(url)) {
      const fetched = early.get(url);
      early.delete(url);
      return fetched;
    }
    if (!inFlight.has(url)) {
      const fetched = fetchPacked(url, counts).finally(() => inFlight.delete(url));
      inFlight.set(url, fetched);
    }
    return inFlight.get(url);
  }

  async function unpacked(blob) {
    const stream = blob.stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The bytes of the files in the page's file system, and their most.
  const held = (page.heldFiles = { bytes: 0, peak: 0 });
  function hold(bytes) {
    held.bytes += bytes;
    held.peak = Math.max(held.peak, held.bytes);
  }

  // Fetches the file and puts it where the game opens it; a file the site
  // cannot deliver is left out, and the game names it.
  async function place(file) {
    const counts = page.state === 'loading';
    if (counts && !file.title && !file.counted) counted.total += file.packed;
    file.counted = true;
    try {
      const bytes = await unpacked(await packedFile(file.url, counts));
      FS.writeFile(file.path, bytes, { canOwn: true });
      file.placed = true;
      hold(file.size);
    } catch (error) {
      Module.printErr(`${file.path}: the site could not deliver it (${error.message})`);
    }
  }

  // The order the game loads its files in: the order to fetch them ahead in.
  const asked = [];
  function noteAsked(file) {
    if (file.asked) return;
    file.asked = true;
    asked.push(file);
  }

  // What the game's file reads ask of the page (src/platform/os/arriving_files_web.cpp).
  Module.ostravikSite = {
    toArrive(path) {
      const file = files.get(path);
      if (!file) return false;
      noteAsked(file);
      return !file.placed;
    },
    knownStart(path) {
      const file = files.get(path);
      if (!file || file.placed || !file.start) return null;
      noteAsked(file);
      file.startBytes ||= Uint8Array.from(atob(file.start), (c) => c.charCodeAt(0));
      return file.startBytes;
    },
    // Resolves to 1 once the file is in place, or to 0 when `limitMs`
    // (unless 0) runs out first; the fetch goes on either way.
    arrival(path, limitMs) {
      const file = files.get(path);
      if (!file || file.placed) return Promise.resolve(1);
      file.arriving ||= place(file).finally(() => (file.arriving = null));
      const arrived = file.arriving.then(() => 1);
      if (!limitMs) return arrived;
      return Promise.race([arrived, new Promise((wake) => setTimeout(() => wake(0), limitMs))]);
    },
    // The game has read the file whole: its bytes need not stay in the page.
    letGo(path) {
      const file = files.get(path);
      if (!file || !file.placed) return;
      FS.unlink(path);
      file.placed = false;
      hold(-file.size);
    },
  };

  // The folders the files go in, so that the game finds its pack where an
  // installed game has it.
  Module.preRun.push(() => {
    for (const path of files.keys()) FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
  });

  for (const file of files.values()) {
    if (!file.title) continue;
    const fetched = fetchPacked(file.url, true);
    fetched.catch(() => {});
    early.set(file.url, fetched);
  }

  // The program's script and code, both packed: the script runs once it is
  // unpacked, and asks for the code when it starts. The code is compiled as
  // it downloads and unpacks, and kept unpacked under a name of its own, so
  // that a later visit compiles it straight from the storage, with nothing
  // to download or unpack.
  const programName = index.program.wasm.replace(/\.gz$/, '');
  const wasmType = { headers: { 'Content-Type': 'application/wasm' } };
  const unpacking = () => new DecompressionStream('gzip');

  // The code as the site sends it, counted on the loading bar.
  async function arrivingCode() {
    const response = await fetch(index.program.wasm);
    if (!response.ok) throw new Error(`${response.url}: ${response.status}`);
    const counting = new TransformStream({
      transform(chunk, onward) {
        countBytes(chunk.length);
        onward.enqueue(chunk);
      },
      flush() {
        page.times.programFetched = performance.now();
      },
    });
    return response.body.pipeThrough(counting).pipeThrough(unpacking());
  }

  // A failed download is fetched again whole (a missing network waited out).
  async function fetchedCode() {
    const packed = await fetchPacked(index.program.wasm, true, false);
    page.times.programFetched = performance.now();
    return packed.stream().pipeThrough(unpacking());
  }

  const forget = (cache) => cache.delete(programName).catch(() => {});

  // Compiles the code as it streams in, and keeps it meanwhile.
  async function compileFrom(code, cache) {
    if (!cache) return WebAssembly.compileStreaming(new Response(code, wasmType));
    const [compiled, kept] = code.tee();
    // Storage that is full or refused only costs a download next time.
    const keeping = cache.put(programName, new Response(kept, wasmType)).catch(() => {});
    try {
      return await WebAssembly.compileStreaming(new Response(compiled, wasmType));
    } catch (error) {
      await keeping;
      await forget(cache);
      throw error;
    }
  }

  async function compiledProgram() {
    const cache = await storage;
    const kept = cache ? await cache.match(programName).catch(() => undefined) : undefined;
    if (kept) {
      // What does not compile is not kept: fetched again, as on a first visit.
      try {
        return await WebAssembly.compileStreaming(kept);
      } catch {
        await forget(cache);
      }
    }
    try {
      return await compileFrom(await arrivingCode(), cache);
    } catch (error) {
      console.warn('Ostravik: the program is fetched again', error);
      return compileFrom(await fetchedCode(), cache);
    }
  }
  async function compileProgram() {
    const module = await compiledProgram();
    page.times.programCompiled = performance.now();
    return module;
  }
  const program = compileProgram();
  const script = packedFile(index.program.js, true).then(unpacked);
  Module.instantiateWasm = (imports, receive) => {
    program
      .then(async (module) => {
        receive(await WebAssembly.instantiate(module, imports), module);
      })
      .catch((error) => page.fail(`The game could not be loaded: ${error}`));
    return {};
  };
  Module.onRuntimeInitialized = () => {
    page.times.programStarts = performance.now();
  };

  // Everything this version needs, kept for the next visit: the page's own
  // files first, then the pack in the order the game loads it.
  async function fetchAhead() {
    const cache = await storage;
    if (!cache) return;
    const all = [...files.values()];
    const pending = () => asked.find((file) => !file.ahead) || all.find((file) => !file.ahead);
    for (const name of index.kept) {
      if (!(await cache.match(name))) {
        const response = await fetch(name).catch(() => null);
        if (response && response.ok) await cache.put(name, response).catch(() => {});
      }
    }
    const fetcher = async () => {
      for (let file = pending(); file; file = pending()) {
        file.ahead = true;
        if (!(await cache.match(file.url).catch(() => undefined))) {
          await packedFile(file.url, false).catch(() => {});
        }
      }
    };
    await Promise.all([fetcher(), fetcher()]);
    await keepThisVersion(cache);
    page.times.complete = performance.now();
  }

  // Once every file of this version is kept, its page is what opens offline,
  // and the files no longer named by it are let go.
  async function keepThisVersion(cache) {
    const response = await fetch(location.pathname, { cache: 'no-store' }).catch(() => null);
    if (!response || !response.ok) return;
    const text = await response.text();
    if (!text.includes(`"version":"${index.version}"`)) return;
    const pages = await caches.open(pagesCache);
    await pages.put('./', new Response(text, { headers: { 'Content-Type': 'text/html' } }));
    const named = new Set([...index.kept, programName, ...index.files.map((file) => file.url)]);
    const base = new URL('./', location.href).href;
    for (const request of await cache.keys()) {
      if (!named.has(request.url.slice(base.length))) await cache.delete(request);
    }
  }

  // The service worker answers from the kept files when the network cannot.
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('Ostravik: no offline play', error);
    });
  }

  const shown = Module.onFirstPicture;
  Module.onFirstPicture = () => {
    shown();
    registerWorker();
    fetchAhead().catch((error) => console.warn('Ostravik: files not kept', error));
  };

  script
    .then((bytes) => {
      const element = document.createElement('script');
      element.src = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
      document.body.appendChild(element);
    })
    .catch((error) => page.fail(`The game could not be loaded: ${error}`));
})();
