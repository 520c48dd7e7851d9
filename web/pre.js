// Runs before the game's main(): the settings folder on the browser's lasting
// storage, the trace switch from the address, and the page's hooks.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  // The settings the game writes (kit/platform_web.cpp's folder) live in
  // IndexedDB: read back before main() starts, written back shortly after
  // every change and when the page goes away.
  var dir = "/home/web_user/.config/numcard";
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency("numcard-settings");
  FS.syncfs(true, function () {
    removeRunDependency("numcard-settings");
  });
  var saving = false;
  var save = function () {
    if (saving) return;
    saving = true;
    FS.syncfs(false, function () {
      saving = false;
    });
  };
  setInterval(save, 2000);
  window.addEventListener("pagehide", save);
  document.addEventListener("visibilitychange", save);
  // The page's one display: SDL's driver for the canvas, named as a desktop
  // names its display.
  ENV["SDL_VIDEODRIVER"] = "emscripten";
  // ?trace=1: the game writes its JSON-lines trace (app/main.cpp).
  if (/[?&]trace=1(&|$)/.test(window.location.search)) ENV["NUMCARD_TRACE"] = "1";
});
