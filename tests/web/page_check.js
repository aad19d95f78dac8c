'use strict';
// The second screen's page in headless Chromium against a feed of its own (feed.js): the state
// and changes drawn as the window draws them, at most once per frame; a lost connection shown in
// the browser's language and picked up again by itself; the arrangement for each screen; the
// screen kept on; the server's goodbye and refused streams told at once.
//   usage: node page_check.js PRINT_STRIP_PAGE  (a program printing the page the program serves)
const { execFileSync } = require('child_process');
const { openBrowser, waitFor, framesDrawn } = require('./browser');
const { startFeed } = require('./feed');

const page = execFileSync(process.argv[2], { maxBuffer: 16 << 20 }).toString('utf8');
const TOKEN = '0123456789abcdef0123456789abcdef';
// A name of the network, not of this machine, for a page without a secure context: the browser
// is told it is this machine's loopback address.
const NETWORK_NAME = 'second-screen.test';

function assert(condition, message) {
  if (!condition) throw new Error(message);
}
function assertEqual(actual, expected, what) {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  assert(a === e, `${what}: ${a}, expected ${e}`);
}

const FIRST_STATE = {
  labels: {
    lblSpeedFG: { text: '187', colour: '#ff0000', visible: true },
    lblDrehZahlFG: { text: ' 7.2', colour: '#000080', visible: true },
    lblGear: { text: '4', colour: '#000080', visible: true },
    lblFuelWarning1: { text: ' Fuel ', colour: '#ffff00', visible: true },
    lblStrecke: { text: 'XRT on Blackwood GP', colour: '#000080', visible: true },
  },
  pictures: {
    imgTC: { visible: true },
    imgLimiter: { visible: false },
    imgFuel: { visible: true, list: 'ImageList1', index: 0 },
    imgDS: { visible: true, list: 'ImageList2', index: 1 },
  },
  gauges: { gGas: { progress: 50, colour: '#8ab9ec', visible: true } },
  grid: {
    // A driver's name is the simulator's text, markup or not.
    cells: [[1, 0, 'Name'], [1, 1, 'Anna Berg'], [1, 2, 'Carl Dorn'], [3, 2, '1:32.98'],
            [1, 3, '<img src=x onerror="document.title=1">Eve']],
    widths: [16, 80, 20, 60, 50, 39],
    selected: 2,
  },
};

// What the page shows of the components the checks look at.
function shown(browserPage) {
  return browserPage.evaluate(() => {
    const one = (name) => document.querySelector(`[data-name="${name}"]`);
    const label = (name) => ({ text: one(name).textContent, colour: getComputedStyle(one(name)).color,
                               hidden: one(name).hidden });
    const rows = Array.from(one('StringGrid1').children);
    return {
      lblSpeedFG: label('lblSpeedFG'),
      lblDrehZahlFG: label('lblDrehZahlFG'),
      lblGear: label('lblGear'),
      lblFuelWarning1: label('lblFuelWarning1'),
      imgTC: { hidden: one('imgTC').hidden, art: one('imgTC').className },
      imgLimiter: { hidden: one('imgLimiter').hidden },
      imgFuel: { hidden: one('imgFuel').hidden, art: one('imgFuel').className },
      imgDS: { art: one('imgDS').className },
      gGas: { fill: one('gGas').firstElementChild.style.width,
              colour: getComputedStyle(one('gGas')).backgroundColor },
      cells: rows.slice(0, 4).map((row) => Array.from(row.children).map((cell) => cell.textContent)),
      markup: one('StringGrid1').querySelectorAll('img').length,
      lefts: Array.from(rows[1].children).map((cell) => cell.style.left),
      selected: rows.map((row) => row.classList.contains('selected')),
      lost: !document.getElementById('lost').hidden,
      lostText: document.getElementById('lost').textContent,
    };
  });
}

