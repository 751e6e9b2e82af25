// The game in a real browser: the built site served on loopback, Debian's chromium headless with
// software WebGL, a player's touches. Usage: node browser_test.mjs SITE_DIR [OUT_DIR]
// (ACCOUNTD=path/to/accountd adds the login against a real account service).
import { writeFileSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { Browser, sleep } from "./Browser.mjs";
import { decodePng, colourCount } from "./Png.mjs";
import { serve } from "./StaticSite.mjs";
import { startAccountd } from "./Accountd.mjs";

const [siteDir, outDir = "/tmp/arcshot-web-test"] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
let passed = 0, failed = 0;
const check = (ok, what) => {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  ok ? ++passed : ++failed;
  return ok;
};

// Design points (1920 x 1080, y up) to the page's CSS pixels of a 960 x 540 page.
const W = 960, H = 540;
const at = (x, y) => [x * W / 1920, H - y * H / 1080];
const probe = (b) => b.eval("JSON.parse(UTF8ToString(Module._arcshot_web_probe()))");
const storedJs = (key) => `Module.ccall("arcshot_web_stored", "number", ["string"], ["${key}"])`;
const stored = (b, key) => b.eval(storedJs(key));
const ready = "typeof Module !== 'undefined' && !!Module._arcshot_web_probe && " +
              "JSON.parse(UTF8ToString(Module._arcshot_web_probe())).screen !== ''";
async function shot(b, name) {
  const png = await b.screenshot();
  writeFileSync(join(outDir, name), png);
  return decodePng(png);
}

const site = await serve(siteDir);
const accountd = process.env.ACCOUNTD ? await startAccountd(process.env.ACCOUNTD, site.url) : null;
const browser = await Browser.launch({
  width: W, height: H,
  args: accountd ? [`--ignore-certificate-errors-spki-list=${accountd.spki}`] : [],
});
// Sound on, as a player has it (the browser itself is muted).
const query = "?" + (accountd ? `server=${encodeURIComponent(accountd.url)}` : "");
try {
  // A new player: the start screen draws.
  const loadStart = Date.now();
  await browser.goto(site.url + query);
  await browser.waitFor(ready, 30000, "the game to start");
  const startMs = Date.now() - loadStart;
  console.log(`page load to the first screen: ${startMs} ms`);
  await sleep(3500);  // the advisory
  const start = await shot(browser, "start.png");
  check(colourCount(start) > 20, "the start screen draws (not blank)");
  check((await probe(browser)).screen === "LogoScene", "the start screen is up");

  // A guest start by touch: the welcome gift, then the tutorial.
  await browser.tap(...at(960, 104));
  await sleep(1500);
  await browser.tap(...at(600, 900));  // the gift, opened
  await sleep(1000);
  await browser.tap(...at(600, 900));  // and taken
  await browser.waitFor(storedJs("firstLoadGiftPlayer") + " === 1", 10000, "the gift")
    .catch(() => {});
  check(await stored(browser, "firstLoadGiftPlayer") === 1, "the guest start reaches the gift");
  const gold = await stored(browser, "goldNum");
  check(gold === 250, `the gift is booked (gold ${gold})`);
  await browser.waitFor("JSON.parse(UTF8ToString(Module._arcshot_web_probe())).screen === " +
                        "'LeaderScene'", 15000, "the tutorial").catch(() => {});
  await sleep(1500);
  await shot(browser, "tutorial.png");
  check((await probe(browser)).screen === "LeaderScene", "the tutorial follows the gift");

  // A reload keeps the gold.
  await browser.reload();
  await browser.waitFor(ready, 30000, "the game to start again");
  check(await stored(browser, "goldNum") === 250, "a reload keeps the gold");

  // The hub, opened on the stored state by the page's screen setting.
  await browser.goto(site.url + query + "&screen=hub");
  await browser.waitFor(ready, 30000, "the hub");
  await sleep(2500);
  const hub = await shot(browser, "hub.png");
  check((await probe(browser)).screen === "MainScene" && colourCount(hub) > 20, "the hub draws");

  // The level select opened the same way, and level 1.
  await browser.goto(site.url + query + "&screen=levels");
  await browser.waitFor(ready, 30000, "the level select");
  await sleep(2000);
  await shot(browser, "levels.png");
  await browser.tap(...at(274, 654));
  await browser.waitFor("JSON.parse(UTF8ToString(Module._arcshot_web_probe())).round >= 1",
                        30000, "the battle").catch(() => {});
  await sleep(4000);
  await shot(browser, "battle.png");
  check((await probe(browser)).round >= 1, "level 1 starts");

  // A drag back from the fighter fires a shot.
  await browser.drag(...at(730, 560), ...at(480, 410), 500);
  const fired = await browser.waitFor(
      "JSON.parse(UTF8ToString(Module._arcshot_web_probe())).bullets > 0", 3000, "a shot")
    .catch(() => false);
  await shot(browser, "shot.png");
  check(!!fired, "a drag fires a shot");
  const frameMs = await browser.eval(`new Promise((done) => {
      const t = []; const step = (now) => { t.push(now);
        if (t.length < 121) requestAnimationFrame(step); else done((t[120] - t[0]) / 120); };
      requestAnimationFrame(step); })`);
  console.log(`battle frame interval: ${frameMs.toFixed(2)} ms; main thread per frame: ` +
              `${(await probe(browser)).frameMs.toFixed(2)} ms`);

  if (accountd) {
    await browser.goto(site.url + query);
    await browser.waitFor(ready, 30000, "the game to start for the login");
    await sleep(5000);
    check(await accountd.login(browser, at), "a login against accountd succeeds");
    await shot(browser, "login.png");
  }
  const thrown = browser.console.filter((l) => l.startsWith("exception"));
  check(thrown.length === 0, "the page throws nothing" + (thrown.length ? ": " + thrown[0] : ""));
} catch (e) {
  check(false, e.message);
} finally {
  const log = browser.console.filter((l) => /exception|abort|error/i.test(l));
  if (log.length) console.log("page console:\n  " + log.join("\n  "));
  await browser.close();
  site.server.close();
  if (accountd) await accountd.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
