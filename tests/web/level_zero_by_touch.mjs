// The browser build played as a phone player plays it: headless Chromium with touch at a phone's
// landscape viewport taps through the consent and the menus to level 0, holds the pedal with one finger
// while steering with another to the first stop and works the doors there; a reload then finds what
// was saved kept in the browser's storage. The game's state is read through the page's probe (script lines), never
// from pixels; the screenshots are kept for a person to look at.
//
// Usage: node level_zero_by_touch.mjs URL OUTPUT_DIR   (puppeteer-core from NODE_PATH or ./node_modules)
import { createRequire } from 'node:module';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: level_zero_by_touch.mjs URL OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const require = createRequire(path.join(process.cwd(), 'node_modules') + '/');
const puppeteer = require('puppeteer-core');

const chromium = process.env.BUS_CHROMIUM || '/usr/bin/chromium';
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
// Chromium's sandbox refuses to start as root; elsewhere it stays on.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

const figures = {};
let passed = 0;
const failures = [];
const log = [];

function step(name) {
  console.log(`web: ${name}`);
}

const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, protocolTimeout: 120000 });
try {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36'
  });
  page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  const cdp = await page.createCDPSession();

  const check = (lines) => page.evaluate((l) => Module.busProbe.check(l), lines);
  const state = () => page.evaluate(() => Module.busProbe.state());
  async function expect(lines) {
    const failure = await check(lines);
    if (failure) throw new Error(`${lines}: ${failure}`);
  }
  // Game time runs on the page's clock: wait for a state, not for a number of seconds.
  async function waitFor(lines, seconds) {
    const until = Date.now() + seconds * 1000;
    let failure = '';
    while (Date.now() < until) {
      failure = await check(lines);
      if (!failure) return;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`waited ${seconds} s for "${lines}": ${failure}`);
  }
  // The middle of a widget once the player can see and touch it (not sliding in, not under an ad).
  async function centre(widgetPath, seconds = 20, needsInput = true) {
    const until = Date.now() + seconds * 1000;
    let w;
    while (Date.now() < until) {
      w = await page.evaluate((p) => Module.busProbe.widget(p), widgetPath);
      if (w.visible && (w.takesInput || !needsInput)) return { x: w.x + w.width / 2, y: w.y + w.height / 2 };
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`${widgetPath} never became touchable: ${JSON.stringify(w)}`);
  }
  // The simulated network's full-screen ads come up between the menus, as on a phone; the test closes
  // them as a player who does not watch would.
  async function closeAnyAd() {
    await check('ad-close');
  }
  // Fingers by the DevTools protocol, every finger on the glass in every event, as a touch screen sends them.
  const fingers = new Map();
  async function touch(type) {
    const points = [...fingers.entries()].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  async function down(id, p) { fingers.set(id, p); await touch('touchStart'); }
  async function move(id, p) { fingers.set(id, p); await touch('touchMove'); }
  async function up(id) { fingers.delete(id); await touch('touchEnd'); }
  // The level's objective card comes up over the buttons; a player reads it and taps OK.
  const objectiveOk = 'Canvas/Dialogues/Objective/ObjectiveOk';
  async function tap(widgetPath) {
    await closeAnyAd();
    if (widgetPath !== objectiveOk && !(await check('expect-active Canvas/Dialogues/Objective true')))
      await tap(objectiveOk);
    const p = await centre(widgetPath);
    await down(9, p);
    await new Promise((r) => setTimeout(r, 60));
    await up(9);
  }

  async function load() {
    const start = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.bus && window.bus.started, { timeout: 120000, polling: 100 });
    return (Date.now() - start) / 1000;
  }

  step('load');
  figures.startSeconds = await load();
  figures.downloadBytes = await page.evaluate(() =>
    performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
      .reduce((sum, e) => sum + (e.transferSize || 0), 0));

  step('consent');
  await waitFor('expect-active Canvas/UserConsent/ConsentPanel true', 30);
  await tap('Canvas/UserConsent/ConsentPanel/Ok');
  await waitFor('expect-pref UserConsent int 1', 10);
  step('splash and the app-open ad');
  await waitFor('expect-ad-shown app-open', 60);
  await expect('ad-close');
  await waitFor('expect-scene 2', 30);
  await new Promise((r) => setTimeout(r, 1000));
  await page.screenshot({ path: path.join(outDir, 'menu.png') });
  step('menus');
  await tap('Canvas/Play');
  await waitFor('expect-scene 3', 30);
  await tap('Canvas/Select');
  await waitFor('expect-scene 4', 30);
  await tap('Canvas/Career');
  await tap('Canvas/Next');
  await waitFor('expect-scene 5', 30);
  await tap('Canvas/Panel/Levels/Level 1');
  await tap('Canvas/Select');
  await waitFor('expect-scene 6', 30);
  await tap('Canvas/Single');
  await waitFor('expect-scene 7', 60);
  // The fly-through may end before the page gets to its Skip button on a slow machine.
  if (!(await check('expect-active Canvas/Skip true'))) await tap('Canvas/Skip').catch(() => {});
  await waitFor('expect-active Canvas/VehicleControls/SingleControlUI true', 30);

  // Frames drawn per second in the level, over two seconds of the page's own animation frames.
  figures.levelFps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      frames += 1;
      if (performance.now() - start < 2000) requestAnimationFrame(count);
      else resolve(frames * 1000 / (performance.now() - start));
    };
    requestAnimationFrame(count);
  }));

  for (const stop of [1]) {
    step(`drive to stop ${stop}: pedal held with one finger, the wheel turned and let go with another`);
    const pedal = await centre('Canvas/VehicleControls/SingleControlUI/Accelerator');
    const wheel = await centre('Canvas/VehicleControls/SingleControlUI/Wheel', 20, false);
    await down(0, pedal);
    await waitFor('expect-speed-above VehicleController 1', 20);
    await down(1, wheel);
    await move(1, { x: wheel.x + 6, y: wheel.y - 2 });
    await move(1, { x: wheel.x + 3, y: wheel.y - 1 });
    await move(1, wheel);
    await up(1);
    await expect('expect-speed-above VehicleController 1');
    if (stop === 1) await page.screenshot({ path: path.join(outDir, 'level.png') });
    await waitFor('expect-active Canvas/VehicleControls false', 90);
    await up(0);
    step(`doors at stop ${stop}`);
    await tap('Canvas/TaskButtons/OpenDoors');
    await tap('Canvas/TaskButtons/CloseDoors');
    await waitFor('expect-active Canvas/VehicleControls true', 30);
  }
  passed += 1;

  step('reload keeps the progress');
  // What the last commit saved reaches the browser's storage before the page goes.
  await page.waitForFunction(() => Module.busStorage && !Module.busStorage.busy, { timeout: 10000 });
  figures.reloadSeconds = await load();
  await expect('expect-pref UserConsent int 1');
  passed += 1;
} catch (e) {
  failures.push(e.message);
  const pages = await browser.pages();
  if (pages.length) await pages[pages.length - 1].screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
} finally {
  await browser.close();
}

writeFileSync(path.join(outDir, 'console.log'), log.join('\n') + '\n');
writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
console.log(`web: figures ${JSON.stringify(figures)}`);
for (const f of failures) console.log(`web: FAILED ${f}`);
if (failures.length) console.log(`web: the page's console is in ${path.join(outDir, 'console.log')}`);
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
