// Where a frame goes in the page: plays a level's replay in headless Chromium
// as a phone with the CPU slowed (4x unless told), records the page's CPU
// profile for a few seconds and prints the functions that took the most time
// of their own and with what they call, beside the game's frame cost over
// the same seconds. SB_PROFILE_OUT=FILE keeps the whole profile.
//   tools/web-build/profile [LEVEL] [RATE]   (builds site-profile first)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite, launchBrowser, openGame, waitFor } from '../tests/web/page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = process.env.SB_WEB_SITE || path.join(root, 'build/web/site-profile');
const chromium = process.env.SB_CHROMIUM || '/usr/bin/chromium';
const level = process.argv[2] || 'clevel1';
const rate = Number(process.argv[3] || 4);
const seconds = Number(process.env.SB_BENCH_SECONDS || 6);

const server = await serveSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stompball-profile-'));
const browser = await launchBrowser(chromium, profile);
try {
  const { page } = await openGame(browser, 'about:blank');
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.goto(`${server.url}?replay=${level}`);
  await waitFor(page, 'stompball.frames > 30', 120000);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  const a = await page.evaluate('[performance.now(), stompball.frames, stompball.frameCost]');
  await cdp.send('Profiler.start');
  await new Promise(ok => setTimeout(ok, seconds * 1000));
  const { profile: p } = await cdp.send('Profiler.stop');
  const b = await page.evaluate('[performance.now(), stompball.frames, stompball.frameCost]');

  if (process.env.SB_PROFILE_OUT) fs.writeFileSync(process.env.SB_PROFILE_OUT, JSON.stringify(p));

  // Self time per function, and total time (with what it calls), from the
  // samples and the time between them.
  const byId = new Map(p.nodes.map(n => [n.id, n]));
  const parent = new Map();
  for (const n of p.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const nameOf = id => {
    const f = byId.get(id).callFrame;
    return `${f.functionName || '(anonymous)'}${f.url ? ' ' + path.basename(f.url) : ''}`;
  };
  const self = new Map(), inclusive = new Map();
  let total = 0;
  p.samples.forEach((id, i) => {
    const dt = (p.timeDeltas[i + 1] ?? 0) / 1000;
    self.set(nameOf(id), (self.get(nameOf(id)) || 0) + dt);
    const seen = new Set();
    for (let n = id; n !== undefined; n = parent.get(n)) seen.add(nameOf(n));
    for (const name of seen) inclusive.set(name, (inclusive.get(name) || 0) + dt);
    total += dt;
  });
  const frames = b[1] - a[1];
  console.log(`${level} at ${rate}x: ${(frames / ((b[0] - a[0]) / 1000)).toFixed(1)} fps, ` +
    `${((b[2] - a[2]) / Math.max(frames, 1)).toFixed(2)} ms a frame in the game's step, ${frames} frames`);
  for (const [what, times] of [['self time', self], ['total time, with what it calls', inclusive]]) {
    console.log(`\n  ms/frame   share  function (${what}, over ${(total / 1000).toFixed(1)} s)`);
    for (const [name, ms] of [...times].sort((x, y) => y[1] - x[1]).slice(0, 30))
      console.log(`${(ms / Math.max(frames, 1)).toFixed(3).padStart(10)}  ${(ms / total * 100).toFixed(1).padStart(5)}%  ${name}`);
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
