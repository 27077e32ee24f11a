// Plays the Splat Duel page in headless Chromium as a phone (412x915 CSS pixels at device-pixel ratio
// 2.6, touch only): the consent, the home screen's play button, grabs, aims and throws by touch until a
// level is won, the summary's buttons, then a reload that must find the saved level index. Screenshots of
// the duel with its HUD and of the summary are checked by pixel statistics and kept in SPLAT_WEB_OUT with
// those of the home screen (in English and Japanese) and the measurements (page load to first frame, frame
// time, download sizes).
//
//   SPLAT_WEB_DIR=build/web SPLAT_WEB_OUT=build/web-test CHROMIUM=/usr/bin/chromium node play.test.mjs
// (scripts/web.sh test builds the page and runs it so). Exit code 0 when every check held.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const webDir = path.resolve(process.env.SPLAT_WEB_DIR || 'build/web');
const outDir = path.resolve(process.env.SPLAT_WEB_OUT || 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };

const screens = {
  consent: 'Policy/Content/SafeArea/Card/Body/Accept/Face',
  play: 'HomeScreen/Content/SafeArea/HomePlayButton',
  hudProgress: 'LevelHud/Content/SafeArea/Progress',
  hudHome: 'LevelHud/Content/SafeArea/BackButton',
  summaryContinue: 'Summary/Content/SafeArea/Continue/Face',
  summaryNoThanks: 'Summary/Content/SafeArea/NoThanks',
};
// What stands between a finished level and the next one, in the order a player meets them.
const betweenLevels = [
  'AdsFakePanel/Content/SafeArea/Card/Interstitial/Watched',
  'AdsFakePanel/Content/SafeArea/Card/Rewarded/Watched',
  'RatePanel/Content/Card/Decline',
  screens.summaryContinue,
  'Revive/Content/SafeArea/Buttons/NoThanks',
  screens.summaryNoThanks,
];
// The throw that hits: the pendulum near its centre, the force near the hit force (the autoplayer's
// settings in content/resources/Autoplay/Autoplayer.json).
const aim = { angle: 0, angleTolerance: 2.5, force: 10, forceTolerance: 1 };

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// --- A static file server for the page folder (what scripts/web.sh serve does with python) -----------

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.resolve(root, '.' + (name === '/' ? '/index.html' : name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache' });
      response.end(body);
    });
  });
  return new Promise((listening) => server.listen(0, '127.0.0.1', () => listening(server)));
}

// --- Talking to the page -----------------------------------------------------------------------------

class Game {
  constructor(page) {
    this.page = page;
    this.events = [];
  }
  state() { return this.page.evaluate(() => window.splatState()); }
  probe(p) { return this.page.evaluate((q) => window.splatProbe(q), p); }
  pageInfo() { return this.page.evaluate(() => window.splatPage()); }
  count(state, name) { return (state && state.events[name]) || 0; }

  async until(what, check, timeoutMs) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
      await sleep(15);
    }
  }
  async frames() { return (await this.state())?.frames ?? 0; }
  async waitFrames(n) {
    const start = await this.frames();
    await this.until(`${n} frames`, async () => (await this.frames()) >= start + n, 10000);
  }

  // Game pixels (origin bottom-left of the drawing buffer) to CSS pixels of the viewport.
  async toCss(x, y) {
    const size = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { height: c.height, ratio: c.width / c.getBoundingClientRect().width };
    });
    return { x: x / size.ratio, y: (size.height - y) / size.ratio };
  }
  // A finger down, held two frames (the game reads a press and its release in different frames), up.
  async touch(cssX, cssY) {
    await this.page.touchscreen.touchStart(cssX, cssY);
    await this.waitFrames(2);
    await this.page.touchscreen.touchEnd();
  }
  async touchMiddle() { await this.touch(phone.width / 2, phone.height / 2); }
  async shown(p) {
    const e = await this.probe(p);
    return e && !e.missing && e.visible && e.interactable ? e : null;
  }
  async touchElement(p) {
    const e = await this.shown(p);
    if (!e) return false;
    const at = await this.toCss(e.x + e.width / 2, e.y + e.height / 2);
    await this.touch(at.x, at.y);
    this.events.push(`touched ${p}`);
    return true;
  }
  async touchWhenShown(p, timeoutMs) {
    await this.until(`${p} to be shown`, () => this.shown(p), timeoutMs);
    assert.ok(await this.touchElement(p), `${p} could not be touched`);
  }
  async waitEvent(name, atLeast, timeoutMs) {
    return this.until(`${name} x${atLeast}`, async () => {
      const s = await this.state();
      return this.count(s, name) >= atLeast ? s : null;
    }, timeoutMs);
  }
}

