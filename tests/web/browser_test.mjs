// Plays the web build in the system's Chromium, headless, as a phone held
// sideways: the page loads cleanly, touches start a level from the level
// select and move and jump the ball, a replay finishes its level at rating 3,
// and the progress is still there after a reload and in a second tab, which
// waits while the first is open.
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
// CI installs the browser, so there a missing one fails the test.
if (missing && process.env.CI) throw new Error(`the browser test cannot run: ${missing}`);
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

test('touches start a level from the level select, and move and jump the ball there', { skip: missing || false }, async () => {
  const { page, problems } = await openGame(browser, server.url);
  // A button once it has come to rest: menus slide their buttons in.
  const button = async name => {
    for (let i = 0, last = null; i < 50; ++i, await new Promise(ok => setTimeout(ok, 300))) {
      const b = (await page.evaluate('stompball.state()')).buttons.find(b => b.name === name);
      if (b && last && b.x === last.x && b.y === last.y) return b;
      last = b;
    }
    throw new Error(`no button ${name} at rest`);
  };
  try {
    await waitFor(page, 'stompball.frames > 30');
    await tap(page, await button('play'));
    // b1 is level 1's button on the first page of the level select.
    await waitFor(page, 'stompball.state().buttons.some(b => b.name === "b1")', 30000);
    await tap(page, await button('b1'));
    await waitFor(page, 'stompball.state().scene === "clevel1" && stompball.state().touch && stompball.state().ball', 30000);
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

// The save is the browser's, shared by the tabs: while one tab plays, another
// one waits and says so, and starts with the first one's progress once it is
// closed.
test('a replay finishes its level at rating 3; the rating survives a reload, and a second tab waits for the first', { skip: missing || false }, async () => {
  const first = await openGame(browser, `${server.url}?replay=clevel1`);
  const summary = await waitFor(first.page, 'stompball.replay', 120000);
  assert.equal(summary.store.level1, 3, JSON.stringify(summary));
  await waitFor(first.page, 'stompball.state().store.level1 === 3 && !stompball.saving()');
  await first.page.reload();
  await waitFor(first.page, 'stompball.frames > 10');
  assert.equal((await first.page.evaluate('stompball.state()')).store.level1, 3, 'after a reload');

  const second = await openGame(browser, server.url);
  await waitFor(second.page, 'stompball.elsewhere');
  await new Promise(ok => setTimeout(ok, 1000));
  assert.equal(await second.page.evaluate('stompball.frames'), 0, 'the second tab waits');
  assert.match(await second.page.$eval('#status', e => e.textContent), /open in another tab/);
  await waitFor(first.page, '!stompball.saving()');
  await first.page.close();
  await waitFor(second.page, 'stompball.frames > 10');
  assert.equal((await second.page.evaluate('stompball.state()')).store.level1, 3, 'in the second tab');
  assert.deepEqual([...first.problems, ...second.problems], []);
  await second.page.close();
});
