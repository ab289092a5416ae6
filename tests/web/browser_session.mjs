// What the browser tests share: the system's headless Chromium through puppeteer-core, a page at a
// phone's landscape viewport with touch or at a desktop's with a mouse, the game's probe (script lines,
// widget places, the autopilot's wishes) and fingers on the glass by the DevTools protocol.
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(path.join(process.cwd(), 'node_modules') + '/');
const puppeteer = require('puppeteer-core');

export const phone = {
  viewport: { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36'
};
export const desktop = {
  viewport: { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false, isLandscape: true },
  userAgent: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Safari/537.36'
};

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function launchBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const executablePath = process.env.BUS_CHROMIUM || '/usr/bin/chromium';
  return puppeteer.launch({ executablePath, headless: true, args, protocolTimeout: 120000 });
}

// One tab of the game. Game time runs on the page's clock, so everything waits for a state, never
// for a number of seconds.
export class GamePage {
  constructor(page, cdp, log) {
    this.page = page;
    this.cdp = cdp;
    this.log = log;
    this.fingers = new Map();
  }

  // A fresh profile (its own storage) in `browser`, emulating `device`.
  static async open(browser, device) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(device);
    const log = [];
    page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
    const cdp = await page.createCDPSession();
    // The tab stays the focused one, as the page in front on a phone is: a headless browser moves its
    // focus between its tabs and windows on its own, and the game pauses on losing it.
    await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    return new GamePage(page, cdp, log);
  }

  // Seconds from asking for the page to the game's first frame.
  async load(url) {
    const start = Date.now();
    await this.page.goto(url, { waitUntil: 'load' });
    await this.page.waitForFunction(() => window.bus && window.bus.started, { timeout: 120000, polling: 100 });
    return (Date.now() - start) / 1000;
  }

  // Bytes that came over the wire for the page, compressed as they came.
  downloadBytes() {
    return this.page.evaluate(() =>
      performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
        .reduce((sum, e) => sum + (e.transferSize || 0), 0));
  }

  check(lines) {
    return this.page.evaluate((l) => Module.busProbe.check(l), lines);
  }

  async holds(lines) {
    return (await this.check(lines)) === '';
  }

  async expect(lines) {
    const failure = await this.check(lines);
    if (failure) throw new Error(`${lines}: ${failure}`);
  }

  async waitFor(lines, seconds) {
    const until = Date.now() + seconds * 1000;
    let failure = '';
    while (Date.now() < until) {
      failure = await this.check(lines);
      if (!failure) return;
      await sleep(100);
    }
    throw new Error(`waited ${seconds} s for "${lines}": ${failure}`);
  }

  state() {
    return this.page.evaluate(() => Module.busProbe.state());
  }

  drive() {
    return this.page.evaluate(() => Module.busProbe.drive());
  }

  widget(widgetPath) {
    return this.page.evaluate((p) => Module.busProbe.widget(p), widgetPath);
  }

  // The widget's middle once the player can see and touch it (not sliding in, not under an ad).
  async centre(widgetPath, seconds = 20, needsInput = true) {
    const until = Date.now() + seconds * 1000;
    let w;
    while (Date.now() < until) {
      w = await this.widget(widgetPath);
      if (w.visible && (w.takesInput || !needsInput)) return { x: w.x + w.width / 2, y: w.y + w.height / 2, w };
      await sleep(100);
    }
    throw new Error(`${widgetPath} never became touchable: ${JSON.stringify(w)}`);
  }

  // Every finger on the glass in a start or a move, as a touch screen sends them (the protocol presses
  // only the new ones); an end names only the fingers that lift.
  async touch(type, ids = [...this.fingers.keys()]) {
    const touchPoints = ids.map((id) => {
      const p = this.fingers.get(id);
      return { x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 };
    });
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async down(id, p) {
    this.fingers.set(id, { x: p.x, y: p.y });
    await this.touch('touchStart');
  }

  async move(id, p) {
    this.fingers.set(id, { x: p.x, y: p.y });
    await this.touch('touchMove');
  }

  async up(id) {
    if (!this.fingers.has(id)) return;
    await this.touch('touchEnd', [id]);
    this.fingers.delete(id);
  }

  // Until the game has drawn `count` more frames, however slowly the software renderer draws them: a
  // tap that came and went within one frame would be one no game sees.
  async framesPass(count) {
    const { frames } = await this.state();
    while ((await this.state()).frames < frames + count) await sleep(20);
  }

  async tapAt(p, id = 9) {
    await this.down(id, p);
    await this.framesPass(2);
    await this.up(id);
  }

  async clickAt(p) {
    await this.page.mouse.move(p.x, p.y);
    await this.page.mouse.down();
    await this.framesPass(2);
    await this.page.mouse.up();
  }

  screenshot(file) {
    return this.page.screenshot({ path: file });
  }
}

