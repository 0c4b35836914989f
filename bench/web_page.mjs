// The web build in headless Chromium as a phone, side by side unthrottled and
// with the CPU slowed 4x (about a mid-range phone): load time to the first
// frame on a local server, game frames per second and frame cost while each
// level's replay plays, and the download's compressed size.
//   tools/web-build/bench      (builds the site first)
// SB_BENCH_BASELINE=DIR measures a second build of the site (say, one made
// before a change) in the same run, each level's runs taking turns with the
// current site's, and prints the two side by side. SB_BENCH_LEVELS=a,b,...
// measures only those levels. SB_BENCH_COMPOSITING=software has the browser
// composite the page in software, the headless default, as no phone does.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serveSite, launchBrowser, compositing, openGame, waitFor } from '../tests/web/page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = process.env.SB_WEB_SITE || path.join(root, 'build/web/site');
const chromium = process.env.SB_CHROMIUM || '/usr/bin/chromium';
const seconds = Number(process.env.SB_BENCH_SECONDS || 6);
const loads = 5;

const baselineSite = process.env.SB_BENCH_BASELINE;
const picked = process.env.SB_BENCH_LEVELS ? process.env.SB_BENCH_LEVELS.split(',') : null;

const mb = n => (n / 1048576).toFixed(2);
function download(dir, label) {
  let bytes = 0, packed = 0;
  for (const f of fs.readdirSync(dir)) {
    const body = fs.readFileSync(path.join(dir, f));
    bytes += body.length;
    packed += zlib.gzipSync(body, { level: 9 }).length;
  }
  console.log(`download${label}: ${mb(bytes)} MiB, ${mb(packed)} MiB gzip-compressed (goal: under 2)`);
}
// The figures at 4x are only comparable at a similar load on the machine.
const load = () => os.loadavg().map(n => n.toFixed(1)).join(' ');
console.log(`load average: ${load()} on ${os.cpus().length} cores`);
download(site, '');
if (baselineSite) download(baselineSite, ' (baseline)');

const server = await serveSite(site);
const baseline = baselineSite ? await serveSite(baselineSite) : null;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stompball-bench-'));
const browser = await launchBrowser(chromium, profile, { software: process.env.SB_BENCH_COMPOSITING === 'software' });
console.log(`compositing: ${await compositing(browser)}`);

async function open(url, rate) {
  const game = await openGame(browser, 'about:blank');
  const client = await game.page.createCDPSession();
  await client.send('Emulation.setCPUThrottlingRate', { rate });
  // The display frames the page is given, and the longest wait between two.
  await game.page.evaluateOnNewDocument(() => {
    const shown = window.stompballShown = { count: 0, last: 0, longest: 0 };
    const tick = t => {
      if (shown.last) shown.longest = Math.max(shown.longest, t - shown.last);
      shown.last = t;
      ++shown.count;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await game.page.goto(url);
  return game;
}

// Milliseconds from the start of navigation to the first drawn frame.
async function firstFrame(url, rate) {
  const { page } = await open(url, rate);
  const ms = await waitFor(page, 'stompball.frames > 0 && stompball.firstFrame');
  await page.close();
  return ms;
}

// Game frames per second of the clock, mean cost of a frame (ms), display
// frames per second and the longest wait for one (ms) over `seconds` of the
// level's replay, once the level runs. Behind the clock, a display frame runs
// two game frames, so a game keeps 60 fps while its display misses a frame
// now and then; a wait longer than four frames loses game frames.
async function level(name, rate, url = server.url) {
  const { page } = await open(`${url}?replay=${name}`, rate);
  await waitFor(page, 'stompball.frames > 30', 120000);
  const read = '[performance.now(), stompball.frames, stompball.frameCost, stompballShown.count, stompballShown.longest]';
  const a = await page.evaluate(`stompballShown.longest = 0, ${read}`);
  await new Promise(ok => setTimeout(ok, seconds * 1000));
  const b = await page.evaluate(read);
  await page.close();
  const frames = b[1] - a[1], secs = (b[0] - a[0]) / 1000;
  return { fps: frames / secs, cost: (b[2] - a[2]) / Math.max(frames, 1), shown: (b[3] - a[3]) / secs, longest: b[4] };
}

// The sites' loads take turns, so a change in the machine's load falls on both.
const sites = [['', server.url], ...(baseline ? [[' (baseline)', baseline.url]] : [])];
const starts = sites.map(() => ({ 1: [], 4: [] }));
for (let i = 0; i < loads; ++i)
  for (const [n, [, url]] of sites.entries())
    for (const rate of [1, 4]) starts[n][rate].push(await firstFrame(url, rate));
const median = list => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
for (const [n, [label]] of sites.entries()) {
  const [fast, slow] = [median(starts[n][1]), median(starts[n][4])];
  console.log(`first frame${label}: ${fast.toFixed(0)} ms unthrottled, ${slow.toFixed(0)} ms at 4x, ratio ${(slow / fast).toFixed(2)} ` +
    `(median of ${loads}; goal: within 1500 ms)`);
}

const levels = fs.readdirSync(path.join(root, 'assets/replays'))
  .map(f => f.match(/^(clevel\d+)\.replay$/)).filter(Boolean).map(m => m[1])
  .sort((a, b) => Number(a.slice(6)) - Number(b.slice(6)))
  .filter(name => !picked || picked.includes(name));
const row = (name, one, four) => `${name.padEnd(10)} ${one.fps.toFixed(1).padStart(6)}  ${four.fps.toFixed(1).padStart(6)}  ` +
  `${one.cost.toFixed(2).padStart(11)}  ${four.cost.toFixed(2).padStart(11)}  ${(four.cost / one.cost).toFixed(2).padStart(10)}  ` +
  `${four.shown.toFixed(1).padStart(9)}  ${four.longest.toFixed(0).padStart(10)}`;
console.log(`\nlevel      fps 1x  fps 4x  ms/frame 1x  ms/frame 4x  cost ratio  shown/s 4x  longest 4x` +
  `${baseline ? '  (baseline below; 4x cost now/baseline)' : ''}`);
let worst = null, worstBase = null;
for (const name of levels) {
  const one = await level(name, 1), four = await level(name, 4);
  console.log(row(name, one, four));
  if (!worst || four.cost > worst.cost) worst = { name, ...four };
  if (baseline) {
    const b1 = await level(name, 1, baseline.url), b4 = await level(name, 4, baseline.url);
    console.log(`${row('  baseline', b1, b4)}  ${(four.cost / b4.cost).toFixed(2)}`);
    if (!worstBase || b4.cost > worstBase.cost) worstBase = { name, ...b4 };
  }
}
const busiest = (w, label) => console.log(`busiest level at 4x${label}: ${w.name}, ${w.fps.toFixed(1)} fps, ${w.cost.toFixed(2)} ms a frame ` +
  `(${(w.cost / (1000 / 60) * 100).toFixed(0)}% of a 60 fps frame; goal: 60 fps), ` +
  `${w.shown.toFixed(1)} display frames a second, the longest wait ${w.longest.toFixed(0)} ms`);
console.log(`\nload average: ${load()}`);
if (worst) busiest(worst, '');
if (worstBase) busiest(worstBase, ' (baseline)');

await browser.close();
server.close();
if (baseline) baseline.close();
fs.rmSync(profile, { recursive: true, force: true });
