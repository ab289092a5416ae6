// The browser build played as a phone player plays it: headless Chromium with touch at a phone's
// landscape viewport taps through the consent and the menus to level 0 and plays it to its end, one
// finger holding the pedal while another turns the wheel, the doors worked at every stop and the
// objective card answered; a reload then finds "Level" 1 kept in the browser's storage. Where to go
// is the desktop autopilot's choice, read through the page's probe; every pedal, wheel and button is
// worked by touches. The game's state is read through the probe (script lines), never from pixels; the
// screenshots are kept for a person to look at.
//
// Usage: node level_zero_by_touch.mjs URL OUTPUT_DIR   (puppeteer-core from ./node_modules)
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { GamePage, phone, playToLevelZero, runTest, sleep } from './browser_session.mjs';

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: level_zero_by_touch.mjs URL OUTPUT_DIR');
  process.exit(2);
}

const panel = 'Canvas/VehicleControls/SingleControlUI';
// What a player's finger looks for on the screen while the level runs, by what it does.
const buttons = {
  accelerator: `${panel}/Accelerator`,
  reverse: `${panel}/Reverse`,
  handbrake: `${panel}/Handbrake`,
  objective: 'Canvas/Dialogues/Objective/ObjectiveOk',
  skip: 'Canvas/Skip',
  open: 'Canvas/TaskButtons/OpenDoors',
  close: 'Canvas/TaskButtons/CloseDoors',
  complete: 'Canvas/Dialogues/Complete/Next',
  revive: 'Canvas/Dialogues/Revive/WatchVideo',
  failed: 'Canvas/Dialogues/Failed/Restart'
};
const PEDAL = 0;      // the finger on the accelerator or the reverse pedal
const WHEEL = 1;      // the finger turning the wheel
const TAP = 9;        // a finger that taps and lifts
const levelSeconds = 300;

// The screen as the fingers find it: the autopilot's wish and every button that is there to touch.
// One call a look: the page answers between its frames, which come slowly with a software renderer.
// The simulated network's full-screen ads are closed as a player who does not watch would.
function look(game) {
  return game.page.evaluate((paths) => {
    const probe = Module.busProbe;
    probe.check('ad-close');
    const { frames, seconds } = probe.state();
    const seen = { drive: probe.drive(), frames, seconds, buttons: {} };
    for (const [name, p] of Object.entries(paths)) {
      const w = probe.widget(p);
      if (w.visible && w.takesInput) seen.buttons[name] = { x: w.x + w.width / 2, y: w.y + w.height / 2 };
    }
    return seen;
  }, buttons);
}

// The wheel is turned as a thumb turns it: held on its rim and taken round its centre in moves of
// less than half a turn each (so that the way round is plain), until it stands where the autopilot
// wants it.
class WheelHand {
  constructor(game) {
    this.game = game;
    this.held = false;
  }

  point() {
    const r = this.radius;
    const a = (this.bearing * Math.PI) / 180;  // clockwise from the top, as the screen shows it
    return { x: this.centre.x + r * Math.sin(a), y: this.centre.y - r * Math.cos(a) };
  }

  async turnTo(wanted, angle) {
    if (!this.held) {
      const c = await this.game.centre(`${panel}/Wheel`, 5, false);
      this.centre = c;
      this.radius = 0.3 * Math.min(c.w.width, c.w.height);
      this.bearing = 0;
      this.held = true;
      await this.game.down(WHEEL, this.point());
    }
    let off = wanted - angle;
    if (Math.abs(off) < 4) return;
    while (Math.abs(off) >= 1) {
      const by = Math.max(-120, Math.min(120, off));
      this.bearing += by;
      off -= by;
      await this.game.move(WHEEL, this.point());
    }
  }

  async letGo() {
    this.held = false;
    await this.game.up(WHEEL);
  }
}

// The pedal finger: on the accelerator or the reverse pedal, or off both; the handbrake is a toggle
// tapped by a third finger when it is the wrong way for what the foot wants.
class PedalFoot {
  constructor(game) {
    this.game = game;
    this.on = null;
    this.handbrakeTapped = -Infinity;
  }

  async apply(pedal, seen) {
    const moving = pedal === 'forward' || pedal === 'reverse';
    const { handbrake } = seen.drive;
    // The toggle shows its new state a frame or so after the tap: not tapped again before that.
    const settled = seen.frames >= this.handbrakeTapped + 10;
    if (((moving && handbrake) || (pedal === 'brake' && !handbrake)) && seen.buttons.handbrake && settled) {
      this.handbrakeTapped = seen.frames;
      await this.game.tapAt(seen.buttons.handbrake, 3);
    }
    const want = pedal === 'forward' ? 'accelerator' : pedal === 'reverse' ? 'reverse' : null;
    if (want === this.on) return;
    await this.lift();
    if (want && seen.buttons[want]) {
      await this.game.down(PEDAL, seen.buttons[want]);
      this.on = want;
    }
  }

  async lift() {
    this.on = null;
    await this.game.up(PEDAL);
  }
}