// Taps (or clicks) through the consent and the menus into level 0 on the single scheme, as a player
// does; the full-screen ads the simulated network shows between them are closed as a player who does
// not watch would.
export async function playToLevelZero(game, press, menuShot) {
  const objectiveOk = 'Canvas/Dialogues/Objective/ObjectiveOk';
  const tap = async (widgetPath) => {
    await game.check('ad-close');
    if (widgetPath !== objectiveOk && (await game.holds('expect-active Canvas/Dialogues/Objective true')))
      await tap(objectiveOk);
    await press(await game.centre(widgetPath));
  };
  await game.waitFor('expect-active Canvas/UserConsent/ConsentPanel true', 30);
  await tap('Canvas/UserConsent/ConsentPanel/Ok');
  await game.waitFor('expect-pref UserConsent int 1', 10);
  await game.waitFor('expect-ad-shown app-open', 60);
  await game.expect('ad-close');
  await game.waitFor('expect-scene 2', 30);
  await sleep(1000);
  if (menuShot) await game.screenshot(menuShot);
  await tap('Canvas/Play');
  await game.waitFor('expect-scene 3', 30);
  await tap('Canvas/Select');
  await game.waitFor('expect-scene 4', 30);
  await tap('Canvas/Career');
  await tap('Canvas/Next');
  await game.waitFor('expect-scene 5', 30);
  await tap('Canvas/Panel/Levels/Level 1');
  await tap('Canvas/Select');
  await game.waitFor('expect-scene 6', 30);
  await tap('Canvas/Single');
  await game.waitFor('expect-scene 7', 60);
  // The fly-through may end before the page gets to its Skip button on a slow machine.
  if (await game.holds('expect-active Canvas/Skip true')) await tap('Canvas/Skip').catch(() => {});
  await game.waitFor('expect-active Canvas/VehicleControls/SingleControlUI true', 30);
  return tap;
}

// Runs `body` in a fresh browser and prints the result line the runner counts; the page's console
// and the figures go to `outDir`.
export async function runTest(name, outDir, body) {
  const { mkdirSync, writeFileSync } = await import('node:fs');
  mkdirSync(outDir, { recursive: true });
  const browser = await launchBrowser();
  const figures = {};
  const failures = [];
  let game;
  try {
    await body({
      browser,
      figures,
      opened: (g) => { game = g; },
      step: (s) => console.log(`${name}: ${s}`)
    });
  } catch (e) {
    failures.push(e.message);
    if (game) await game.screenshot(path.join(outDir, 'failure.png')).catch(() => {});
  } finally {
    await browser.close();
  }
  if (game) writeFileSync(path.join(outDir, 'console.log'), game.log.join('\n') + '\n');
  writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
  console.log(`${name}: figures ${JSON.stringify(figures)}`);
  for (const f of failures) console.log(`${name}: FAILED ${f}`);
  if (failures.length) console.log(`${name}: the page's console is in ${path.join(outDir, 'console.log')}`);
  console.log(`${name}: ${failures.length ? 'failed' : 'passed'}`);
  return failures.length === 0;
}
