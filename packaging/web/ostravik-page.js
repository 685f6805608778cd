// The page around the game: the loading screen, the start overlay that
// also unlocks sound, the picture's size, fullscreen, the keys panel, the
// saved files and the end of a run. It must run before loader.js and the
// program, which take their settings from `Module`.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const start = document.getElementById('start');
  const ended = document.getElementById('ended');

  // What the game printed and how it ended; the browser tests read these.
  const page = (window.ostravikPage = {
    state: 'loading',
    output: [],
    errors: [],
    exitStatus: null,
    times: {},
  });

  // The picture as 640 x 480 times a whole number where one fits, else the
  // largest 4:3 box that does.
  function fitPicture() {
    const room = Math.min(stage.clientWidth / 640, stage.clientHeight / 480);
    const scale = room >= 1 ? Math.floor(room) : Math.max(room, 0.1);
    canvas.style.width = `${Math.floor(640 * scale)}px`;
    canvas.style.height = `${Math.floor(480 * scale)}px`;
  }
  window.addEventListener('resize', fitPicture);
  document.addEventListener('fullscreenchange', fitPicture);
  fitPicture();

  function fail(text) {
    page.state = 'failed';
    loading.hidden = false;
    status.textContent = text;
  }
  page.fail = fail;

  // Settings and the best run live under the game's home folder, kept in the
  // browser's IndexedDB between visits.
  const home = '/home/web_user';
  function mountSavedFiles() {
    FS.mkdirTree(home);
    FS.mount(IDBFS, {}, home);
    Module.addRunDependency('saved-files');
    FS.syncfs(true, (error) => {
      if (error) console.warn('Ostravik: the saved settings could not be read', error);
      Module.removeRunDependency('saved-files');
    });
  }

  // The page is the display: SDL's driver for it is named, as DISPLAY would
  // name one elsewhere.
  function nameDisplay() {
    ENV.SDL_VIDEODRIVER = 'emscripten';
  }

  // Files a test hands over (name -> text), written before the game starts.
  function writeGivenFiles() {
    for (const [name, text] of Object.entries(window.ostravikFiles || {})) {
      FS.mkdirTree(name.substring(0, name.lastIndexOf('/')) || '/');
      FS.writeFile(name, text);
    }
  }

  function showStart() {
    page.state = 'ready';
    page.times.ready = performance.now();
    loading.hidden = true;
    start.hidden = false;
    document.getElementById('start-button').focus();
  }

  // Browsers let a page make sound only after a click or key: the one that
  // leaves the overlay unlocks it, and does nothing in the game.
  function startPlaying(event) {
    if (page.state !== 'ready') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    page.state = 'playing';
    page.times.started = performance.now();
    start.hidden = true;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    canvas.focus();
  }
  document.getElementById('start-button').addEventListener('click', startPlaying);
  window.addEventListener('keydown', startPlaying, true);

  document.getElementById('fullscreen-button').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen();
    canvas.focus();
  });
  document.getElementById('again-button').addEventListener('click', () => location.reload());

  // Every key, over the picture while it is open; the game goes on under it.
  const keys = document.getElementById('keys');
  const keysButton = document.getElementById('keys-button');
  keysButton.addEventListener('click', () => {
    keys.hidden = !keys.hidden;
    keysButton.setAttribute('aria-expanded', String(!keys.hidden));
    canvas.focus();
  });

  window.Module = {
    canvas,
    arguments: window.ostravikArguments || [],
    print(text) {
      page.output.push(text);
      console.log(text);
    },
    printErr(text) {
      page.errors.push(text);
      console.warn(text);
    },
    preRun: [nameDisplay, mountSavedFiles, writeGivenFiles],
    // The kit tells of the first picture it shows: the title.
    onFirstPicture: showStart,
    onExit(code) {
      page.exitStatus = code;
      page.state = 'ended';
      start.hidden = true;
      ended.hidden = false;
    },
    onAbort(what) {
      page.exitStatus = -1;
      fail(`The game stopped: ${what}`);
    },
  };
})();
