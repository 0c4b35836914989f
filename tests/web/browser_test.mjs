// Plays the web build in the system's Chromium, headless, as a phone held
// sideways: the page loads cleanly, touches start a level and move and jump
// the ball, a replay finishes its level at rating 3, and the progress is still
// there after a reload and after the tab is closed.
//   node --test tests/web/browser_test.mjs     (SB_WEB_SITE: the built site)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite, phone, launchBrowser, openGame, tap, hold, waitFor } from './page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.SB_WEB_SITE || path.resolve(here, '../../build/web/site');
const chromium = process.env.SB_CHROMIUM || '/usr/bin/chromium';
const missing = !fs.existsSync(chromium) ? `no browser at ${chromium} (tools/install-deps --web-test installs it)`
  : !fs.existsSync(path.join(site, 'game.wasm')) ? `no web build in ${site} (./web builds it)` : '';
if (missing) console.log(`# skipping the browser test: ${missing}`);

let server, browser, profile;
before(async () => {
  if (missing) return;
  server = await serveSite(site);
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stompball-browser-'));
  browser = await launchBrowser(chromium, profile);
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

test('the page loads and plays with no errors', { skip: missing || false }, async () => {
  const { page, problems } = await openGame(browser, server.url);
  await waitFor(page, 'stompball.frames > 60');
  const s = await page.evaluate('stompball.state()');
  assert.ok(s.buttons.some(b => b.name === 'play'), 'the main menu shows its play button');
  assert.deepEqual(problems, []);
  await page.close();
});

test('touches open the level select from the menu, and move and jump the ball in a level', { skip: missing || false }, async () => {
  const menu = await openGame(browser, server.url);
  try {
    await waitFor(menu.page, 'stompball.frames > 30');
    const play = (await menu.page.evaluate('stompball.state()')).buttons.find(b => b.name === 'play');
    await tap(menu.page, play);
    await waitFor(menu.page, 'stompball.state().buttons.some(b => b.name === "next")', 30000);
    assert.deepEqual(menu.problems, []);
  } finally {
    await menu.page.close();
  }

  const { page, problems } = await openGame(browser, `${server.url}?scene=clevel1`);
  try {
    await waitFor(page, 'stompball.frames > 0 && stompball.state().touch && stompball.state().ball');
    await new Promise(ok => setTimeout(ok, 1000));  // the ball settles on the ground
    const start = await page.evaluate('stompball.state()');
    const [rx, ry] = start.touch.right;
    await hold(page, { x: rx, y: ry }, 1500);
    const moved = await page.evaluate('stompball.state()');
    assert.ok(moved.ball[0] > start.ball[0] + 0.5, `the ball rolls right: ${start.ball[0]} -> ${moved.ball[0]}`);
    await new Promise(ok => setTimeout(ok, 1000));
    const [jx, jy] = start.touch.jump;
    const ground = (await page.evaluate('stompball.state()')).ball[1];
    let highest = ground;
    await tap(page, { x: jx, y: jy });
    for (let i = 0; i < 20; ++i) {
      highest = Math.max(highest, (await page.evaluate('stompball.state()')).ball[1]);
      await new Promise(ok => setTimeout(ok, 50));
    }
    assert.ok(highest > ground + 0.3, `the ball jumps: ${ground} -> ${highest}`);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

// Each tab holds its own copy of the save, so one test's tab is closed
// before the next opens the game.
test('a replay finishes its level at rating 3, and the rating survives a reload and a closed tab', { skip: missing || false }, async () => {
  const { page, problems } = await openGame(browser, `${server.url}?replay=clevel1`);
  const summary = await waitFor(page, 'stompball.replay', 120000);
  assert.equal(summary.store.level1, 3, JSON.stringify(summary));
  await waitFor(page, 'stompball.state().store.level1 === 3 && !stompball.saving()');
  await page.reload();
  await waitFor(page, 'stompball.frames > 10');
  assert.equal((await page.evaluate('stompball.state()')).store.level1, 3, 'after a reload');
  await new Promise(ok => setTimeout(ok, 2500));  // the reloaded page saves too
  await waitFor(page, '!stompball.saving()');
  await page.close();
  const again = await openGame(browser, server.url);
  await waitFor(again.page, 'stompball.frames > 10');
  assert.equal((await again.page.evaluate('stompball.state()')).store.level1, 3, 'in a new tab');
  assert.deepEqual([...problems, ...again.problems], []);
  await again.page.close();
});
