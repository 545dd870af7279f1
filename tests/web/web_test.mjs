// The browser build played in a real browser: Debian's chromium, driven by playwright-core,
// against the page served on localhost by a small server of this test. Every tap goes to a node
// the page's test hook names (window.starPuzzle): the menu appears, each mode opens and takes a
// real move, the pause dialog opens and closes, a reload resumes the classic game exactly,
// "?lang=ar" shows the Arabic menu, and a phone's touch screen plays a classic tap, counted
// once. Screenshots of each step go to the output folder, with the figures measured on the way
// (reported, never judged).
//
// Usage: node web_test.mjs SITE_DIR OUTPUT_DIR (playwright starts the browser on a fresh profile)
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { mkdirSync, readFileSync, writeFileSync, existsSync, rmSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';

const [siteArg, outputArg] = process.argv.slice(2);
if (!siteArg || !outputArg) {
  console.error('usage: node web_test.mjs SITE_DIR OUTPUT_DIR');
  process.exit(2);
}
const site = resolve(siteArg);
const output = resolve(outputArg);
rmSync(output, { recursive: true, force: true });  // only this run's screenshots
mkdirSync(output, { recursive: true });
const browserPath = process.env.STAR_PUZZLE_CHROMIUM || '/usr/bin/chromium';

// --- the page's server -------------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  const file = join(site, path === '/' ? 'index.html' : path);
  if (!file.startsWith(site) || !existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                            'Cache-Control': 'no-store' });
  response.end(readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- helpers -----------------------------------------------------------------------------
const figures = {};
let step = 0;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
  return ok;
}