// --- Pixel statistics of the canvas --------------------------------------------------------------------

// Mean and spread of luminance and the number of distinct colours (4 bits a channel) over the whole
// frame and inside a rectangle of game pixels.
function canvasStats(page, rect) {
  return page.evaluate((r) => {
    const source = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const g = copy.getContext('2d');
    g.drawImage(source, 0, 0);
    const measure = (x, y, w, h) => {
      const data = g.getImageData(x, y, w, h).data;
      let sum = 0, sum2 = 0, n = 0;
      const colours = new Set();
      for (let i = 0; i < data.length; i += 16) {  // every 4th pixel
        const l = 0.2126 * data[i] + 0.7152 * data[i + 1] + 0.0722 * data[i + 2];
        sum += l; sum2 += l * l; n++;
        colours.add((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | (data[i + 2] >> 4));
      }
      const mean = sum / n;
      return { mean, spread: Math.sqrt(Math.max(0, sum2 / n - mean * mean)), colours: colours.size };
    };
    const frame = measure(0, 0, copy.width, copy.height);
    if (!r) return { frame };
    // Game rectangles start at the bottom; image rows start at the top.
    const top = Math.max(0, Math.round(copy.height - r.y - r.height));
    const inside = measure(Math.max(0, Math.round(r.x)), top, Math.max(1, Math.round(r.width)),
                           Math.max(1, Math.round(r.height)));
    return { frame, inside };
  }, rect || null);
}

function checkPicture(name, stats, { minColours, minSpread }) {
  assert.ok(stats.colours >= minColours, `${name}: ${stats.colours} colours, expected at least ${minColours}`);
  assert.ok(stats.spread >= minSpread, `${name}: luminance spread ${stats.spread.toFixed(1)}, expected ${minSpread}`);
}

// --- Playing ---------------------------------------------------------------------------------------------

// Grabs, aims and throws until the level ends; the first aim gets the duel screenshot. Returns the state
// at the end and the frame time measured while playing.
async function playLevel(game, finishedBefore, shots) {
  const started = Date.now();
  let lastGrab = 0, timing = null;
  for (;;) {
    const s = await game.state();
    if (game.count(s, 'LevelFinished') > finishedBefore) return { state: s, timing };
    assert.ok(Date.now() - started < 240000, 'the level did not end within 4 minutes');
    if (!timing) timing = await measureFrames(game, 3000);  // the duel's first seconds
    if (s.aiming === 'angle') {
      if (!shots.duel) {
        shots.duel = await shootDuel(game);
        continue;  // the pendulum swung on while the picture was taken
      }
      if (Math.abs(s.angle - aim.angle) < aim.angleTolerance) await game.touchMiddle();
    } else if (s.aiming === 'force') {
      if (Math.abs(s.force - aim.force) < aim.forceTolerance) await game.touchMiddle();
    } else if (s.throwableWaiting && Date.now() - lastGrab > 800) {
      lastGrab = Date.now();
      await game.touchMiddle();  // grabs the throwable in reach
    }
    await sleep(5);
  }
}

async function shootDuel(game) {
  const file = path.join(outDir, 'duel.png');
  await game.page.screenshot({ path: file });
  const hud = await game.probe(screens.hudProgress);
  assert.ok(hud && !hud.missing && hud.visible, `the HUD's progress bar is not shown: ${JSON.stringify(hud)}`);
  const stats = await canvasStats(game.page, hud);
  return { file, stats, hud };
}

// Frames per second and the mean frame time over a stretch of play.
async function measureFrames(game, ms) {
  const first = await game.frames();
  const t0 = Date.now();
  await sleep(ms);
  const frames = (await game.frames()) - first;
  const seconds = (Date.now() - t0) / 1000;
  return { frames, seconds, meanFrameMs: (1000 * seconds) / Math.max(1, frames) };
}

// Touches the screens between levels until the home screen's play button is back.
async function leaveLevel(game, shots) {
  const touched = [];
  const end = Date.now() + 60000;
  while (!(await game.shown(screens.play))) {
    assert.ok(Date.now() < end, `the home screen did not come back; touched ${touched.join(', ')}`);
    for (const p of betweenLevels) {
      if (!(await game.shown(p))) continue;
      if ((p === screens.summaryContinue || p === screens.summaryNoThanks) && !shots.summary) {
        await sleep(600);  // the summary's entrance finishes
        const file = path.join(outDir, 'summary.png');
        await game.page.screenshot({ path: file });
        shots.summary = { file, stats: await canvasStats(game.page) };
      }
      if (await game.touchElement(p)) touched.push(p);
      await sleep(500);
      break;
    }
    await sleep(50);
  }
  return touched;
}

// What the browser tells a page when its tab goes to the background or comes back (headless Chromium
// never hides a tab by itself).
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function openPage(browser, url, languages = null) {
  const page = await browser.newPage();
  if (languages) {  // what the page reads as the system language
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, 'languages', { get: () => list });
      Object.defineProperty(navigator, 'language', { get: () => list[0] });
    }, languages);
  }
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  await page.setViewport(phone);
  const t0 = Date.now();
  await page.goto(url);
  const game = new Game(page);
  await game.until('the first frame', async () => (await game.state())?.frames > 0, 120000);
  return { page, game, log, loadMs: Date.now() - t0 };
}

