'use strict';
// The browser's side of second_screen.sh, against the running program: the token is required,
// the page shows what the window shows and follows it, a killed program is told and one started
// again is picked up by the page by itself.
//   usage: node second_screen_check.js BASE_URL TOKEN FOLDER
// The script and this check take turns through files in FOLDER: the script writes strip-window
// (the X id of the strip's window) before each turn of the check, the check writes a step's name
// when it has done it, the script ends or starts the programs and writes its own step names:
//   compared     the page shows the window's held moment     -> the script ends the stand-in
//   standin-ended                                             <- the script
//   followed     the page followed the window's change at once -> the script kills the program
//   killed                                                    <- the script
//   lost         the page says the connection is lost        -> the script starts both again
//   started                                                   <- the script, connection opened
// then the page is back and its values move. With E2E_SCREENSHOTS=FOLDER the page is saved
// there at the held moment, as wide as the strip, and on a computer's, a tablet's and a phone's
// screen.
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { openBrowser, waitFor, framesDrawn } = require('./browser');
const { differences } = require('./strip_compare');

const [base, token, folder] = process.argv.slice(2);
const pageUrl = `${base}/?token=${token}`;
const file = (name) => path.join(folder, name);

function fail(message) {
  throw new Error(message);
}

const done = (step) => fs.writeFileSync(file(step), '');
const awaitStep = (step, timeoutMs) => waitFor(`the script's step "${step}"`, async () => fs.existsSync(file(step)), timeoutMs);

function captureWindow(name) {
  const strip = fs.readFileSync(file('strip-window'), 'utf8').trim();
  execFileSync('import', ['-window', strip, file(name)]);
  return file(name);
}

function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (response) => {
      response.resume();
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers }));
    }).on('error', reject);
  });
}

// Every request without the right token is refused, whatever its path.
async function checkToken() {
  const cases = [
    [`${base}/`, 403], [`${base}/?token=`, 403], [`${base}/?token=${'0'.repeat(32)}`, 403],
    [`${base}/events`, 403], [`${base}/events?token=${token.toUpperCase()}`, 403],
    [`${base}/${token}`, 403], [`${base}/?token=${token}x`, 403], [pageUrl, 200],
  ];
  for (const [url, status] of cases) {
    const answer = await get(url);
    if (answer.status !== status) fail(`${url} answered ${answer.status}, expected ${status}`);
  }
  const page = await get(pageUrl);
  if (page.headers['content-type'] !== 'text/html; charset=utf-8') fail(`the page is ${page.headers['content-type']}`);
}

// Polls until the page shows what the window shows; fails with the last differences.
async function expectSameFace(tab, what, timeoutMs) {
  let found = [];
  const deadline = Date.now() + timeoutMs;
  do {
    captureWindow('window.png');
    await tab.screenshot({ path: file('page.png') });
    found = differences(file('window.png'), file('page.png'));
    if (found.length === 0) return;
  } while (Date.now() < deadline);
  fail(`${what}: the page differs from the window in ${JSON.stringify(found)}`);
}

// The page as wide as the strip, then on a computer, a tablet and a phone held either way.
const SCREENSHOTS = [
  ['second-screen-computer.png', 1920, 1080], ['second-screen-tablet.png', 1024, 768],
  ['second-screen-phone-sideways.png', 844, 390], ['second-screen-phone.png', 390, 844],
];
async function saveScreenshots(tab, into) {
  await tab.screenshot({ path: path.join(into, 'second-screen.png') });
  for (const [name, width, height] of SCREENSHOTS) {
    await tab.setViewportSize({ width, height });
    await framesDrawn(tab);
    await tab.screenshot({ path: path.join(into, name) });
  }
  await tab.setViewportSize({ width: 1280, height: 105 });
}

const speedText = (tab) => tab.evaluate(() => document.querySelector('[data-name="lblSpeedFG"]').textContent);
const lostShown = (tab) => tab.evaluate(() => !document.getElementById('lost').hidden);

// The browser's own reports of the connections cut and refused while the program was gone.
const CONNECTION_LOST = /ERR_CONNECTION_REFUSED|ERR_INCOMPLETE_CHUNKED_ENCODING|ERR_EMPTY_RESPONSE|ERR_CONNECTION_RESET/;

(async () => {
  await checkToken();
  const browser = await openBrowser();
  try {
    const tab = await browser.open({ viewport: { width: 1280, height: 105 } });
    await tab.goto(pageUrl);
    await expectSameFace(tab, 'the held moment', 10000);
    if (process.env.E2E_SCREENSHOTS) await saveScreenshots(tab, process.env.E2E_SCREENSHOTS);
    fs.copyFileSync(file('window.png'), file('held.png'));
    done('compared');

    // The simulator ends: the window's readouts dim once no record comes. The page is taken
    // right after each picture of the window: the first that shows the change must match it.
    // (The lamps are left out here: an indicator blinks on its own.)
    await awaitStep('standin-ended', 30000);
    const steady = /^lbl|^StringGrid1/;
    await waitFor('the window to change', async () => {
      captureWindow('window.png');
      await tab.screenshot({ path: file('page.png') });
      return differences(file('held.png'), file('window.png'), steady).length > 0;
    }, 15000);
    const late = differences(file('window.png'), file('page.png'), steady);
    if (late.length > 0) fail(`the page did not follow the window at once: ${JSON.stringify(late)}`);
    done('followed');

    // The program killed: the page says so; started again with a live simulator, the page
    // shows its values moving without being touched.
    await awaitStep('killed', 30000);
    await waitFor('the lost banner', () => lostShown(tab), 5000);
    done('lost');
    await awaitStep('started', 60000);
    await waitFor('the page connected again', async () => !(await lostShown(tab)), 15000);
    const speeds = new Set();
    await waitFor('moving values on the page', async () => {
      speeds.add(await speedText(tab));
      return speeds.size >= 3;
    }, 15000);

    const problems = browser.problems.filter((problem) => !CONNECTION_LOST.test(problem));
    if (problems.length > 0) fail(`the page reported: ${problems.join('; ')}`);
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
