// The page around the game: the loading bar, the save folder on IndexedDB and the hooks the game and
// the browser test call. Loaded before splatduel.js, which reads the Module object set up here.
(function () {
  'use strict';
  var started = performance.now();
  var bar = document.getElementById('bar');
  var statusLine = document.getElementById('status');
  var loading = document.getElementById('loading');

  // Saves live in /save (IndexedDB through emscripten's IDBFS). The game writes to memory; each
  // write asks for a copy to IndexedDB, one copy at a time, with one more after it when the game
  // wrote again meanwhile, so the newest save always lands.
  var persist = { running: false, again: false, copies: 0, failures: 0 };
  function copyToIndexedDb() {
    persist.running = true;
    persist.again = false;
    FS.syncfs(false, function (error) {
      if (error) { persist.failures++; console.warn('Saving to IndexedDB failed', error); }
      else persist.copies++;
      persist.running = false;
      if (persist.again) copyToIndexedDb();
    });
  }

  var firstFrame = null;
  function watchFirstFrame() {
    if (firstFrame !== null) return;
    var state = window.splatState && window.splatState();
    if (state && state.frames > 0) {
      firstFrame = performance.now() - started;
      loading.classList.add('done');
      return;
    }
    requestAnimationFrame(watchFirstFrame);
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: [],
    preRun: [function () {
      ENV.SPLAT_CONTENT_DIR = '/content';
      ENV.XDG_DATA_HOME = '/save';
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('splat-save');
      FS.syncfs(true, function (error) {
        if (error) console.warn('The saved game could not be read from IndexedDB', error);
        removeRunDependency('splat-save');
      });
    }],
    onRuntimeInitialized: function () { requestAnimationFrame(watchFirstFrame); },
    splatPersist: function () {
      if (persist.running) persist.again = true;
      else copyToIndexedDb();
    },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      statusLine.textContent = text ? text.replace(/\s*\(.*\)$/, '') : '';
    },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { statusLine.textContent = 'The game stopped: ' + what; loading.classList.remove('done'); }
  };

  // Read by the browser test (and handy in the console): the game's state, a UI element, the save.
  window.splatState = function () {
    if (!Module.calledRun) return null;
    return JSON.parse(Module.ccall('splat_web_state', 'string', [], []));
  };
  window.splatProbe = function (path) {
    return JSON.parse(Module.ccall('splat_web_probe', 'string', ['string'], [path]));
  };
  window.splatPage = function () {
    return { firstFrameMs: firstFrame, savesCopied: persist.copies, saveFailures: persist.failures,
             saving: persist.running, pixelRatio: window.devicePixelRatio };
  };
  // A pinch or double tap never zooms the page (Safari ignores user-scalable=no).
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });
})();