function downloadSizes() {
  const sizes = {};
  let compressed = 0;
  for (const name of fs.readdirSync(webDir)) {
    const body = fs.readFileSync(path.join(webDir, name));
    const gz = zlib.gzipSync(body, { level: 9 }).length;
    sizes[name] = { bytes: body.length, gzip: gz };
    compressed += gz;
  }
  return { files: sizes, compressedTotal: compressed };
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  assert.ok(fs.existsSync(path.join(webDir, 'index.html')), `no page in ${webDir} (scripts/web.sh builds it)`);
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'splat-web-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required', '--mute-audio'],
  });
  let first;
  try {
    first = await openPage(browser, url);
    const { game } = first;
    const info = await game.pageInfo();
    assert.ok(Math.abs(info.pixelRatio - phone.deviceScaleFactor) < 0.01, `device-pixel ratio ${info.pixelRatio}`);
    const size = await first.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, [Math.round(phone.width * phone.deviceScaleFactor), Math.round(phone.height * phone.deviceScaleFactor)],
                     'the canvas draws at the device-pixel ratio');
    const noScroll = await first.page.evaluate(() => [document.scrollingElement.scrollHeight <= innerHeight,
                                                      getComputedStyle(document.body).touchAction]);
    assert.deepEqual(noScroll, [true, 'none'], 'the page neither scrolls nor lets touches pan or zoom');

    // A fresh profile: the consent screen first.
    await game.touchWhenShown(screens.consent, 20000);
    await game.waitEvent('PolicyAccepted', 1, 10000);
    // The home screen over the first level's arena, kept to look at.
    await game.until('the home screen', () => game.shown(screens.play), 20000);
    await game.waitFrames(20);
    await first.page.screenshot({ path: path.join(outDir, 'home.png') });

    const shots = {};
    let won = null, attempts = 0, timing = null, touched = [];
    const startIndex = (await game.state()).levelIndex;
    while (!won) {
      assert.ok(attempts < 3, 'three levels were lost in a row');
      const before = await game.state();
      await game.touchWhenShown(screens.play, 30000);
      await game.waitEvent('LevelStarted', game.count(before, 'LevelStarted') + 1, 10000);
      const result = await playLevel(game, game.count(before, 'LevelFinished'), shots);
      timing = timing || result.timing;
      touched = touched.concat(await leaveLevel(game, shots));
      const after = await game.state();
      assert.ok(game.count(after, 'ObjectThrowed:Player') > game.count(before, 'ObjectThrowed:Player'), 'the player threw');
      if (after.levelIndex > before.levelIndex) won = after;
      attempts++;
    }
    assert.equal(won.levelIndex, startIndex + 1, 'a won level moves the saved level index on by one');
    assert.ok(touched.some((p) => p === screens.summaryContinue || p === screens.summaryNoThanks),
              `a summary button was touched: ${touched.join(', ')}`);
    assert.ok(shots.duel, 'the duel was photographed while aiming');
    checkPicture('duel', shots.duel.stats.frame, { minColours: 40, minSpread: 12 });
    checkPicture('HUD progress bar', shots.duel.stats.inside, { minColours: 4, minSpread: 6 });
    assert.ok(shots.summary, 'the summary was photographed');
    checkPicture('summary', shots.summary.stats.frame, { minColours: 20, minSpread: 12 });

    // Every save has reached IndexedDB before the reload.
    await game.until('the save to reach IndexedDB', async () => {
      const p = await game.pageInfo();
      return p.savesCopied > 0 && !p.saving;
    }, 10000);
    assert.equal((await game.pageInfo()).saveFailures, 0, 'no IndexedDB copy failed');
    const t0 = Date.now();
    await first.page.reload();
    await game.until('the first frame after the reload', async () => (await game.state())?.frames > 0, 120000);
    const reloadMs = Date.now() - t0;
    const reloaded = await game.state();
    assert.equal(reloaded.levelIndex, won.levelIndex, 'the saved level index survived the reload');
    assert.equal(await game.shown(screens.consent), null, 'the consent is remembered');

    // A hidden tab stops the game's frames; shown again, they go on.
    await setHidden(first.page, true);
    const hiddenAt = await game.frames();
    await sleep(1500);
    const hiddenFrames = (await game.frames()) - hiddenAt;
    await setHidden(first.page, false);
    await game.waitFrames(3);
    assert.ok(hiddenFrames <= 1, `${hiddenFrames} frames ran while the tab was hidden`);

    // A notch and a gesture bar (CSS env(safe-area-inset-*), which headless Chromium reports as 0, set
    // here through the page's custom properties) with a new viewport height: the home screen's safe
    // area leaves them out, in drawing-buffer pixels.
    await first.page.evaluate(() => {
      document.documentElement.style.setProperty('--safe-top', '40px');
      document.documentElement.style.setProperty('--safe-bottom', '20px');
    });
    await first.page.setViewport({ ...phone, height: 900 });
    const insetArea = await game.until('the safe area to follow the insets', async () => {
      const e = await game.probe('HomeScreen/Content/SafeArea');
      return e && !e.missing && Math.abs(e.y - 20 * phone.deviceScaleFactor) < 1 ? e : null;
    }, 10000);
    assert.ok(Math.abs(insetArea.height - (900 - 60) * phone.deviceScaleFactor) < 2,
              `the safe area is ${insetArea.height} pixels high`);

    // The HUD's home button leaves the next level for the home screen; the saved level stays.
    const beforeHome = await game.state();
    await game.touchWhenShown(screens.play, 30000);
    await game.waitEvent('LevelStarted', game.count(beforeHome, 'LevelStarted') + 1, 10000);
    await game.touchWhenShown(screens.hudHome, 20000);
    await game.until('the home screen after the HUD home button', () => game.shown(screens.play), 20000);
    assert.equal((await game.state()).levelIndex, won.levelIndex, 'leaving a level keeps the saved level');

    assert.equal((await game.state()).uncoveredCharacters, 0, 'every character laid out had a face');

    // In Japanese, the page's cut-down CJK faces draw the home screen's texts.
    const pageInfo = await game.pageInfo();
    const firstLoadMs = first.loadMs;
    await first.page.close();
    first = await openPage(browser, url, ['ja-JP', 'ja']);
    const playLabel = await first.game.until('the home screen in Japanese', async () => {
      const e = await first.game.probe(`${screens.play}/Label/Face`);
      return e && e.visible && e.text === 'プレイ' ? e : null;
    }, 30000);
    await first.game.waitFrames(10);
    await first.page.screenshot({ path: path.join(outDir, 'home-ja.png') });
    const japanese = await first.game.state();
    assert.equal(japanese.uncoveredCharacters, 0, 'every Japanese character of the home screen had a face');
    const measurements = {
      viewport: phone,
      firstLoadToFirstFrameMs: firstLoadMs,
      pageFirstFrameMs: pageInfo.firstFrameMs,
      reloadToFirstFrameMs: reloadMs,
      playing: timing,
      levelsPlayed: attempts,
      levelIndexAfterReload: reloaded.levelIndex,
      eventsOfTheWonRun: won.events,
      download: downloadSizes(),
      duelStats: shots.duel.stats,
      summaryStats: shots.summary.stats,
      touched,
      japanesePlayLabel: playLabel,
    };
    fs.writeFileSync(path.join(outDir, 'measurements.json'), JSON.stringify(measurements, null, 2) + '\n');
    console.log(JSON.stringify(measurements, null, 2));
    console.log(`web test passed: level ${won.levelIndex} saved and reloaded; screenshots in ${outDir}`);
  } catch (error) {
    if (first) {
      await first.page.screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
      console.error(first.log.slice(-40).join('\n'));
      console.error('touches:', first.game.events.slice(-20).join('; '));
    }
    throw error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web test FAILED: ${error.stack || error}`);
  process.exit(1);
});
