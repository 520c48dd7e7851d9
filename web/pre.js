// Runs before the game's main(): the settings folder on the browser's lasting
// storage, the trace switch from the address, and the page's hooks.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  // The settings the game writes (kit/platform/web.cpp's folder) live in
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
  // Where WebGL is only emulated on the processor (no graphics card, or a
  // blocked one), SDL's software renderer draws the picture far faster than
  // the emulated one; ?renderer=software or ?renderer=opengles2 chooses.
  var asked = /[?&]renderer=(software|opengles2)(&|$)/.exec(window.location.search);
  if (asked) {
    ENV["SDL_RENDER_DRIVER"] = asked[1];
  } else {
    try {
      var gl = document.createElement("canvas").getContext("webgl");
      var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
      var name = gl ? String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)) : "";
      if (!gl || /swiftshader|llvmpipe|softpipe|software/i.test(name)) ENV["SDL_RENDER_DRIVER"] = "software";
      var lose = gl && gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
    } catch (e) {
      ENV["SDL_RENDER_DRIVER"] = "software";
    }
  }
  // ?trace=1: the game writes its JSON-lines trace (app/main.cpp).
  if (/[?&]trace=1(&|$)/.test(window.location.search)) ENV["NUMCARD_TRACE"] = "1";
  // ?framecost=1: what frames cost, on the console every 300 frames (bench/web).
  if (/[?&]framecost=1(&|$)/.test(window.location.search)) ENV["NUMCARD_FRAME_COST"] = "1";
});
