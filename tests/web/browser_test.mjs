// The game in a real browser: Debian's Chromium, headless, driven over its
// DevTools protocol by puppeteer-core (never a downloaded browser). Serves
// build/web on 127.0.0.1 on a port the system picks, plays from the title into
// a battle against the computer with the mouse, takes back a pick with a long
// press of a finger, and checks the page's trace (?trace=1) as the headless
// runs do. Every wait has a time limit.
//
//   node tests/web/browser_test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";
import { VIEW, driver, pagePoint, sceneIs, startServer } from "./drive.mjs";

const webDir = path.resolve(process.argv[2] || "build/web");
const shotDir = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), "numcard-shots-")));

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

function withTimeout(promise, ms, what) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms: ${what}`)), ms);
    }),
  ]).finally(() => clearTimeout(timer));
}

// A PNG screenshot's pixels (8-bit RGB or RGBA, not interlaced: what Chromium writes).
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString("ascii", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error("unexpected PNG format");
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[y * stride + i - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? out[(y - 1) * stride + i - channels] : 0;
      let v = row[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + i] = v & 255;
    }
  }
  return { width, height, channels, pixels: out };
}

// How many different colours (to 4 bits a channel) the picture's area shows.
function colourCount(png) {
  const seen = new Set();
  const box = [pagePoint(0, 0), pagePoint(799, 599)];
  for (let y = Math.ceil(box[0].y); y < box[1].y; y += 3) {
    for (let x = Math.ceil(box[0].x); x < box[1].x; x += 3) {
      const i = (y * png.width + x) * png.channels;
      seen.add((png.pixels[i] >> 4) * 256 + (png.pixels[i + 1] >> 4) * 16 + (png.pixels[i + 2] >> 4));
    }
  }
  return seen.size;
}

const { server, url } = await startServer(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "numcard-chromium-"));
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  protocolTimeout: 60000,
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});
try {
  const page = await browser.newPage();
  await page.setViewport(VIEW);
  const problems = [];
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(m.text());
  });
  page.on("pageerror", (e) => problems.push(String(e.message)));

  const events = async () => (await page.evaluate(() => window.numcardTrace)).map((l) => JSON.parse(l));
  async function click(x, y) {
    const p = pagePoint(x, y);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await new Promise((r) => setTimeout(r, 60));
    await page.mouse.up();
  }
  const { waitEvent, clickUntil, toBattle } = driver({ click, events });

  await withTimeout(page.goto(`${url}?trace=1`, { waitUntil: "load" }), 30000, "the page");
  const title = await waitEvent(sceneIs(1), "the title");
  check(title.f === 0, "the title is the first scene, at frame 0");
  await new Promise((r) => setTimeout(r, 500));
  const titleShot = path.join(shotDir, "title.png");
  await page.screenshot({ path: titleShot });
  const colours = colourCount(decodePng(fs.readFileSync(titleShot)));
  check(colours > 40, `the title is drawn (${colours} colours in the picture)`);
  // The title's files come in numcard.data (web/title-files.txt); the rest arrives
  // behind it. The first frame must not have waited for any of that rest.
  const { waits, firstFrame } = await page.evaluate(() =>
    ({ waits: Module.numcardWaits, firstFrame: window.numcardTraceTimes[0] }));
  const early = waits.filter((w) => w.at <= firstFrame).map((w) => w.file);
  check(early.length === 0, `the title's first frame waited for no file (${early.join(", ") || "none"})`);

  // The player's turn: a pick said aloud, taken back by a long press of a finger.
  const turn = await toBattle();
  check(turn.hand > 0, `the player holds ${turn.hand} cards`);
  await new Promise((r) => setTimeout(r, 2500)); // the turn's banner and voice
  const said = await clickUntil(60, 515, (e) => e.e === "say", "the picked card said");
  check(said.n === turn.cards[0], `the picked card is said (${said.n})`);
  await new Promise((r) => setTimeout(r, 1500));
  const finger = pagePoint(400, 300);
  await page.touchscreen.touchStart(finger.x, finger.y);
  await new Promise((r) => setTimeout(r, 350));
  await page.screenshot({ path: path.join(shotDir, "long-press.png") });
  await new Promise((r) => setTimeout(r, 400));
  await page.touchscreen.touchEnd();
  // Only a card taken back can be picked again: the same card is said once more.
  await new Promise((r) => setTimeout(r, 1000));
  const again = await clickUntil(60, 515, (e) => e.e === "say", "the card taken back picked again", 20000);
  check(again.n === said.n, `a long press took the pick back: the card is picked again (${again.n})`);
  await new Promise((r) => setTimeout(r, 1500));
  const n = (await events()).length;
  const voice = await clickUntil(700, 350, (e) => e.e === "voice", "a voice of the attack");
  check(voice !== undefined, "the attack is voiced");
  // The computer's defence may bring the attack to 0 (2 / 5 is 0): then no points
  // change until the computer's own attack, which the player lets through with an
  // empty defence (決定 with nothing picked). Clicks on 決定 before that do nothing.
  let hp;
  const until = Date.now() + 120000;
  while (!(hp = (await events()).slice(n).find((e) => e.e === "hp"))) {
    if (Date.now() > until) throw new Error("timed out waiting for the points change");
    await new Promise((r) => setTimeout(r, 3000));
    await click(700, 350);
  }
  check(hp !== undefined, `the points change (${JSON.stringify(hp)})`);
  await page.screenshot({ path: path.join(shotDir, "battle.png") });

  // C turns the captions on or off and is kept: in the browser's storage, read back
  // by the next visit before the game starts. A key tapped while the game speaks
  // (the computer's attack is read aloud, many seconds) waits for its next frame:
  // the game answers with its badge, and writes the settings in that frame.
  const pressed = (await events()).length;
  await page.keyboard.press("c");
  await waitEvent((e) => e.e === "badge", "the captions badge after C", pressed, 60000);
  await new Promise((r) => setTimeout(r, 3000)); // the page writes its storage every 2 s
  const settings = "/home/web_user/.config/numcard/settings.ini";
  const readSettings = (p) =>
    p.evaluate((f) => { try { return FS.readFile(f, { encoding: "utf8" }); } catch (e) { return ""; } }, settings);
  const before = await readSettings(page);
  check(/^captions=[01]$/m.test(before), `C is remembered (${before.replace(/\n/g, " ")})`);
  const visit = await browser.newPage();
  visit.on("pageerror", (e) => problems.push(String(e.message)));
  await withTimeout(visit.goto(`${url}?trace=1`, { waitUntil: "load" }), 30000, "the second visit");
  await withTimeout(visit.waitForFunction(() => window.numcardTrace.length > 0, { timeout: 30000 }), 35000,
    "the second visit's title");
  const after = await readSettings(visit);
  check(before !== "" && after === before, "the next visit finds the settings in the browser's storage");

  // vsPLAYER in a page: HOST and GUEST dimmed and refused, the one-screen battle plays.
  const visitEvents = async () => (await visit.evaluate(() => window.numcardTrace)).map((l) => JSON.parse(l));
  async function visitClick(x, y) {
    const p = pagePoint(x, y);
    await visit.mouse.click(p.x, p.y, { delay: 60 });
  }
  const two = driver({ click: visitClick, events: visitEvents });
  await visit.setViewport(VIEW);
  await two.clickUntil(400, 300, sceneIs(2), "the menu (second visit)");
  await two.clickUntil(210, 340, sceneIs(4), "the mode screen (second visit)");
  await two.clickUntil(210, 340, sceneIs(7), "the role screen");
  const host = pagePoint(190, 70);
  await visit.mouse.move(host.x, host.y);
  await new Promise((r) => setTimeout(r, 700));
  await visit.screenshot({ path: path.join(shotDir, "role.png") });
  const m = (await visitEvents()).length;
  await visitClick(190, 70);
  await visitClick(190, 340);
  await new Promise((r) => setTimeout(r, 2000));
  const left = (await visitEvents()).slice(m).filter((e) => e.e === "scene");
  check(left.length === 0, "HOST and GUEST lead nowhere in a page");
  const seat = await two.clickUntil(250, 480, sceneIs(13), "the one-screen battle");
  const fromRole = (await visitEvents()).slice(m).filter((e) => e.e === "scene").map((e) => e.to);
  check(seat.to === 13 && fromRole.join() === "13", `the one-screen battle starts from the role screen (${fromRole.join(" ")})`);

  await (await import("./input_queue.mjs")).touchChecks({ browser, url, check, problems });
  check(problems.length === 0, `no console errors${problems.length ? ": " + problems.join(" | ") : ""}`);
} catch (e) {
  check(false, String(e.message || e));
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`screenshots: ${shotDir}`);
if (failures.length) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
console.log("browser test passed");
