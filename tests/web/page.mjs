// The game's page in headless Chromium for the browser test and the
// benchmark: a local static server, a phone held sideways, touches.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves the site's files as any static host would; resolves to { url, close }.
export async function serveSite(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  await new Promise(ok => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export const phone = {
  viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
};

// A phone's browser composites the page on its GPU. Headless Chromium on a
// machine without one composites in software unless told to use its software
// GPU for that too; in software the page's own thread reads the game's canvas
// back every frame, a cost no phone pays. `software: true` keeps that path.
export function launchBrowser(executablePath, userDataDir, { software = false } = {}) {
  const gpu = software ? [] : ['--use-angle=swiftshader', '--ignore-gpu-blocklist'];
  return puppeteer.launch({ executablePath, userDataDir, headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required', ...gpu] });
}

// How the browser composites pages, as its GPU page reports it: "Hardware
// accelerated" or "Software only...".
export async function compositing(browser) {
  const page = await browser.newPage();
  await page.goto('chrome://gpu');
  const text = await page.waitForFunction(() => {
    const walk = n => [...(n.shadowRoot ? [n.shadowRoot] : []), ...n.childNodes]
      .map(c => c.nodeType === 3 ? c.textContent : walk(c)).join(' ');
    return /Compositing:\s*([^*]*[^*\s])/.exec(walk(document.body))?.[1];
  }, { timeout: 10000, polling: 100 }).then(h => h.jsonValue());
  await page.close();
  return text;
}

// Opens the page on a phone; `problems` collects page errors and console errors.
export async function openGame(browser, url) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', e => problems.push(`page error: ${e.message}`));
  page.on('console', m => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  await page.emulate(phone);
  await page.goto(url);
  return { page, problems };
}

// Resolves to the expression's first truthy value; a timeout names it and
// what the game showed then.
export async function waitFor(page, expression, timeout = 60000) {
  try {
    const handle = await page.waitForFunction(expression, { timeout, polling: 50 });
    return await handle.jsonValue();
  } catch (e) {
    const state = await page.evaluate('window.stompball && stompball.frames ? stompball.state() : null').catch(() => null);
    if (state) delete state.store;
    throw new Error(`waiting for ${expression}: ${e.message}; the game: ${JSON.stringify(state)}`);
  }
}

// Page point of a canvas point: the canvas fills the page and the game
// letterboxes its 1280x720 picture in it.
async function pagePoint(page, p) {
  const [w, h] = [phone.viewport.width, phone.viewport.height];
  const scale = Math.min(w / 1280, h / 720);
  return { x: (w - 1280 * scale) / 2 + p.x * scale, y: (h - 720 * scale) / 2 + p.y * scale };
}

const sessions = new WeakMap();  // a touch goes on in the session it began in
async function touch(page, type, p) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  await sessions.get(page).send('Input.dispatchTouchEvent',
    { type, touchPoints: p ? [{ ...(await pagePoint(page, p)), id: 1 }] : [] });
}

// A finger down on a canvas point for `ms`, then up.
export async function hold(page, p, ms) {
  await touch(page, 'touchStart', p);
  await new Promise(ok => setTimeout(ok, ms));
  await touch(page, 'touchEnd');
}
export const tap = (page, p) => hold(page, p, 120);