async function checkStateAndChanges(browser, feed) {
  const tab = await browser.open();
  await tab.goto(feed.url);
  await waitFor('the first state on the page', async () => (await shown(tab)).lblSpeedFG.text === '187');
  let now = await shown(tab);
  assertEqual(now.lblSpeedFG, { text: '187', colour: 'rgb(255, 0, 0)', hidden: false }, 'speed');
  // A blank of the seven-segment face is drawn as an unlit digit, as in the window.
  assertEqual(now.lblDrehZahlFG.text, '!7.2', 'engine speed');
  assertEqual(now.lblGear.text, '4', 'gear');
  assertEqual(now.lblFuelWarning1.hidden, false, 'fuel warning shown');
  assertEqual(now.imgTC, { hidden: false, art: 'picture art-lamp-tc' }, 'lamp TC (its design picture)');
  assertEqual(now.imgLimiter.hidden, true, 'limiter lamp hidden');
  // A see-through picture gets the keyed variant of its image list's artwork.
  assertEqual(now.imgFuel, { hidden: false, art: 'picture art-fuel-pump-keyed' }, 'fuel picture');
  assertEqual(now.imgDS.art, 'picture art-light-switch-off', 'light switch');
  // 50 % of the inside of a gauge 50 pixels wide with a border of one pixel.
  assertEqual(now.gGas, { fill: '24px', colour: 'rgb(138, 185, 236)' }, 'throttle gauge');
  assertEqual(now.cells, [['', 'Name', '', '', '', ''], ['', 'Anna Berg', '', '', '', ''],
                          ['', 'Carl Dorn', '', '1:32.98', '', ''],
                          ['', '<img src=x onerror="document.title=1">Eve', '', '', '', '']], 'standings');
  assertEqual(now.markup, 0, 'elements made from a name');
  assertEqual(now.lefts, ['0px', '16px', '96px', '116px', '176px', '226px'], 'column places');
  assertEqual(now.selected, [false, false, true, false, false, false], 'selected row');
  assertEqual(now.lost, false, 'lost shown with a live stream');

  // Partial changes touch only what they name; a picture keeps its image list's picture.
  feed.send('change', { labels: { lblSpeedFG: { colour: '#000080' }, lblGear: { text: 'N' } },
                        pictures: { imgFuel: { visible: false }, imgLimiter: { visible: true },
                                    imgDS: { index: 0 } },
                        gauges: { gGas: { progress: 100 } },
                        grid: { cells: [[3, 2, '1:31.00']], selected: 1 } });
  await waitFor('the change on the page', async () => (await shown(tab)).lblGear.text === 'N');
  now = await shown(tab);
  assertEqual(now.lblSpeedFG, { text: '187', colour: 'rgb(0, 0, 128)', hidden: false }, 'speed after a colour change');
  assertEqual([now.imgFuel, now.imgLimiter.hidden], [{ hidden: true, art: 'picture art-fuel-pump-keyed' }, false], 'pictures after a change');
  // Only the index changed: the list is the one received before.
  assertEqual(now.imgDS.art, 'picture art-light-switch-on', 'light switch after a change of index');
  assertEqual(now.gGas.fill, '48px', 'full throttle');
  assertEqual(now.cells[2][3], '1:31.00', 'changed cell');
  assertEqual(now.cells[1][1], 'Anna Berg', 'unchanged cell');
  assertEqual(now.selected, [false, true, false, false, false, false], 'selected row after a change');

  // A burst of changes in one read: each element is written at most once per frame, and the
  // last value wins.
  await tab.evaluate(() => {
    window.writes = [];
    let frame = 0;
    const count = () => { frame += 1; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    const observer = new MutationObserver((records) => {
      for (const record of records) {
        const element = record.target.nodeType === 1 ? record.target : record.target.parentElement;
        window.writes.push([element.dataset.name, frame]);
      }
    });
    for (const name of ['lblSpeedFG', 'lblDrehZahlFG']) {
      observer.observe(document.querySelector(`[data-name="${name}"]`), { childList: true, characterData: true, subtree: true });
    }
  });
  let burst = '';
  for (let speed = 100; speed < 160; speed += 1) {
    burst += `event: change\ndata: ${JSON.stringify({ labels: { lblSpeedFG: { text: String(speed) }, lblDrehZahlFG: { text: ` ${speed % 10}.0` } } })}\n\n`;
  }
  feed.sendRaw(burst);
  await waitFor('the last change of the burst', async () => (await shown(tab)).lblSpeedFG.text === '159');
  const writes = await tab.evaluate(() => window.writes);
  const perFrame = new Map();
  for (const [name, frame] of writes) perFrame.set(`${name} ${frame}`, (perFrame.get(`${name} ${frame}`) || 0) + 1);
  assert(writes.length >= 2, `no write observed: ${JSON.stringify(writes)}`);
  assert(Array.from(perFrame.values()).every((count) => count === 1),
         `an element written more than once in a frame: ${JSON.stringify(writes)}`);
  assert(writes.length < 60, `every change of the burst drawn: ${writes.length} writes`);
  assertEqual((await shown(tab)).lblDrehZahlFG.text, '!9.0', 'engine speed after the burst');
  await tab.close();
}

// A stream that falls silent is taken as lost after 5 s and opened again; a fresh state follows.
async function checkSilence(browser, feed) {
  const tab = await browser.open();
  // The banner shows only until the new stream's state arrives: when the first state was drawn
  // and when the banner showed are recorded by the page.
  await tab.addInitScript(() => {
    window.seen = {};
    addEventListener('DOMContentLoaded', () => {
      const banner = document.getElementById('lost');
      new MutationObserver(() => {
        if (!banner.hidden && !window.seen.lost) window.seen.lost = performance.now();
      }).observe(banner, { attributes: true });
      new MutationObserver(() => {
        if (!window.seen.state) window.seen.state = performance.now();
      }).observe(document.querySelector('[data-name="lblGear"]'), { childList: true });
    });
  });
  const opened = feed.opened();
  await tab.goto(feed.url);
  await waitFor('a new stream', () => feed.opened() > opened + 1, 8000);
  await waitFor('the banner gone with the fresh state', async () => !(await shown(tab)).lost);
  const seen = await tab.evaluate(() => window.seen);
  // The watchdog starts as the state arrives, a little before it is drawn.
  assert(seen.lost - seen.state >= 4800, `lost shown ${seen.lost - seen.state} ms after the state`);
  assertEqual((await shown(tab)).lostText, 'Connection to Tachlyn lost: reconnecting \u2026', 'English text');
  await tab.close();
}

// The program killed and started again on the same port: the page tells it at once (in the
// browser's language) and comes back to life by itself.
async function checkRestart(browser, feed, restart) {
  const tab = await browser.open({ locale: 'de-DE' });
  await tab.goto(feed.url);
  await waitFor('the first state', async () => (await shown(tab)).lblGear.text === '4');
  await feed.close();
  await waitFor('the lost banner after the end', async () => (await shown(tab)).lost, 3000);
  assertEqual((await shown(tab)).lostText, 'Verbindung zu Tachlyn verloren: verbinde neu \u2026', 'German text');
  await restart({ labels: { lblGear: { text: '2' } } });
  await waitFor('the state of the program started again', async () => {
    const now = await shown(tab);
    return now.lblGear.text === '2' && !now.lost;
  }, 10000);
  await tab.close();
}

// The boxes of the shown groups and panels, rounded, as [left, top, width, height].
function boxes(tab) {
  return tab.evaluate(() => Object.fromEntries(
    Array.from(document.querySelectorAll('.group, .panel'))
      .filter((element) => element.getClientRects().length > 0)
      .map((element) => {
        const box = element.getBoundingClientRect();
        return [element.id, [box.left, box.top, box.width, box.height].map(Math.round)];
      })));
}

// The height in pixels of the lit segments (pure red) of the gear in a picture of the page.
async function gearDigitHeight(tab) {
  const box = await tab.evaluate(() => {
    const shown = Array.from(document.querySelectorAll('[data-name="lblGear"]'))
      .filter((element) => element.getClientRects().length > 0)
      .map((element) => element.getBoundingClientRect())
      .sort((a, b) => b.height - a.height)[0];
    return { x: shown.left, y: shown.top, width: shown.width, height: shown.height };
  });
  const picture = await tab.screenshot({ clip: box });
  const bounds = execFileSync('convert', ['png:-', '-fuzz', '20%', '-fill', 'black', '+opaque',
                                          '#ff0000', '-trim', '-format', '%h', 'info:'],
                              { input: picture }).toString();
  return Number(bounds);
}

// Each screen's arrangement: a screen as wide as the strip shows it alone; a computer's or a
// tablet's the strip as wide as the screen and the standings below, larger; a phone held
// sideways the driving view with a gear at least 200 pixels high; held upright the parts of the
// strip stacked from top to bottom. Every shown part lies on the screen.
async function checkArrangement(browser, feed) {
  const tab = await browser.open();
  await tab.goto(feed.url);
  await waitFor('the first state', async () => (await shown(tab)).lblGear.text === '4');
  feed.send('change', { labels: { lblGear: { text: '8', colour: '#ff0000' } } });
  await waitFor('the gear changed', async () => (await shown(tab)).lblGear.text === '8');
  const STRIP = { standings: [0, 0, 530, 158], drive: [530, 0, 888, 158], fuel: [1418, 0, 503, 158] };
  const cases = [
    // [width, height, arrangement, boxes that must be as given]
    [1280, 105, 'strip', { standings: [0, 0, 353, 105], drive: [353, 0, 592, 105] }],
    [1920, 600, 'wide', STRIP],
    [1920, 1080, 'wide', STRIP],
    [1024, 768, 'wide', { drive: [282, 0, 474, 84] }],
    [844, 390, 'cockpit', {}],
    [390, 844, 'stacked', {}],
  ];
  for (const [width, height, arrangement, expected] of cases) {
    const size = `${width}x${height}`;
    await tab.setViewportSize({ width, height });
    await framesDrawn(tab);
    assert(await tab.evaluate((name) => document.body.classList.contains(name), arrangement),
           `not arranged as ${arrangement} at ${size}`);
    const now = await boxes(tab);
    for (const [id, box] of Object.entries(expected)) assertEqual(now[id], box, `${id} at ${size}`);
    for (const [id, [left, top, boxWidth, boxHeight]] of Object.entries(now)) {
      assert(left >= 0 && top >= 0 && left + boxWidth <= width + 1 && top + boxHeight <= height + 1,
             `${id} off the screen at ${size}: ${[left, top, boxWidth, boxHeight]}`);
    }
    if (arrangement === 'strip') {
      assert(!Object.keys(now).some((id) => id.endsWith('panel')), `a panel shown at ${size}`);
    }
    if (arrangement === 'wide') {
      // Below the strip, as wide as the screen or as high as the rest of it.
      const [, top, boxWidth, boxHeight] = now['standings-panel'];
      const stripHeight = now.drive[3];
      assert(top >= stripHeight && (boxWidth >= width - 1 || boxHeight >= height - stripHeight - 1),
             `the standings at ${size}: ${now['standings-panel']}`);
    }
    if (arrangement === 'cockpit') {
      const gear = await gearDigitHeight(tab);
      assert(gear >= 200, `the gear's digit ${gear} pixels high at ${size}`);
      for (const id of ['shift-panel', 'gear-panel', 'rpm-panel', 'speed-panel', 'fuel-panel', 'lamps-panel']) {
        assert(now[id], `${id} not shown at ${size}`);
      }
    }
    if (arrangement === 'stacked') {
      // Top to bottom, each as wide as the screen or with a neighbour, filling the height.
      const order = ['shift-panel', 'rpm-panel', 'centre-panel', 'speed-panel', 'fuel-group-panel', 'standings-panel'];
      const tops = order.map((id) => now[id][1]);
      assertEqual([...tops].sort((a, b) => a - b), tops, `the order top to bottom at ${size}`);
      const last = now['standings-panel'];
      assert(last[1] + last[3] > height * 0.9, `the stack ends at ${last[1] + last[3]} of ${height}`);
    }
  }
  await tab.close();
}

// What keeps the screen on, observed: the wake lock's requests and releases (the browser's own
// request replaced by one that grants a lock at once) and the videos played.
function observeAwake(tab) {
  return tab.addInitScript(() => {
    window.awake = { requests: [], releases: 0, plays: [], video: null };
    if (navigator.wakeLock) {
      navigator.wakeLock.request = (type) => {
        window.awake.requests.push(type);
        const lock = new EventTarget();
        window.awake.lock = lock;
        lock.release = () => {
          window.awake.releases += 1;
          lock.dispatchEvent(new Event('release'));
          return Promise.resolve();
        };
        return Promise.resolve(lock);
      };
    }
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function observedPlay() {
      window.awake.plays.push(this.title);
      window.awake.video = this;
      return play.call(this);
    };
  });
}
const awakeNow = (tab) => tab.evaluate(() => ({
  ...window.awake, video: undefined, lock: undefined, playing: Boolean(window.awake.video && !window.awake.video.paused),
  secure: window.isSecureContext, fullScreen: document.fullscreenElement !== null,
}));

// The page told it is hidden or visible, as when the phone's screen turns off or on.
const showPage = (tab, state) => tab.evaluate((visibility) => {
  Object.defineProperty(document, 'visibilityState', { value: visibility, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, state);

// On this machine's own name the wake lock is asked for while the strip is live and let go of at
// the server's goodbye, which shows the banner at once; on a name of the network (no secure
// context, no wake lock) NoSleep's video plays instead, started by a tap that also goes full
// screen, and stops at the goodbye.
async function checkAwake(browser, feed) {
  const cases = [
    // [address, secure, what keeps the screen on]
    [`http://localhost:${feed.port}`, true, 'wake lock'],
    [`http://${NETWORK_NAME}:${feed.port}`, false, 'video'],
  ];
  for (const [address, secure, keeper] of cases) {
    const tab = await browser.open();
    await observeAwake(tab);
    const opened = feed.opened();
    await tab.goto(`${address}/?token=${TOKEN}`);
    await waitFor(`the first state at ${address}`, async () => (await shown(tab)).lblGear.text === '4');
    assertEqual((await awakeNow(tab)).secure, secure, `a secure context at ${address}`);
    if (keeper === 'wake lock') {
      await waitFor('the wake lock asked for', async () => (await awakeNow(tab)).requests.length === 1);
      assertEqual((await awakeNow(tab)).plays, [], 'videos played beside the wake lock');
      // The browser lets go of the lock while the page is hidden; it is asked for again when
      // the page shows.
      await showPage(tab, 'hidden');
      await tab.evaluate(() => window.awake.lock.dispatchEvent(new Event('release')));
      await showPage(tab, 'visible');
      // (At once: the stream falls silent in 5 s, and a new one would ask again too.)
      await waitFor('the wake lock asked for when shown', async () => (await awakeNow(tab)).requests.length === 2, 1000);
    } else {
      await tab.mouse.click(200, 50);
      await waitFor('the video playing after a tap', async () => (await awakeNow(tab)).playing);
      const now = await awakeNow(tab);
      assert(now.plays.every((title) => title === 'No Sleep'), `videos played: ${now.plays}`);
      assertEqual(now.fullScreen, true, 'full screen after a tap');
      // Stopped while the page is hidden, played again when it shows.
      await showPage(tab, 'hidden');
      await waitFor('the video stopped while hidden', async () => !(await awakeNow(tab)).playing, 1000);
      await showPage(tab, 'visible');
      await waitFor('the video again when shown', async () => (await awakeNow(tab)).playing, 1000);
    }
    const said = Date.now();
    feed.goodbye();
    await waitFor('the lost banner at the goodbye', async () => (await shown(tab)).lost, 1000);
    assert(Date.now() - said < 1000, `the banner ${Date.now() - said} ms after the goodbye`);
    const after = await awakeNow(tab);
    assertEqual([after.releases, after.playing], [keeper === 'wake lock' ? 1 : 0, false],
                `${keeper} let go of at the goodbye`);
    // Opened again by itself, and kept on again.
    await waitFor('a new stream', () => feed.opened() > opened + 1, 5000);
    await waitFor('the banner gone', async () => !(await shown(tab)).lost);
    if (keeper === 'wake lock') {
      await waitFor('the wake lock asked for again', async () => (await awakeNow(tab)).requests.length === 3);
    }
    await tab.close();
  }
}

// A refused stream says why, in the browser's language; once streams are served again the page
// goes on by itself.
async function checkRefusals(browser, feed) {
  const cases = [
    [503, 'en-US', 'Too many screens are connected'],
    [503, 'de-DE', 'Zu viele Bildschirme sind verbunden'],
    [403, 'en-US', 'This address lacks the token Tachlyn shows: open the link Tachlyn shows again.'],
  ];
  for (const [status, locale, text] of cases) {
    const tab = await browser.open({ locale });
    await tab.goto(feed.url);
    await waitFor('the first state', async () => (await shown(tab)).lblGear.text === '4');
    feed.refuse(status);
    feed.goodbye();
    await waitFor(`the text for ${status}`, async () => (await shown(tab)).lostText === text, 6000);
    feed.refuse(0);
    await waitFor('the page live again', async () => !(await shown(tab)).lost, 6000);
    await tab.close();
  }
}

(async () => {
  const first = () => FIRST_STATE;
  let feed = await startFeed({ page, token: TOKEN, firstState: first });
  const browser = await openBrowser({ args: [`--host-resolver-rules=MAP ${NETWORK_NAME} 127.0.0.1`] });
  try {
    await checkStateAndChanges(browser, feed);
    await checkAwake(browser, feed);
    await checkRefusals(browser, feed);
    await checkSilence(browser, feed);
    await checkArrangement(browser, feed);
    const port = feed.port;
    await checkRestart(browser, feed, async (changed) => {
      const labels = { ...FIRST_STATE.labels, ...changed.labels };
      feed = await startFeed({ page, token: TOKEN, port, firstState: () => ({ ...FIRST_STATE, labels }) });
    });
    // The stream cut by the end, the refused reconnections while the feed was gone and the
    // streams refused with a status are the browser's own report of them.
    const problems = browser.problems.filter((problem) => !/ERR_CONNECTION_REFUSED|ERR_INCOMPLETE_CHUNKED_ENCODING|status of (503|403)/.test(problem));
    assertEqual(problems, [], 'what the pages reported');
    console.log('page checks passed');
  } finally {
    await browser.close();
    await feed.close();
  }
})().catch((error) => {
  console.error(`FAIL: ${error.message}`);
  process.exit(1);
});
