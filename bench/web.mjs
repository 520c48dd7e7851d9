// The browser build against the desktop build, in one run: the cost of the
// frames of a battle being played (the game's work and drawing before each
// frame's wait, NUMCARD_FRAME_COST) in headless Chromium and in the desktop
// game on Xvfb, the same clicks through the same driver; the page's download
// size and its time to the title's first frame.
//
//   node bench/web.mjs BUILD_WEB_DIR DESKTOP_NUMCARD DATA_DIR
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js";
import { driver, startServer } from "../tests/web/drive.mjs";

const [webDir, desktop, dataDir] = process.argv.slice(2).map((p) => path.resolve(p));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const costOf = (lines) => {
  const m = lines.map((l) => /mean_ms=([\d.]+)/.exec(l)).filter(Boolean).map((x) => +x[1]);
  return m.length ? m.reduce((a, b) => a + b, 0) / m.length : NaN;
};

// A battle played for a while: a card, the attack, the computer's answer.
async function playBattle(d, marks) {
  await d.toBattle();
  marks.start();
  await pause(2500);
  await d.clickUntil(60, 515, (e) => e.e === "say", "a picked card");
  await pause(1000);
  await d.clickUntil(700, 350, (e) => e.e === "voice", "the attack");
  await pause(20000);
  marks.stop();
}

async function browserRun() {
  const { server, url } = await startServer(webDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "numcard-bench-"));
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile, protocolTimeout: 60000,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 700 });
  const costs = [];
  let recording = false;
  page.on("console", (m) => {
    if (recording && m.text().startsWith("numcard-frame-cost")) costs.push(m.text());
  });
  await page.goto(`${url}?trace=1&framecost=1`);
  const events = async () => (await page.evaluate(() => window.numcardTrace)).map((l) => JSON.parse(l));
  const scale = Math.min(1000 / 800, 700 / 600), left = (1000 - 800 * scale) / 2;
  const click = async (x, y) => {
    await page.mouse.click(left + (x + 0.5) * scale, (y + 0.5) * scale, { delay: 60 });
  };
  const d = driver({ click, events });
  await d.waitEvent((e) => e.e === "scene", "the title");
  const firstFrame = await page.evaluate(() => window.numcardTraceTimes[0]);
  await playBattle(d, { start: () => (recording = true), stop: () => (recording = false) });
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
  return { cost: costOf(costs), firstFrame, samples: costs.length };
}

async function desktopRun() {
  const xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"]);
  const display = ":" + (await new Promise((r) => xvfb.stdout.once("data", (d) => r(d.toString().trim()))));
  const env = { ...process.env, DISPLAY: display, NUMCARD_TRACE: "1", NUMCARD_FRAME_COST: "1",
    NUMCARD_DATA: dataDir, XDG_CONFIG_HOME: fs.mkdtempSync(path.join(os.tmpdir(), "numcard-cfg-")),
    SDL_AUDIODRIVER: "dummy",
    // Xvfb's OpenGL is emulated on the processor, as WebGL is in headless Chromium,
    // where the page takes SDL's software renderer: the desktop draws the same way.
    SDL_RENDER_DRIVER: "software" };
  const game = spawn(desktop, [], { env });
  const lines = [], costs = [];
  let recording = false, buffered = "";
  game.stdout.on("data", (d) => {
    buffered += d.toString();
    const parts = buffered.split("\n");
    buffered = parts.pop();
    lines.push(...parts.filter((l) => l.startsWith("{")));
  });
  game.stderr.on("data", (d) => {
    for (const l of d.toString().split("\n")) if (recording && l.startsWith("numcard-frame-cost")) costs.push(l);
  });
  const events = async () => lines.map((l) => JSON.parse(l));
  const xdo = (...a) => execFileSync("xdotool", a, { env, timeout: 10000 }).toString().trim();
  const d = driver({ click: async () => {}, events });
  await d.waitEvent((e) => e.e === "scene", "the desktop title");
  const window = xdo("search", "--sync", "--pid", String(game.pid)).split("\n").pop();
  const click = async (x, y) => xdo("mousemove", "--window", window, String(x), String(y), "click", "1");
  const hands = driver({ click, events });
  await playBattle(hands, { start: () => (recording = true), stop: () => (recording = false) });
  game.kill();
  xvfb.kill();
  return { cost: costOf(costs), samples: costs.length };
}

const web = await browserRun();
const native = await desktopRun();
const size = Number(execFileSync("du", ["-sb", webDir]).toString().split("\t")[0]);
console.log(`battle frame cost: browser ${web.cost.toFixed(2)} ms, desktop ${native.cost.toFixed(2)} ms ` +
  `(${web.samples} and ${native.samples} stretches of 300 frames): browser / desktop = ${(web.cost / native.cost).toFixed(2)}`);
console.log(`download: ${(size / 1e6).toFixed(2)} MB (build/web, all of it)`);
console.log(`first title frame: ${(web.firstFrame / 1000).toFixed(2)} s after the page was opened (127.0.0.1)`);
