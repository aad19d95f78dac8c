'use strict';
// The checks of second_screen.sh against the running program: the token is required, the page
// shows what the window shows and follows it, and a killed and restarted program is picked up.
//   usage: node second_screen_check.js BASE_URL TOKEN   (environment from second_screen.sh)
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { openBrowser, waitFor } = require('./browser');
const { differences } = require('./strip_compare');

const [base, token] = process.argv.slice(2);
const work = process.env.E2E_WORK;
const log = process.env.E2E_LOG;
const pageUrl = `${base}/?token=${token}`;

function fail(message) {
  throw new Error(message);
}

// --- the program and the stand-in --------------------------------------------------------------

const dashboardPid = () => Number(fs.readFileSync(process.env.E2E_PID_FILE, 'utf8'));
const standinPid = () => Number(Array.from(fs.readFileSync(log, 'utf8').matchAll(/^started pid (\d+)$/gm)).pop()[1]);

function running(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

function startInBackground(program, args, cwd) {
  const output = fs.openSync(log, 'a');
  const child = spawn(program, args, { cwd, stdio: ['ignore', output, output], detached: true });
  child.unref();
  return child.pid;
}

// The strip: the visible window of the dashboard's process 105 pixels high.
function stripWindow() {
  let ids = [];
  try {
    ids = execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(dashboardPid())])
      .toString().split('\n').filter(Boolean);
  } catch {
    return null;
  }
  return ids.find((id) => /Height: +105$/m.test(execFileSync('xwininfo', ['-id', id]).toString())) || null;
}

function captureWindow(file) {
  execFileSync('import', ['-window', stripWindow(), file]);
  return file;
}

// The popup menu's first entry, "Start connection to LFS", as a user chooses it.
async function openConnection() {
  const strip = await waitFor('the strip of the dashboard started again', async () => stripWindow(), 30000);
  execFileSync('xdotool', ['mousemove', '--sync', '--window', strip, '640', '60', 'click', '3']);
  await new Promise((resolve) => setTimeout(resolve, 500));
  execFileSync('xdotool', ['key', 'Down', 'Return']);
}

// --- HTTP ---------------------------------------------------------------------------------------

function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    }).on('error', reject);
  });
}

async function checkToken() {
  const cases = [
    [`${base}/`, 403], [`${base}/?token=`, 403], [`${base}/?token=${'0'.repeat(32)}`, 403],
    [`${base}/events`, 403], [`${base}/events?token=${token.toUpperCase()}`, 403],
    [`${base}/${token}`, 403], [pageUrl, 200],
  ];
  for (const [url, status] of cases) {
    const answer = await get(url);
    if (answer.status !== status) fail(`${url} answered ${answer.status}, expected ${status}`);
  }
  const page = await get(pageUrl);
  if (!/^text\/html; charset=utf-8$/i.test(page.headers['content-type'])) fail(`page type ${page.headers['content-type']}`);
  if (!/default-src 'none'/.test(page.headers['content-security-policy'] || '')) fail('the page has no security policy');
}

// --- the page against the window ---------------------------------------------------------------

const shot = (name) => path.join(work, name);

// Polls until the page shows what the window shows; fails with the last differences.
async function expectSameFace(tab, what, timeoutMs) {
  let found = [];
  const deadline = Date.now() + timeoutMs;
  do {
    captureWindow(shot('window.png'));
    await tab.screenshot({ path: shot('page.png') });
    found = differences(shot('window.png'), shot('page.png'));
    if (found.length === 0) return;
  } while (Date.now() < deadline);
  fail(`${what}: the page differs from the window in ${JSON.stringify(found)}`);
}

const speedText = (tab) => tab.evaluate(() => document.querySelector('[data-name="lblSpeedFG"]').textContent);
const lostShown = (tab) => tab.evaluate(() => !document.getElementById('lost').hidden);

async function saveScreenshots(tab, folder) {
  await tab.screenshot({ path: path.join(folder, 'second-screen.png') });
  await tab.setViewportSize({ width: 390, height: 844 });
  await tab.screenshot({ path: path.join(folder, 'second-screen-phone.png') });
  await tab.setViewportSize({ width: 1280, height: 105 });
}

// The browser's own reports of the connections cut and refused while the program was gone.
const CONNECTION_LOST = /ERR_CONNECTION_REFUSED|ERR_INCOMPLETE_CHUNKED_ENCODING|ERR_EMPTY_RESPONSE|ERR_CONNECTION_RESET/;

(async () => {
  await checkToken();
  const browser = await openBrowser();
  try {
    const tab = await browser.open({ viewport: { width: 1280, height: 105 } });
    await tab.goto(pageUrl);
    await expectSameFace(tab, 'the held moment', 5000);
    if (process.env.E2E_SCREENSHOTS) await saveScreenshots(tab, process.env.E2E_SCREENSHOTS);

    // The simulator ends: the window's readouts dim once no record comes. The page is taken
    // right after each picture of the window: the first that shows the change must be matched.
    fs.copyFileSync(shot('window.png'), shot('held.png'));
    process.kill(standinPid(), 'SIGTERM');
    await waitFor('the window to change', async () => {
      captureWindow(shot('window.png'));
      await tab.screenshot({ path: shot('page.png') });
      return differences(shot('held.png'), shot('window.png')).length > 0;
    }, 10000);
    const late = differences(shot('window.png'), shot('page.png'));
    if (late.length > 0) fail(`the page did not follow the window at once: ${JSON.stringify(late)}`);

    // The program killed: the page says so; started again with a live simulator, the page
    // shows its values moving without being touched.
    process.kill(dashboardPid(), 'SIGKILL');
    await waitFor('the lost banner', () => lostShown(tab), 3000);
    startInBackground(process.env.E2E_STANDIN, ['/Insim=61000', '--scenario', 'race'], process.env.E2E_LFS_DIR);
    fs.writeFileSync(process.env.E2E_PID_FILE, String(startInBackground(process.env.E2E_PROGRAM, [], work)));
    await openConnection();
    await waitFor('the page connected again', async () => !(await lostShown(tab)), 15000);
    const speeds = new Set();
    await waitFor('moving values on the page', async () => {
      speeds.add(await speedText(tab));
      return speeds.size >= 3;
    }, 10000);

    const problems = browser.problems.filter((problem) => !CONNECTION_LOST.test(problem));
    if (problems.length > 0) fail(`the page reported: ${problems.join('; ')}`);
    console.log('second screen checks passed');
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
