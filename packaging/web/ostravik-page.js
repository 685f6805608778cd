// The page around the game: the loading screen, the start overlay that
// also unlocks sound, the picture's size, a phone's gestures kept for the
// game, fullscreen, the keys panel, the saved files and the end of a run. It
// must run before loader.js and the program, which take their settings from
// `Module`.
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

  // The picture as 640 x 480 times a whole number of the screen's pixels
  // where that leaves little of the room unused, else the largest 4:3 box
  // that fits; in fullscreen always the largest box, which fills the stage's
  // height. The on-screen controller may keep bars beside or below it.
  const WholeEnough = 0.9;
  function pictureScale(width, height) {
    const room = Math.min(width / 640, height / 480);
    if (document.fullscreenElement) return room;
    const pixels = window.devicePixelRatio || 1;
    const whole = Math.floor(room * pixels);
    return whole >= 1 && whole >= WholeEnough * room * pixels ? whole / pixels : room;
  }
  function fitPicture() {
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    const room = window.ostravikTouch ? window.ostravikTouch.pictureRoom(width, height) : { width, height };
    const scale = Math.max(pictureScale(room.width, room.height), 0.1);
    canvas.style.width = `${Math.floor(640 * scale)}px`;
    canvas.style.height = `${Math.floor(480 * scale)}px`;
    if (window.ostravikTouch) window.ostravikTouch.placeControls();
  }
  page.fitPicture = fitPicture;
  window.addEventListener('resize', fitPicture);
  document.addEventListener('fullscreenchange', fitPicture);
  // Turning a phone lays the page out again; the game runs on.
  if (screen.orientation) screen.orientation.addEventListener('change', fitPicture);
  fitPicture();

  // A game on a phone: no zoom by pinching or double tapping, no long-press
  // menu; the stylesheet stops scrolling and text selection.
  document.addEventListener('dblclick', (event) => event.preventDefault());
  for (const gesture of ['gesturestart', 'gesturechange']) {
    document.addEventListener(gesture, (event) => event.preventDefault());
  }
  stage.addEventListener('contextmenu', (event) => event.preventDefault());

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
      if (error) savedFilesNotKept(error);
      Module.removeRunDependency('saved-files');
    });
  }

  // A private window or a full quota refuses the browser's storage: the game
  // plays on with its files in memory, and the player is told once that
  // nothing will be there on the next visit.
  function savedFilesNotKept(error) {
    if (page.storageRefused) return;
    page.storageRefused = String(error);
    console.warn('Ostravik: the browser refuses to keep the saved files', error);
    const note = document.getElementById('storage-note');
    note.hidden = false;
    document.getElementById('storage-note-button').addEventListener('click', () => {
      note.hidden = true;
      canvas.focus();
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
    offerBestRun();
    document.getElementById('start-button').focus();
  }

  // Browsers let a page make sound only after a click or key: the one that
  // leaves the overlay unlocks it. A key goes on to the game as well, as any
  // later press would, so the player never presses it twice.
  function startPlaying(event) {
    if (page.state !== 'ready') return;
    if (event.type === 'click') event.preventDefault();
    page.state = 'playing';
    page.times.started = performance.now();
    start.hidden = true;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    canvas.focus();
    window.dispatchEvent(new Event('ostravik-playing'));
  }
  // A phone counts a lift of the finger as the gesture that may start sound,
  // not the touch itself: the overlay answers the lift, and a click.
  start.addEventListener('click', startPlaying);
  start.addEventListener('touchend', startPlaying);
  window.addEventListener('keydown', startPlaying, true);

  // Beside Start once a best run is kept in this browser: the game starts as
  // Start starts it, then its title is given Backspace, the key that plays
  // the best run there, held for a few frames.
  function offerBestRun() {
    const watch = document.getElementById('watch-button');
    watch.hidden = !FS.analyzePath(`${home}/.local/share/ostravik/best-run.txt`).exists;
    watch.addEventListener('click', (event) => {
      startPlaying(event);
      const press = (type) => {
        const key = new KeyboardEvent(type, { key: 'Backspace', code: 'Backspace', bubbles: true });
        Object.defineProperty(key, 'keyCode', { get: () => 8 });
        Object.defineProperty(key, 'which', { get: () => 8 });
        canvas.dispatchEvent(key);
      };
      press('keydown');
      setTimeout(() => press('keyup'), 150);
    });
  }

  // The whole page goes fullscreen, not the picture alone: the bar under it
  // keeps its buttons (the on-screen controller's among them) within reach.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  page.toggleFullscreen = toggleFullscreen;
  document.getElementById('fullscreen-button').addEventListener('click', () => {
    toggleFullscreen();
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
    savedFilesNotKept,
    // The kit tells of the first picture it shows: the title.
    onFirstPicture: showStart,
    onExit(code) {
      page.exitStatus = code;
      page.state = 'ended';
      window.dispatchEvent(new Event('ostravik-ended'));
      start.hidden = true;
      ended.hidden = false;
    },
    onAbort(what) {
      page.exitStatus = -1;
      fail(`The game stopped: ${what}`);
    },
  };
})();
