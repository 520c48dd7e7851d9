// The page's side of kit/platform/web.cpp, and what the game's page needs from
// Emscripten's library: SDL's audio resumes its context after the first click
// or key (autoResumeAudioContext) and calls back into the game through dynCall.
mergeInto(LibraryManager.library, {
  numcard_page_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  numcard_page_needs: function () {},

  // Whether SDL's audio context runs: browsers hold it until a click, a tap or a key.
  numcard_sound_running: function () {
    var sdl = Module["SDL2"];
    return sdl && sdl.audioContext && sdl.audioContext.state === "running" ? 1 : 0;
  },

  // A touch screen with no fine pointer (a tablet, a phone) is taken as having no
  // keyboard; a laptop's touch screen has its mouse or touchpad beside it.
  numcard_keyboard_present: function () {
    if (!window.matchMedia) return 1;
    var coarseOnly = window.matchMedia("(any-pointer: coarse)").matches &&
      !window.matchMedia("(any-pointer: fine)").matches;
    return coarseOnly ? 0 : 1;
  },

  // Whether a data file is still downloading (what the title does not show,
  // web/index.html).
  numcard_file_coming: function (path) {
    var coming = Module["numcardComing"];
    return coming && coming.has(UTF8ToString(path)) ? 1 : 0;
  },

  // The game waits for a file still downloading: noted for the browser test,
  // which checks the title's first frame waited for none.
  numcard_file_waited: function (path) {
    var waits = Module["numcardWaits"];
    if (waits) waits.push({ file: UTF8ToString(path), at: performance.now() });
  },
});
