// The browser build on a computer: at a desktop's viewport without touch the mouse is one finger on
// the menus (clicks take the player through the consent and the menus to level 0), and the keys drive
// as in the desktop's window: the arrow keys and W/A/S/D work the pedals and the wheel, P opens and
// closes the pause and Escape does too.
//
// Usage: node mouse_and_keys.mjs URL OUTPUT_DIR   (puppeteer-core from ./node_modules)
import { GamePage, desktop, playToLevelZero, runTest, sleep } from './browser_session.mjs';

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: mouse_and_keys.mjs URL OUTPUT_DIR');
  process.exit(2);
}

const pause = 'Canvas/Dialogues/Pause';
const objectiveOk = 'Canvas/Dialogues/Objective/ObjectiveOk';

// Holds `key` until `lines` hold (or `seconds` pass), then lets it go.
async function holdUntil(game, key, lines, seconds) {
  await game.page.keyboard.down(key);
  try {
    await game.waitFor(lines, seconds);
  } finally {
    await game.page.keyboard.up(key);
  }
}

// Holds `key` until the wheel has turned past `degrees` (negative: to the left), then lets it go.
async function turnWith(game, key, degrees) {
  await game.page.keyboard.down(key);
  try {
    const until = Date.now() + 10000;
    for (;;) {
      const { wheel } = await game.drive();
      if (degrees < 0 ? wheel < degrees : wheel > degrees) return;
      if (Date.now() > until) throw new Error(`${key} held 10 s turned the wheel to ${wheel} degrees, not past ${degrees}`);
      await sleep(50);
    }
  } finally {
    await game.page.keyboard.up(key);
  }
}

async function steersWith(game, left, right) {
  await turnWith(game, left, -20);
  await turnWith(game, right, 20);
  const back = Date.now() + 10000;
  while (Math.abs((await game.drive()).wheel) > 1) {
    if (Date.now() > back) throw new Error('the wheel did not come back to the centre once the keys were let go');
    await sleep(50);
  }
}

// A key tapped as a person taps one: down for a few of the game's frames, then up.
async function tapKey(game, key) {
  await game.page.keyboard.down(key);
  await game.framesPass(4);
  await game.page.keyboard.up(key);
}

// The pause opens with the key and closes with it again; the game runs on once the dialog has gone.
// The simulated network may show a full-screen ad on the way, which a player who does not watch
// closes.
async function pausesWith(game, key) {
  await tapKey(game, key);
  await game.waitFor(`expect-active ${pause} true`, 10);
  await game.check('ad-close');
  await tapKey(game, key);
  await game.waitFor(`expect-active ${pause} false`, 10);
  await game.waitFor('expect-time-scale 1', 10);
  const until = Date.now() + 10000;
  while ((await game.state()).paused) {
    await game.check('ad-close');
    if (Date.now() > until) throw new Error(`${key} closed the pause but the game stayed paused`);
    await sleep(50);
  }
}

const ok = await runTest('web mouse and keys', outDir, async ({ browser, opened, step }) => {
  const game = await GamePage.open(browser, desktop);
  opened(game);
  step('load');
  await game.load(url);
  step('consent and menus by mouse');
  await playToLevelZero(game, (p) => game.clickAt(p));
  // The level opens with its objective card over the controls; the mouse answers it.
  await game.clickAt(await game.centre(objectiveOk, 30));
  await game.waitFor('expect-active Canvas/Dialogues/Objective false', 10);
  await game.page.focus('#canvas');

  step('arrow keys and W/A/S/D drive');
  await holdUntil(game, 'ArrowUp', 'expect-speed-above VehicleController 1', 20);
  await holdUntil(game, 'ArrowDown', 'expect-speed-below VehicleController 0.5', 20);
  await holdUntil(game, 'KeyW', 'expect-speed-above VehicleController 1', 20);
  await holdUntil(game, 'KeyS', 'expect-speed-below VehicleController 0.5', 20);
  await steersWith(game, 'ArrowLeft', 'ArrowRight');
  await steersWith(game, 'KeyA', 'KeyD');

  step('P and Escape pause and resume');
  await pausesWith(game, 'KeyP');
  await pausesWith(game, 'Escape');
});
process.exit(ok ? 0 : 1);
