// The desktop game on Xvfb, clicked with xdotool as a person's mouse clicks:
// the checks of input_queue.mjs (a press as the pointer jumps, a press while a
// picked number is said, a press during the fade into the result), counted
// from the game's trace (NUMCARD_TRACE=1). The fade is tried in `rounds`
// games, each in a fresh run of the game. Exits 1 when a count falls short.
//
//   node tests/web/desktop_clicks.mjs DESKTOP_NUMCARD DATA_DIR [ROUNDS]
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { driver } from "./drive.mjs";
import { inputQueueChecks } from "./input_queue.mjs";

const [desktop, dataDir] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const rounds = Number(process.argv[4] || 3);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

const xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"]);
const display = ":" + (await new Promise((r) => xvfb.stdout.once("data", (d) => r(d.toString().trim()))));
const config = fs.mkdtempSync(path.join(os.tmpdir(), "numcard-cfg-"));
const env = { ...process.env, DISPLAY: display, NUMCARD_TRACE: "1", NUMCARD_DATA: dataDir,
  XDG_CONFIG_HOME: config, SDL_AUDIODRIVER: "dummy",
  // Xvfb's OpenGL is emulated on the processor (llvmpipe): SDL's software
  // renderer is several times faster there, as in bench/web.
  SDL_RENDER_DRIVER: "software" };
const xdo = (...a) => execFileSync("xdotool", a, { env, timeout: 10000 }).toString().trim();

async function round(n) {
  const game = spawn(desktop, [], { env });
  const lines = [];
  let buffered = "";
  game.stdout.on("data", (d) => {
    buffered += d.toString();
    const parts = buffered.split("\n");
    buffered = parts.pop();
    const now = Date.now();
    lines.push(...parts.filter((l) => l.startsWith("{")).map((l) => ({ l, t: now })));
  });
  // Each line with when it came.
  const events = async () => lines.map(({ l, t }) => ({ ...JSON.parse(l), t }));
  try {
    await driver({ click: async () => {}, events }).waitEvent((e) => e.e === "scene", "the title");
    const window = xdo("search", "--sync", "--pid", String(game.pid)).split("\n").pop();
    const move = (x, y) => xdo("mousemove", "--window", window, String(x), String(y));
    // A click as xdotool makes it: the pointer moves, the button goes down and up at once.
    // Answers when it was made.
    const press = async (x, y) => {
      const at = Date.now();
      xdo("mousemove", "--window", window, String(x), String(y), "click", "1");
      return at;
    };
    // The pointer rests on one card, then jumps to another and clicks in the same instant.
    const jumpPress = async (fx, fy, tx, ty) => {
      move(fx, fy);
      await pause(300);
      await press(tx, ty);
    };
    const d = driver({ click: press, events });
    await d.toBattle();
    return await inputQueueChecks({ d, events, press, jumpPress, check, holds: [0], who: `desktop, game ${n}`,
      picks: n === 1 });
  } finally {
    if (process.env.NUMCARD_CLICKS_TRACE) fs.writeFileSync(`${process.env.NUMCARD_CLICKS_TRACE}-${n}.jsonl`, lines.map((x) => x.l).join("\n") + "\n");
    game.kill();
    await new Promise((r) => game.once("exit", r));
  }
}

try {
  for (let n = 1; n <= rounds; n++) await round(n);
} finally {
  xvfb.kill();
  fs.rmSync(config, { recursive: true, force: true });
}
console.log(failures.length === 0 ? "desktop clicks: all counted" : `desktop clicks: ${failures.length} short`);
process.exit(failures.length === 0 ? 0 : 1);
