// A headless chromium driven over the DevTools protocol on a pipe (fds 3 and 4): no package
// beyond the browser itself. One page per browser; commands are awaited in order.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export class Browser {
  static async launch({ executable = process.env.CHROMIUM || "chromium", width = 960, height = 540,
                        args = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), "arcshot-chromium-"));
    const flags = [
      "--headless=new", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
      "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
      "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--disable-quic", "--mute-audio",
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      "--autoplay-policy=no-user-gesture-required", `--window-size=${width},${height}`, ...args,
    ];
    // Chromium refuses to start its sandbox as root; players are not root.
    if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
    const child = spawn(executable, [...flags, "about:blank"],
                        { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child, profile);
    child.stderr.on("data", (d) => { browser.log += d; });
    await browser.attach(width, height);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.log = "";
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.console = [];
    let buffer = "";
    child.stdio[4].on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise((resolve) => child.on("exit", resolve));
  }

  dispatch(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === "Runtime.consoleAPICalled") {
      this.console.push(message.params.args.map((a) => a.value ?? a.description).join(" "));
    } else if (message.method === "Runtime.exceptionThrown") {
      this.console.push("exception: " + message.params.exceptionDetails.text + " " +
                        (message.params.exceptionDetails.exception?.description ?? ""));
    }
    for (const l of this.listeners) l(message);
  }

  send(method, params = {}, sessionId = this.session) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  async attach(width, height) {
    const { targetInfos } = await this.send("Target.getTargets", {}, null);
    const page = targetInfos.find((t) => t.type === "page");
    const { sessionId } = await this.send("Target.attachToTarget",
                                          { targetId: page.targetId, flatten: true }, null);
    this.session = sessionId;
    await this.send("Page.enable");
    await this.send("Runtime.enable");
    // A phone-like page: touch events, landscape, one device pixel per CSS pixel.
    await this.send("Emulation.setDeviceMetricsOverride",
                    { width, height, deviceScaleFactor: 1, mobile: true,
                      screenOrientation: { type: "landscapePrimary", angle: 90 } });
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    this.width = width;
    this.height = height;
  }

  async goto(url) {
    const loaded = new Promise((resolve) => {
      const l = (m) => {
        if (m.method === "Page.loadEventFired") {
          this.listeners = this.listeners.filter((x) => x !== l);
          resolve();
        }
      };
      this.listeners.push(l);
    });
    await this.send("Page.navigate", { url });
    await loaded;
  }

  async reload() {
    const loaded = new Promise((resolve) => {
      const l = (m) => {
        if (m.method === "Page.loadEventFired") {
          this.listeners = this.listeners.filter((x) => x !== l);
          resolve();
        }
      };
      this.listeners.push(l);
    });
    await this.send("Page.reload", { ignoreCache: false });
    await loaded;
  }

  async eval(expression) {
    const r = await this.send("Runtime.evaluate",
                              { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) {
      throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ??
                                        r.exceptionDetails.text}`);
    }
    return r.result.value;
  }

  // Polls `expression` until it is truthy; answers its value, or throws after `ms`.
  async waitFor(expression, ms = 20000, what = expression) {
    const until = Date.now() + ms;
    for (;;) {
      const v = await this.eval(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await sleep(100);
    }
  }

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  touch(type, points) {
    return this.send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 2, radiusY: 2, force: 1 })),
    });
  }

  async tap(x, y) {
    await this.touch("touchStart", [[x, y]]);
    await sleep(80);
    await this.touch("touchEnd", []);
  }

  // One finger from (x1, y1) to (x2, y2) over `ms`, moved every frame or so.
  async drag(x1, y1, x2, y2, ms = 500) {
    await this.touch("touchStart", [[x1, y1]]);
    const steps = Math.max(2, Math.round(ms / 16));
    for (let i = 1; i <= steps; ++i) {
      await sleep(ms / steps);
      const t = i / steps;
      await this.touch("touchMove", [[x1 + (x2 - x1) * t, y1 + (y2 - y1) * t]]);
    }
    await sleep(50);
    await this.touch("touchEnd", []);
  }

  async close() {
    this.child.kill("SIGTERM");
    await Promise.race([this.exited, sleep(3000)]);
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 300 });
    } catch {
      // A browser still writing its profile as it goes leaves a folder in the temporary space.
    }
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
