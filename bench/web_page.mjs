// The web build in headless Chromium as a phone, side by side unthrottled and
// with the CPU slowed 4x (about a mid-range phone): load time to the first
// frame on a local server, game frames per second and frame cost while each
// level's replay plays, and the download's compressed size.
//   tools/web-build/bench      (builds the site first)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serveSite, launchBrowser, openGame, waitFor } from '../tests/web/page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = process.env.SB_WEB_SITE || path.join(root, 'build/web/site');
const chromium = process.env.SB_CHROMIUM || '/usr/bin/chromium';
const seconds = Number(process.env.SB_BENCH_SECONDS || 6);
const loads = 3;

let bytes = 0, packed = 0;
for (const f of fs.readdirSync(site)) {
  const body = fs.readFileSync(path.join(site, f));
  bytes += body.length;
  packed += zlib.gzipSync(body, { level: 9 }).length;
}
const mb = n => (n / 1048576).toFixed(2);
console.log(`download: ${mb(bytes)} MiB, ${mb(packed)} MiB gzip-compressed (goal: under 2)`);

const server = await serveSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stompball-bench-'));
const browser = await launchBrowser(chromium, profile);

async function open(url, rate) {
  const game = await openGame(browser, 'about:blank');
  const client = await game.page.createCDPSession();
  await client.send('Emulation.setCPUThrottlingRate', { rate });
  await game.page.goto(url);
  return game;
}

// Milliseconds from the start of navigation to the first drawn frame.
async function firstFrame(rate) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const { page } = await open(server.url, rate);
    times.push(await waitFor(page, 'stompball.frames > 0 && stompball.firstFrame'));
    await page.close();
  }
  return times.sort((a, b) => a - b)[Math.floor(loads / 2)];
}

// Game frames per second of the clock and mean cost of a frame (ms) over
// `seconds` of the level's replay, once the level runs.
async function level(name, rate) {
  const { page } = await open(`${server.url}?replay=${name}`, rate);
  await waitFor(page, 'stompball.frames > 30', 120000);
  const a = await page.evaluate('[performance.now(), stompball.frames, stompball.frameCost]');
  await new Promise(ok => setTimeout(ok, seconds * 1000));
  const b = await page.evaluate('[performance.now(), stompball.frames, stompball.frameCost]');
  await page.close();
  const frames = b[1] - a[1];
  return { fps: frames / ((b[0] - a[0]) / 1000), cost: (b[2] - a[2]) / Math.max(frames, 1) };
}

const [fast, slow] = [await firstFrame(1), await firstFrame(4)];
console.log(`first frame: ${fast.toFixed(0)} ms unthrottled, ${slow.toFixed(0)} ms at 4x, ratio ${(slow / fast).toFixed(2)} ` +
  `(median of ${loads}; goal: within 1500 ms)`);

const levels = fs.readdirSync(path.join(root, 'assets/replays'))
  .map(f => f.match(/^(clevel\d+)\.replay$/)).filter(Boolean).map(m => m[1])
  .sort((a, b) => Number(a.slice(6)) - Number(b.slice(6)));
console.log(`\nlevel      fps 1x  fps 4x  ms/frame 1x  ms/frame 4x  cost ratio`);
let worst = null;
for (const name of levels) {
  const one = await level(name, 1), four = await level(name, 4);
  console.log(`${name.padEnd(10)} ${one.fps.toFixed(1).padStart(6)}  ${four.fps.toFixed(1).padStart(6)}  ` +
    `${one.cost.toFixed(2).padStart(11)}  ${four.cost.toFixed(2).padStart(11)}  ${(four.cost / one.cost).toFixed(2).padStart(10)}`);
  if (!worst || four.cost > worst.cost) worst = { name, ...four };
}
console.log(`\nbusiest level at 4x: ${worst.name}, ${worst.fps.toFixed(1)} fps, ${worst.cost.toFixed(2)} ms a frame ` +
  `(${(worst.cost / (1000 / 60) * 100).toFixed(0)}% of a 60 fps frame; goal: 60 fps)`);

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
