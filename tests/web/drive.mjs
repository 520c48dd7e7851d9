// Plays the game from its title into a battle against the computer, through
// any pair of hands: click(x, y) at a point of the 800 x 600 picture, and
// events() giving the trace so far (parsed JSON lines). The browser test and
// bench/web (the browser and the desktop build side by side) share it.
import { spawn } from "node:child_process";
import path from "node:path";

export const sceneIs = (to) => (e) => e.e === "scene" && e.to === to;
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's size in the browser tests: the picture is letter-boxed, 933 x 700 at x 33.
export const VIEW = { width: 1000, height: 700 };

// The game's 800 x 600 point on the page, through the same letter-box as the kit's.
export function pagePoint(x, y) {
  const scale = Math.min(VIEW.width / 800, VIEW.height / 600);
  const w = 800 * scale, h = 600 * scale;
  return { x: (VIEW.width - w) / 2 + (x + 0.5) * scale, y: (VIEW.height - h) / 2 + (y + 0.5) * scale };
}

// Serves webDir on 127.0.0.1 (tests/web/serve.py, a port the system picks):
// the server process and the page's address, within 10 s.
export function startServer(webDir) {
  const here = path.dirname(new URL(import.meta.url).pathname);
  const server = spawn("python3", [path.join(here, "serve.py"), webDir], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("timed out after 10000 ms: the server's address")), 10000);
    server.stdout.once("data", (d) => {
      clearTimeout(timer);
      resolve({ server, url: d.toString().trim() });
    });
    server.once("exit", () => {
      clearTimeout(timer);
      reject(new Error("the server ended"));
    });
  });
}

export function driver({ click, events }) {
  // Waits until the trace holds an event matching test (after the first `from` events).
  async function waitEvent(test, what, from = 0, ms = 30000) {
    const until = Date.now() + ms;
    for (;;) {
      const found = (await events()).slice(from).find(test);
      if (found) return found;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await pause(100);
    }
  }
  // Clicks until an event answers: a screen takes clicks once its iris, fade or
  // input has opened, which on a busy machine takes a while.
  async function clickUntil(x, y, test, what, ms = 60000) {
    const n = (await events()).length;
    const until = Date.now() + ms;
    for (;;) {
      await click(x, y);
      try {
        return await waitEvent(test, what, n, 3000);
      } catch (e) {
        if (Date.now() > until) throw e;
      }
    }
  }
  // Title -> menu -> ゲームスタート -> vsCOM -> the first opponent -> the player's turn.
  async function toBattle() {
    await waitEvent(sceneIs(1), "the title");
    await clickUntil(400, 300, sceneIs(2), "the menu");
    await clickUntil(210, 340, sceneIs(4), "the mode screen");
    await clickUntil(190, 70, sceneIs(5), "the opponents");
    const n = (await events()).length;
    await clickUntil(100, 100, sceneIs(6), "the battle");
    return waitEvent((e) => e.e === "turn" && e.attacker === "player", "the player's turn", n, 60000);
  }
  return { waitEvent, clickUntil, toBattle };
}
