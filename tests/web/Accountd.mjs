// A real accountd on loopback for the browser test: its own data folder and development
// certificate, the test page's origin allowed, and an account registered the way the protocol
// registers one.
import { spawn } from "node:child_process";
import { createHash, X509Certificate } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { request } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { sleep } from "./Browser.mjs";

function post(url, ca, endpoint, form) {
  return new Promise((resolve, reject) => {
    const body = new URLSearchParams(form).toString();
    const req = request(`${url}/public/index/Usercontroller/${endpoint}`, {
      method: "POST", ca,
      headers: { "Content-Type": "application/x-www-form-urlencoded",
                 "Content-Length": Buffer.byteLength(body) },
    }, (res) => {
      let text = "";
      res.on("data", (d) => { text += d; });
      res.on("end", () => resolve(text));
    });
    req.on("error", reject);
    req.end(body);
  });
}

export async function startAccountd(binary, pageUrl) {
  const dir = mkdtempSync(join(tmpdir(), "arcshot-web-accountd-"));
  const origin = new URL(pageUrl).origin;
  const child = spawn(binary, ["--dev-cert", "--data-dir", dir, "--port", "0", "--hash-cost", "min",
                               "--allow-origin", origin], { stdio: ["ignore", "pipe", "pipe"] });
  let out = "";
  child.stdout.on("data", (d) => { out += d; });
  child.stderr.on("data", (d) => { out += d; });
  for (let i = 0; i < 200 && !/listening on (https:\S+)/.test(out); ++i) await sleep(50);
  const match = /listening on (https:\S+)/.exec(out);
  if (!match) {
    child.kill();
    throw new Error("accountd did not start: " + out);
  }
  const url = match[1];
  const pem = readFileSync(join(dir, "dev-cert.pem"));
  // Chromium trusts this one certificate by its public key, as a player's browser would trust
  // a real one through its authorities.
  const spki = createHash("sha256")
    .update(new X509Certificate(pem).publicKey.export({ type: "spki", format: "der" }))
    .digest("base64");
  const id = "web" + Date.now().toString(36), password = "pw-" + id;
  const registered = await post(url, pem, "register",
                                { id, mima: password, nickname: "Webber", date: "1" });
  if (registered !== '{"code":1001}') throw new Error("registration: " + registered);

  return {
    url, spki,
    // The player closes the guest panel, opens the login panel, types the account and the
    // password into the page's text field and confirms.
    async login(browser, at) {
      const probe = () => browser.eval("JSON.parse(UTF8ToString(Module._arcshot_web_probe()))");
      const type = async (x, y, text) => {
        await browser.tap(x, y);
        await browser.waitFor("document.activeElement && document.activeElement.id === " +
                              "'arcshot-text'", 3000, "the page's text field");
        await browser.send("Input.insertText", { text });
        await sleep(200);
        await browser.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Enter",
                                                       code: "Enter", windowsVirtualKeyCode: 13 });
        await browser.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Enter",
                                                       code: "Enter", windowsVirtualKeyCode: 13 });
        await sleep(300);
      };
      await browser.tap(...at(1178, 102));  // the guest panel's close button
      await sleep(1000);
      await browser.tap(...at(710, 254));  // log in
      await sleep(1000);
      await type(...at(1030, 622), id);
      await type(...at(1030, 478), password);
      await browser.tap(...at(960, 344));  // confirm
      await browser.waitFor("JSON.parse(UTF8ToString(Module._arcshot_web_probe())).loggedIn",
                            15000, "the login").catch(() => {});
      return (await probe()).loggedIn;
    },
    async stop() {
      child.kill("SIGTERM");
      await sleep(300);
      rmSync(dir, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    },
  };
}