async function shot(page, name) {
  step++;
  const file = join(output, `${String(step).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  console.log(`screenshot: ${file}`);
}

const hook = {
  node: (page, name) => page.evaluate((n) => window.starPuzzle.node(n), name),
  children: (page, name) => page.evaluate((n) => window.starPuzzle.children(n), name),
  frames: (page) => page.evaluate(() => window.starPuzzle.frames()),
  workMs: (page) => page.evaluate(() => window.starPuzzle.workMs()),
  stored: (page, key) => page.evaluate((k) => window.starPuzzle.stored(k), key),
  // Copies written to IndexedDB, and whether one is under way.
  storage: (page) => page.evaluate(() => ({ syncs: window.starPuzzle.page.syncs,
                                            syncing: window.starPuzzle.page.syncing })),
};

// Waits until `test` (run in the test, not the page) returns something true; that value.
async function until(test, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

const shown = (page, name) =>
  until(async () => { const n = await hook.node(page, name); return n.found && n.visible && n; },
        `node "${name}" on the screen`);

async function tapNode(page, name, touch = false) {
  const n = await shown(page, name);
  await tapAt(page, n.x, n.y, touch);
  return n;
}

async function tapAt(page, x, y, touch = false) {
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// Frames the page ran in `seconds`, as frames per second, and the milliseconds of the program's
// own work in each (the display's rate caps the first, not the second).
async function fps(page, name, seconds = 3) {
  const before = await hook.frames(page);
  const workBefore = await hook.workMs(page);
  await page.waitForTimeout(seconds * 1000);
  const frames = (await hook.frames(page)) - before;
  const work = (await hook.workMs(page)) - workBefore;
  figures[`fps ${name}`] = Math.round((frames / seconds) * 10) / 10;
  figures[`ms of work a frame, ${name}`] = frames > 0 ? Math.round((work / frames) * 100) / 100 : null;
  return frames / seconds;
}

async function openPage(context, query = '') {
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  page.log = log;
  await page.goto(`${origin}/${query}`);
  await menuShown(page);
  return page;
}

async function menuShown(page) {
  await page.waitForFunction(() => window.starPuzzle && window.starPuzzle.frames() > 0 &&
                                   window.starPuzzle.node('btnClassic').found,
                             null, { timeout: 60000, polling: 'raf' });
  return page.evaluate(() => performance.now());
}

// Cell (column, row from the bottom) of a 10 x 10 board shown by `board`, in page pixels.
function cellOf(board, column, row) {
  const size = board.width / 10;
  return { x: board.x - board.width / 2 + (column + 0.5) * size,
           y: board.y + board.height / 2 - (row + 0.5) * size };
}

// --- the steps ---------------------------------------------------------------------------
async function classicMove(page, touch = false) {
  await tapNode(page, 'btnClassic', touch);
  const board = await shown(page, 'gameLayer');
  await page.waitForTimeout(1500);  // the stars fall into place
  const before = (await hook.node(page, 'lblScore')).text;
  // Taps along the bottom row until a group goes: a row of ten with no two alike side by side
  // and none above alike either is possible, so the second row follows.
  for (const row of [0, 1, 2]) {
    for (let column = 0; column < 10; column++) {
      const at = cellOf(board, column, row);
      await tapAt(page, at.x, at.y, touch);
      await page.waitForTimeout(150);
      const score = (await hook.node(page, 'lblScore')).text;
      if (score !== before) return { before, after: score };
    }
  }
  return { before, after: before };
}

async function pauseAndResume(page, name) {
  await tapNode(page, 'btnPause');
  const dialog = await shown(page, 'nodes');
  await page.waitForTimeout(600);  // the dialog's entrance
  await shot(page, `${name}-pause`);
  const resume = (await hook.children(page, 'nodes')).find((c) => c.tag === 0);
  check(resume, `${name}: the pause dialog has its resume button`);
  await tapAt(page, resume.x, resume.y);
  await until(async () => !(await hook.node(page, 'nodes')).found, 'the pause dialog to close');
  check(dialog.found, `${name}: the pause dialog opened and closed`);
}

async function backToMenu(page) {
  await tapNode(page, 'btnPause');
  await shown(page, 'nodes');
  await page.waitForTimeout(600);
  const menu = (await hook.children(page, 'nodes')).find((c) => c.tag === 5);
  await tapAt(page, menu.x, menu.y);
  // An advertisement stand-in may cover the screen first; the menu comes after it.
  await until(async () => (await hook.node(page, 'btnClassic')).found, 'the menu', 30);
  await page.waitForTimeout(2500);
}

async function linesMove(page) {
  await tapNode(page, 'btnLines');
  // A first game shows the help page, which comes in a moment after the board.
  const close = await until(async () => (await hook.node(page, 'btnClose')).found, 'help', 4)
                    .catch(() => false);
  if (close) {
    await page.waitForTimeout(500);
    await tapNode(page, 'btnClose');
    await until(async () => !(await hook.node(page, 'btnClose')).found, 'the help page to close');
  }
  const board = await shown(page, 'boardNode');
  await page.waitForTimeout(800);
  const before = await hook.stored(page, 'g5_board');
  // The balls are the board's children; one with an empty cell beside it walks there.
  const size = board.width / 10;
  const balls = (await hook.children(page, 'boardNode')).filter((b) => b.visible);
  const cellKey = (b) => `${Math.floor((b.x - (board.x - board.width / 2)) / size)},` +
                         `${Math.floor((board.y + board.height / 2 - b.y) / size)}`;
  const taken = new Set(balls.map(cellKey));
  for (const ball of balls) {
    const [c, r] = cellKey(ball).split(',').map(Number);
    for (const [dc, dr] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const nc = c + dc, nr = r + dr;
      if (nc < 0 || nc > 9 || nr < 0 || nr > 9 || taken.has(`${nc},${nr}`)) continue;
      await tapAt(page, ball.x, ball.y);
      await page.waitForTimeout(300);
      const to = cellOf(board, nc, nr);
      await tapAt(page, to.x, to.y);
      const after = await until(async () => {
        const now = await hook.stored(page, 'g5_board');
        return now !== before && now;
      }, 'the saved lines board to change', 5).catch(() => null);
      return { before, after, from: [c, r], to: [nc, nr] };
    }
  }
  return { before, after: null };
}

async function blockMove(page) {
  await tapNode(page, 'btnBlock');
  const grid = await shown(page, 'grid');
  await page.waitForTimeout(800);
  const before = (await hook.node(page, 'lbScore')).text;
  // A piece lifted from the tray is dropped low on the grid, where even the tallest fits.
  for (const piece of await hook.children(page, 'layerNext')) {
    await page.mouse.move(piece.x, piece.y);
    await page.mouse.down();
    const target = { x: grid.x, y: grid.y + grid.height * 0.3 };
    for (let i = 1; i <= 10; i++) {
      await page.mouse.move(piece.x + ((target.x - piece.x) * i) / 10,
                            piece.y + ((target.y - piece.y) * i) / 10);
      await page.waitForTimeout(30);
    }
    await page.mouse.up();
    await page.waitForTimeout(500);
    const after = (await hook.node(page, 'lbScore')).text;
    if (after !== before) return { before, after };
  }
  return { before, after: before };
}

const browser = await chromium.launch({
  executablePath: browserPath,
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
         '--use-angle=swiftshader'],
});
try {
  const desktop = await browser.newContext({ viewport: { width: 1000, height: 800 } });

  // The menu, and how long it took from the navigation.
  const page = await desktop.newPage();
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push(`page error: ${e.message}`));
  await page.goto(`${origin}/`);
  figures['navigation to first menu frame (ms)'] = Math.round(await menuShown(page));
  await page.waitForTimeout(1000);
  await shot(page, 'menu');
  const renderer = await page.evaluate(() => window.starPuzzle.page.webgl);
  figures['WebGL'] = renderer ? 'yes' : 'no (software)';
  check((await hook.node(page, 'btnLines')).found && (await hook.node(page, 'btnBlock')).found,
        'the menu shows the three mode buttons');
  await fps(page, 'menu');

  // A resized window keeps the phone screen, refitted: the button grows with the window and a
  // tap at its new place still lands (the classic move below is made at this size).
  const small = await hook.node(page, 'btnClassic');
  await page.setViewportSize({ width: 700, height: 1000 });
  const large = await until(async () => {
    const n = await hook.node(page, 'btnClassic');
    return n.height > small.height * 1.1 && n;
  }, 'the menu to follow the resized window', 5).catch(() => null);
  check(large && Math.abs(large.height / small.height - 1000 / 800) < 0.05,
        `resized window: the screen is refitted (button ${small.height.toFixed(1)} -> ` +
        `${large && large.height.toFixed(1)} px high)`);

  // Classic: a tapped group raises the score; the pause dialog saves, opens and closes.
  const classic = await classicMove(page);
  await shot(page, 'classic-move');
  check(Number(classic.after) > Number(classic.before),
        `classic: a tapped group raises the score (${classic.before} -> ${classic.after})`);
  await fps(page, 'classic');

  // The page hidden is the background: the classic run is saved, the frames stop, the audio
  // pauses; shown again, the game goes on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible',
                                                         configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenAt = await hook.frames(page);
  await page.waitForTimeout(500);
  const stillAt = await hook.frames(page);
  const audio = await page.evaluate(() => window.starPuzzle.page.audioPaused);
  check(stillAt === hiddenAt && audio && (await hook.stored(page, 'score')) === classic.after,
        `hidden: the run is saved (score ${await hook.stored(page, 'score')}), the frames stop ` +
        `(${hiddenAt} -> ${stillAt}) and the audio pauses`);
  await setHidden(false);
  await page.waitForTimeout(300);
  check((await hook.frames(page)) > stillAt, 'shown again: the frames go on');

  await pauseAndResume(page, 'classic');
  // The program looks for a changed store every ten frames; then no copy may be under way. A
  // pause that saved what the background had saved already changes nothing to copy.
  await page.waitForTimeout(500);
  const copied = await until(async () => {
    const storage = await hook.storage(page);
    return storage.syncs > 0 && !storage.syncing && storage;
  }, 'the save to reach storage');
  check(copied.syncs > 0, `the saved games reached IndexedDB (${copied.syncs} copies)`);
  const savedBoard = await hook.stored(page, 'board');
  const savedScore = (await hook.node(page, 'lblScore')).text;
  check(savedBoard.length > 0, 'classic: the pause dialog saved the board');

  // A reload resumes the classic game exactly: the same score, and the same board saved again.
  await page.reload();
  await menuShown(page);
  await tapNode(page, 'btnClassic');
  await shown(page, 'gameLayer');
  await page.waitForTimeout(1500);
  const resumedScore = (await hook.node(page, 'lblScore')).text;
  await shot(page, 'classic-after-reload');
  await tapNode(page, 'btnPause');
  await shown(page, 'nodes');
  await page.waitForTimeout(300);
  check(resumedScore === savedScore, `reload: the score is kept (${savedScore} -> ${resumedScore})`);
  check((await hook.stored(page, 'board')) === savedBoard, 'reload: the board is the one saved');
  const resume = (await hook.children(page, 'nodes')).find((c) => c.tag === 0);
  await tapAt(page, resume.x, resume.y);
  await until(async () => !(await hook.node(page, 'nodes')).found, 'the pause dialog to close');
  await backToMenu(page);

  // Lines: a ball walks to an empty cell beside it.
  const lines = await linesMove(page);
  await page.waitForTimeout(600);
  await shot(page, 'lines-move');
  check(lines.after && lines.after !== lines.before,
        `lines: a ball walks from ${lines.from} to ${lines.to}`);
  await fps(page, 'lines');
  await pauseAndResume(page, 'lines');
  await backToMenu(page);

  // Block: a piece dragged onto the grid is placed (placing scores its squares).
  const block = await blockMove(page);
  await shot(page, 'block-move');
  check(Number(block.after) > Number(block.before),
        `block: a dragged piece is placed (score ${block.before} -> ${block.after})`);
  await fps(page, 'block');
  await pauseAndResume(page, 'block');

  // Browser Back is the phone's back key: on the menu it opens the quit dialog.
  await backToMenu(page);
  await page.goBack();
  await page.waitForTimeout(800);
  await shot(page, 'back-quit-dialog');
  check((await hook.node(page, 'lbContent')).found, 'Back on the menu opens the quit dialog');
  // Yes ends the game: the page stops its frames and says so.
  await tapNode(page, 'btnConfirm');
  const farewell = await until(() => page.evaluate(() => {
    const box = document.getElementById('message');
    return !box.hidden && box.textContent;
  }), 'the page to say the game has ended');
  const endedAt = await hook.frames(page);
  await page.waitForTimeout(300);
  check(farewell.includes('ended') && (await hook.frames(page)) === endedAt,
        `quitting ends the frames and the page says so ("${farewell}")`);
  await shot(page, 'quit');
  check(page.log.some((l) => l.includes('page error')) === false, 'the page reported no error');
  await desktop.close();

  // A browser without WebAssembly: the page says so instead of loading the program.
  const noWasm = await browser.newContext();
  await noWasm.addInitScript(() => { delete window.WebAssembly; });
  const oldBrowser = await noWasm.newPage();
  await oldBrowser.goto(`${origin}/`);
  const refusal = await oldBrowser.evaluate(() => document.getElementById('message').textContent);
  const loaded = await oldBrowser.evaluate(() => typeof window.starPuzzle !== 'undefined');
  check(refusal.includes('WebAssembly') && !loaded,
        `no WebAssembly: the page says so and loads nothing ("${refusal}")`);
  await noWasm.close();

  // Arabic, from the address.
  const arabicContext = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  const arabic = await openPage(arabicContext, '?lang=ar');
  await arabic.waitForTimeout(1000);
  await shot(arabic, 'menu-arabic');
  const titles = await hook.children(arabic, 'btnClassic');
  const title = titles.find((c) => c.text !== undefined && c.text !== '');
  check(title && /[\u0600-\u06ff]/.test(title.text),
        `?lang=ar: the classic button reads Arabic (${title && title.text})`);
  await arabicContext.close();

  // A browser that refuses storage: the game plays with a store in memory and says so once.
  const noStorage = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  await noStorage.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  });
  const forgetful = await openPage(noStorage);
  const inMemory = await classicMove(forgetful);
  const said = forgetful.log.filter((l) => l.includes('store in memory')).length;
  check(said === 1 && Number(inMemory.after) > Number(inMemory.before),
        `no storage: the game plays in memory and says so once (said ${said} times, ` +
        `score ${inMemory.before} -> ${inMemory.after})`);
  await noStorage.close();

  // A browser without WebGL: the page says so and SDL draws in software on a 2D canvas.
  const noWebgl = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  await noWebgl.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
    };
  });
  const software = await openPage(noWebgl);
  await software.waitForTimeout(1000);
  await shot(software, 'menu-without-webgl');
  const notice = await software.evaluate(() => {
    const box = document.getElementById('message');
    return box.hidden ? '' : box.textContent;
  });
  const rendererLine = software.log.find((l) => l.includes('renderer:')) || '';
  check(notice.includes('WebGL') && rendererLine.includes('software'),
        `no WebGL: the page says so and the game draws in software (${rendererLine})`);
  const softwareMove = await classicMove(software);
  check(Number(softwareMove.after) > Number(softwareMove.before),
        'no WebGL: the classic mode still plays');
  await fps(software, 'classic, software renderer');
  await noWebgl.close();

  // A phone: a portrait screen of its own, touch events, one touch per tap.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 },
                                           deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const mobile = await openPage(phone, '?log-input');
  const screenLine = mobile.log.find((l) => l.includes('phone screen:'));
  check(screenLine && screenLine.includes('780x1688'),
        `phone: the game sees the whole screen (${screenLine})`);
  const began = () => mobile.log.filter((l) => /input: touch \d+ began/.test(l)).length;
  const beganBefore = began();
  const phoneClassic = await classicMove(mobile, true);
  await shot(mobile, 'phone-classic-tap');
  check(Number(phoneClassic.after) > Number(phoneClassic.before),
        `phone: a touched group raises the score (${phoneClassic.before} -> ${phoneClassic.after})`);
  const ended = mobile.log.filter((l) => /input: touch \d+ ended/.test(l)).length;
  check(began() - beganBefore === ended && ended > 0,
        `phone: each touch is one touch (${began() - beganBefore} began, ${ended} ended)`);
  const doubled = mobile.log.some((l) => /input: touch 0 /.test(l));
  check(!doubled, 'phone: no touch came twice, as a finger and as a mouse');
  await phone.close();
} catch (error) {
  console.log(`FAILED: ${error.stack || error}`);
  failures++;
} finally {
  await browser.close();
  server.close();
}

writeFileSync(join(output, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
for (const [name, value] of Object.entries(figures)) console.log(`figure: ${name}: ${value}`);
console.log(failures ? `web_test: ${failures} failed` : 'web_test: ok');
process.exit(failures ? 1 : 0);
