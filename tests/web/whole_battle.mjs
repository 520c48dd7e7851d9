// A whole battle in headless Chromium, to look at: against the computer, every
// click a mouse click or, with "touch", a tap of a finger; with "hotseat", two
// players at one screen, by mouse. Each side attacks with one card and lets
// every attack through, so the battle ends in a few turns. A screenshot at
// every turn and at the result goes to SHOT_DIR. Not part of the test command
// (the browser test plays one attack); run it by hand after scripts/web:
//
//   node tests/web/whole_battle.mjs BUILD_WEB_DIR SHOT_DIR [mouse|touch|hotseat] [captions]
//
// With "captions" the C key is pressed once the battle starts, turning the captions
// the other way. The moment the result is said (voice 19 or 23, the final points
// on screen) is shot as well.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { VIEW, driver, pagePoint, sceneIs, startServer } from "./drive.mjs";

const webDir = path.resolve(process.argv[2] || "build/web");
const shotDir = path.resolve(process.argv[3] || "build/web-shots/whole");
const hands = process.argv[4] || "mouse";
const toggleCaptions = process.argv[5] === "captions";
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
fs.mkdirSync(shotDir, { recursive: true });

const { server, url } = await startServer(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "numcard-whole-"));
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile, protocolTimeout: 60000,
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
});
let failed = false;
const watchdog = setTimeout(() => {
  console.log("FAIL the battle did not end within 15 minutes");
  failed = true;
  browser.close().finally(() => process.exit(1));
}, 15 * 60 * 1000);
try {
  const page = await browser.newPage();
  await page.setViewport({ ...VIEW, hasTouch: hands === "touch" });
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e.message)));
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  const events = async () => (await page.evaluate(() => window.numcardTrace)).map((l) => JSON.parse(l));
  async function click(x, y) {
    const p = pagePoint(x, y);
    if (hands === "touch") {
      await page.touchscreen.tap(p.x, p.y);
    } else {
      await page.mouse.click(p.x, p.y, { delay: 60 });
    }
  }
  const d = driver({ click, events });
  await page.goto(`${url}?trace=1`, { waitUntil: "load" });
  let turn;
  if (hands === "hotseat") {
    await d.waitEvent(sceneIs(1), "the title");
    await d.clickUntil(400, 300, sceneIs(2), "the menu");
    await d.clickUntil(210, 340, sceneIs(4), "the mode screen");
    await d.clickUntil(210, 340, sceneIs(7), "the role screen");
    const n = (await events()).length;
    await d.clickUntil(250, 480, sceneIs(13), "the one-screen battle");
    turn = await d.waitEvent((e) => e.e === "turn", "the first turn", n, 60000);
  } else {
    turn = await d.toBattle();
  }
  let shots = 0;
  const shoot = async (name) => page.screenshot({ path: path.join(shotDir, `${String(++shots).padStart(2, "0")}-${name}.png`) });
  if (toggleCaptions) await page.keyboard.press("c");
  // The result's voice: the board holds still while it is said, showing the final points.
  let resultShot = null;
  const watchResult = setInterval(async () => {
    if (resultShot) return;
    const said = (await events().catch(() => [])).find((e) => e.e === "voice" && (e.clip === 19 || e.clip === 23));
    if (said) resultShot = shoot(`result-said-voice${said.clip}`);
  }, 100);
  for (;;) {
    const seen = (await events()).length;
    await pause(2500); // the turn's banner and its voice
    await shoot(`turn${turn.n}-${turn.attacker}`);
    if (turn.attacker === "player" || hands === "hotseat") {
      await d.clickUntil(60, 515, (e) => e.e === "say", "a card picked");
      await pause(800);
      await d.clickUntil(700, 350, (e) => e.e === "voice", "the attack");
    }
    // The computer attacks on its turn; the player answers with nothing (決定)
    // until the next turn comes. At one screen each hand-over is a click first.
    let answering = turn.attacker === "opponent" || hands === "hotseat";
    const answer = (async () => {
      while (answering) {
        await pause(3000);
        if (answering) await click(700, 350);
      }
    })();
    const next = await d.waitEvent((e) => e.e === "outcome" || e.e === "turn",
      "the next turn", seen, 120000).finally(() => { answering = false; });
    await answer;
    if (next.e === "outcome") {
      console.log(`the battle ended: the player ${next.result}s (turn ${turn.n})`);
      break;
    }
    turn = next;
    console.log(`turn ${turn.n}: ${turn.attacker} attacks; points ${turn.player} : ${turn.opponent}`);
  }
  await d.waitEvent(sceneIs(11), "the result screen", 0, 60000).catch(() => {});
  clearInterval(watchResult);
  if (resultShot) await resultShot;
  await pause(2000);
  await shoot("result");
  if (problems.length) {
    console.log(`FAIL console errors: ${problems.join(" | ")}`);
    failed = true;
  }
} catch (e) {
  console.log(`FAIL ${e.message || e}`);
  failed = true;
} finally {
  clearTimeout(watchdog);
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`screenshots: ${shotDir}`);
process.exit(failed ? 1 : 0);
