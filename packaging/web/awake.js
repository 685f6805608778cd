// Keeps the screen on while the game runs: a phone played by touch or a pad
// sees no input it counts and would dim in the middle of a stage. The lock
// is let go while the game stands still (paused, or its page not active) and
// while the page is hidden, where the browser drops it anyway; it is taken
// again when play goes on. Runs after ostravik-page.js, before the program.
'use strict';

(function () {
  const page = window.ostravikPage;
  let standingStill = false;
  let lock = null;
  let asking = false;
  page.screenKeptAwake = false;

  const wanted = () => page.state === 'playing' && !standingStill && document.visibilityState === 'visible';

  async function update() {
    if (!('wakeLock' in navigator) || asking) return;
    if (wanted() && !lock) {
      asking = true;
      try {
        lock = await navigator.wakeLock.request('screen');
        lock.addEventListener('release', () => {
          lock = null;
          page.screenKeptAwake = false;
        });
        page.screenKeptAwake = true;
      } catch {
        // Refused (a battery saver, a page without the right): the screen may dim.
      }
      asking = false;
    }
    if (!wanted() && lock) await lock.release();
  }

  Module.onStandStill = (still) => {
    standingStill = still;
    update();
  };
  document.addEventListener('visibilitychange', update);
  window.addEventListener('ostravik-playing', update);
  window.addEventListener('ostravik-ended', update);
})();
