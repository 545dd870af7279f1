// The page's side of the browser program, run before the program starts (linked with --pre-js).
// It picks the phone screen and the language, keeps the saved games in the browser's storage,
// starts audio on the first touch, turns Back into the phone's back key, shows the loading bar
// and messages, and offers the test hook window.starPuzzle.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var page = {
    storageReady: false,  // the browser's storage is open and read back
    syncs: 0,             // copies of the saved games written to the browser's storage
    syncing: false,
    syncAgain: false,
    touched: false,       // the player has touched the page: audio may play
    audioPaused: false,
    webgl: false,
    started: false,
  };
  Module.starPuzzle = page;
  Module.canvas = document.getElementById('canvas');

  function element(id) { return document.getElementById(id); }
  page.showMessage = function (text) {
    var box = element('message');
    box.textContent = text;
    box.hidden = !text;
  };

  // The phone screen the game sees, in device pixels: the whole window on a phone (a portrait
  // window), a phone's 9:16 at the window's height on a wider one (the engine draws it centred,
  // with bands at the sides).
  var ratio = window.devicePixelRatio || 1;
  var viewW = Math.max(1, window.innerWidth), viewH = Math.max(1, window.innerHeight);
  var screenH = Math.round(viewH * ratio);
  var screenW = viewH / viewW >= 1.5 ? Math.round(viewW * ratio) : Math.round(screenH * 9 / 16);
  var language = params.get('lang') ||
      (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  var args = ['--size', screenW + 'x' + screenH, '--lang', language.split(/[-_]/)[0].toLowerCase()];
  [['ads', '--ads-ready'], ['video', '--video-ready'], ['notch', '--notch']].forEach(function (o) {
    if (params.has(o[0])) args.push(o[1], params.get(o[0]));
  });
  if (params.has('log-input')) args.push('--log-input');
  Module.arguments = args;

  // WebGL draws the game; without it SDL draws in software on a 2D canvas, more slowly.
  try {
    var probe = document.createElement('canvas');
    page.webgl = !!(probe.getContext('webgl2') || probe.getContext('webgl'));
  } catch (e) {
    page.webgl = false;
  }
  if (!page.webgl)
    page.showMessage('WebGL is not available in this browser: the game draws in software, ' +
                     'more slowly.');

  // The saved games: a folder kept in IndexedDB, read back before the program starts.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persist');
    // Refused storage (no IndexedDB, or one that fails to open) leaves storageReady false: the
    // program says so and plays with a store in memory.
    var available = false;
    try {
      available = typeof indexedDB === 'object' && indexedDB !== null;
    } catch (e) {
      available = false;  // reading it can throw where storage is switched off
    }
    if (!available) return;
    FS.mount(IDBFS, {}, '/persist');
    addRunDependency('persist');
    try {
      FS.syncfs(true, function (error) {
        page.storageReady = !error;
        removeRunDependency('persist');
      });
    } catch (e) {
      removeRunDependency('persist');
    }
  });
  page.syncStorage = function () {
    if (!page.storageReady) return;
    if (page.syncing) {
      page.syncAgain = true;
      return;
    }
    page.syncing = true;
    FS.syncfs(false, function (error) {
      page.syncing = false;
      if (error) console.warn('Star Puzzle: the saved games could not be written: ' + error);
      else page.syncs++;
      if (page.syncAgain) {
        page.syncAgain = false;
        page.syncStorage();
      }
    });
  };

  // Audio: SDL plays through one AudioContext, which a browser starts only after a touch.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  page.pauseAudio = function (paused) {
    page.audioPaused = paused;
    var context = audioContext();
    if (!context) return;
    if (paused) context.suspend();
    else if (page.touched) context.resume();
  };
  function firstTouch() {
    page.touched = true;
    var context = audioContext();
    if (context && !page.audioPaused) context.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, firstTouch, {capture: true, passive: true});
  });

  // Back: one history entry of our own; going back from it is the phone's back key.
  history.pushState({starPuzzle: true}, '');
  window.addEventListener('popstate', function () {
    history.pushState({starPuzzle: true}, '');
    if (page.started) Module._star_puzzle_back();
  });
  window.addEventListener('pagehide', function () {
    if (page.started) Module._star_puzzle_page_hidden();
  });

  // Loading: "Downloading data... (done/total)" while the bundle arrives, then "".
  Module.setStatus = function (text) {
    var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (match) element('fill').style.width = (100 * match[1] / match[2]).toFixed(1) + '%';
    element('status').textContent = text || '';
    element('loading').hidden = !text;
  };
  Module.onRuntimeInitialized = function () {
    page.started = true;
    element('loading').hidden = true;
  };
  Module.onAbort = function (what) {
    page.showMessage('The game stopped (' + what + '). Reload the page to play again.');
  };

  // The test hook: nodes of the running scene by name (CSS pixels of the page), the frame count,
  // the time the frames took and stored values.
  window.starPuzzle = {
    page: page,
    node: function (name) {
      var found = JSON.parse(Module.ccall('star_puzzle_node', 'string', ['string'], [name]));
      if (found.found) {
        var box = Module.canvas.getBoundingClientRect();
        found.x += box.left;
        found.y += box.top;
      }
      return found;
    },
    children: function (name) {
      var box = Module.canvas.getBoundingClientRect();
      return JSON.parse(Module.ccall('star_puzzle_children', 'string', ['string'], [name]))
          .map(function (child) {
            child.x += box.left;
            child.y += box.top;
            return child;
          });
    },
    frames: function () { return page.started ? Module._star_puzzle_frames() : 0; },
    workMs: function () { return page.started ? Module._star_puzzle_work_ms() : 0; },
    stored: function (key) {
      return Module.ccall('star_puzzle_stored', 'string', ['string'], [key]);
    },
  };
})();