// Before the bus moves: the wheel follows a thumb taken a quarter turn round it, and goes back to the
// centre once the thumb lifts.
async function wheelFollowsTheThumb(game) {
  await game.tapAt(await game.centre(buttons.objective, 30));
  await game.waitFor('expect-active Canvas/Dialogues/Objective false', 10);
  const hand = new WheelHand(game);
  const until = Date.now() + 20000;
  let angle = (await game.drive()).wheel;
  while (Math.abs(angle - 90) > 10) {
    if (Date.now() > until) throw new Error(`a thumb a quarter turn round the wheel left it at ${angle} degrees`);
    await hand.turnTo(90, angle);
    await game.framesPass(1);
    angle = (await game.drive()).wheel;
  }
  await hand.letGo();
  while (Math.abs((await game.drive()).wheel) > 2) {
    if (Date.now() > until) throw new Error('the wheel did not come back to the centre once the thumb lifted');
    await sleep(50);
  }
}

async function playLevel(game, step, shots) {
  const wheel = new WheelHand(game);
  const foot = new PedalFoot(game);
  const until = Date.now() + levelSeconds * 1000;
  let stops = 0;
  let atStop = false;  // the doors' buttons came up since the bus last drove
  let drivenTicks = 0;
  // A tapped button may take a while to go (a door's motion, a card sliding away): it is not tapped
  // again until the game has drawn 30 more frames with it still there, however slowly they come.
  let tapped = { name: null, frames: 0 };
  const waiting = (name, frames) => name === tapped.name && frames < tapped.frames + 30;
  const tap = async (name, seen) => {
    tapped = { name, frames: seen.frames };
    await game.tapAt(seen.buttons[name], TAP);
  };
  // Where the bus was and what the fingers were told, every game second: a failure reports the last
  // few and leaves the whole trail in trail.json.
  const trail = [];
  shots.trail = trail;
  const where = () => trail.slice(-6).map((t) => `${t.seconds.toFixed(0)} s (${t.at.map((v) => v.toFixed(0))}) ${t.speed.toFixed(1)} m/s`).join(', ');
  while (Date.now() < until) {
    const seen = await look(game);
    const b = seen.buttons;
    if (seen.drive.at && (!trail.length || seen.seconds > trail[trail.length - 1].seconds + 1))
      trail.push({ seconds: seen.seconds, ...seen.drive, stops });
    if (b.complete) {
      await foot.lift();
      await wheel.letGo();
      return stops;
    }
    if (b.revive || b.failed)
      throw new Error(`the bus did not make it (${b.revive ? 'revive' : 'failed'} panel) after ${stops} stops; it was at ${where()}`);
    // A card over the controls is read and answered first, the fingers on the pedal and the wheel kept
    // where they are.
    const card = ['objective', 'skip'].find((name) => b[name]);
    if (card) {
      if (!waiting(card, seen.frames)) {
        step(card === 'objective' ? 'the objective card answered' : 'the fly-through skipped');
        await tap(card, seen);
      }
      await sleep(50);
      continue;
    }
    const { pedal } = seen.drive;
    if (pedal) {
      atStop = false;
      await foot.apply(pedal, seen);
      await wheel.turnTo(seen.drive.wanted, seen.drive.wheel);
      if (++drivenTicks === 40) await game.screenshot(shots.level);
      continue;
    }
    await foot.lift();
    await wheel.letGo();
    // The doors, one button a look.
    const next = ['open', 'close'].find((name) => b[name]);
    if (next && !waiting(next, seen.frames)) {
      if (next === 'open' && !atStop) {
        atStop = true;
        stops += 1;
        step(`stop ${stops}: doors open`);
        if (stops === 1) await game.screenshot(shots.stop);
      } else if (next === 'close') {
        step(`stop ${stops}: doors close`);
      }
      await tap(next, seen);
    } else {
      await sleep(50);
    }
  }
  throw new Error(`level 0 was not over after ${levelSeconds} s (${stops} stops); the bus was at ${where()}`);
}

const ok = await runTest('web touch', outDir, async ({ browser, figures, opened, step }) => {
  const game = await GamePage.open(browser, phone);
  opened(game);
  step('load');
  figures.startSeconds = await game.load(url);
  figures.downloadBytes = await game.downloadBytes();

  step('consent and menus by touch');
  await playToLevelZero(game, (p) => game.tapAt(p), path.join(outDir, 'menu.png'));

  step('the objective card answered; the wheel turned by a thumb and let go');
  await wheelFollowsTheThumb(game);
  step('level 0: the pedal held with one finger, the wheel turned with another, the doors at every stop');
  const started = Date.now();
  const before = await game.state();
  const shots = { level: path.join(outDir, 'level.png'), stop: path.join(outDir, 'stop.png') };
  let stops;
  try {
    stops = await playLevel(game, step, shots);
  } finally {
    writeFileSync(path.join(outDir, 'trail.json'), `${JSON.stringify(shots.trail || [], null, 0).replaceAll('},{', '},\n{')}\n`);
  }
  const after = await game.state();
  figures.levelWallSeconds = (Date.now() - started) / 1000;
  // The game's frames per second of the page's time while the level was played.
  figures.levelFps = ((after.frames - before.frames) * 1000) / (Date.now() - started);
  figures.levelGameSeconds = after.seconds - before.seconds;
  figures.stops = stops;
  step(`level complete after ${stops} stops`);
  await sleep(1500);  // the panels' slide in
  await game.screenshot(path.join(outDir, 'complete.png'));
  await game.waitFor('expect-pref Level int 1', 10);

  step('reload keeps the progress');
  // What the last commit saved reaches the browser's storage before the page goes.
  await game.page.waitForFunction(() => Module.busStorage && !Module.busStorage.busy, { timeout: 10000 });
  figures.reloadSeconds = await game.load(url);
  await game.expect('expect-pref UserConsent int 1');
  await game.expect('expect-pref Level int 1');
});
process.exit(ok ? 0 : 1);
