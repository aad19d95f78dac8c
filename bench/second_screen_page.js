'use strict';
// The second screen's page held open in headless Chromium for the live measurements
// (scripts/measure-live.sh), with NODE_PATH from tests/web/with_playwright.sh:
//   node second_screen_page.js URL SECONDS                      the page connected, nothing more
//   node second_screen_page.js URL SECONDS latency PORT RATE    and from a change to the page
// With `latency`, gauge records go to 127.0.0.1:PORT at RATE a second, each with another speed
// (100 to 249 km/h, then again); the page notes when each event reaches its handlers and the
// speed it shows. An event's latency is from the sending of the record with that speed (the
// newest before the event) to the handler, both on the machine's clock as each process reads it
// (performance.timeOrigin + performance.now()). Records that a later one overtook before the
// next event (at most one event per 16 ms) are shown by none and are only counted.
const dgram = require('dgram');
const { performance } = require('perf_hooks');
const { openBrowser } = require('../tests/web/browser');

const [url, seconds, mode, port, rate] = process.argv.slice(2);
const now = () => performance.timeOrigin + performance.now();
const SPEEDS = 150;

// A gauge record (92 bytes, little-endian): a car in third gear at `kmh`, kilometres and bar.
function gaugeRecord(sequence, kmh) {
  const record = Buffer.alloc(92);
  record.writeUInt32LE(600000 + sequence, 0);
  record.write('XRT', 4, 'latin1');
  record.writeUInt16LE(0x4000 | 0x8000, 8);
  record.writeUInt8(4, 10);
  // A little above the whole km/h, so that rounding either way shows `kmh`.
  record.writeFloatLE((kmh + 0.3) / 3.6, 12);
  record.writeFloatLE(4000 + 10 * (kmh - 100), 16);
  record.writeFloatLE(0.5, 28);
  record.writeFloatLE(0.8, 48);
  return record;
}

async function sendRecords(totalSeconds, perSecond, toPort) {
  const socket = dgram.createSocket('udp4');
  const sent = [];
  const total = Math.floor(totalSeconds * perSecond);
  const start = now();
  for (let sequence = 0; sequence < total; sequence += 1) {
    const due = start + (sequence * 1000) / perSecond;
    const wait = due - now();
    if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
    const kmh = 100 + (sequence % SPEEDS);
    sent.push([now(), kmh]);
    socket.send(gaugeRecord(sequence, kmh), toPort, '127.0.0.1');
  }
  socket.close();
  return sent;
}

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(sorted.length * share) - 1)];
}

(async () => {
  const browser = await openBrowser();
  try {
    const tab = await browser.open({ viewport: { width: 1280, height: 105 } });
    await tab.addInitScript(() => {
      window.handled = [];
      const Native = window.EventSource;
      window.EventSource = class extends Native {
        constructor(address) {
          super(address);
          this.addEventListener('change', (event) => {
            const speed = JSON.parse(event.data).labels?.lblSpeedFG?.text;
            if (speed !== undefined) window.handled.push([performance.timeOrigin + performance.now(), speed]);
          });
        }
      };
    });
    await tab.goto(url);
    if (mode !== 'latency') {
      await tab.waitForTimeout(Number(seconds) * 1000);
      return;
    }
    const sent = await sendRecords(Number(seconds), Number(rate), Number(port));
    await tab.waitForTimeout(500);
    const handled = await tab.evaluate(() => window.handled);
    const latencies = [];
    for (const [at, text] of handled) {
      const kmh = Number(text.trim());
      const record = sent.filter(([time, speed]) => speed === kmh && time <= at).pop();
      if (record) latencies.push(at - record[0]);
    }
    latencies.sort((a, b) => a - b);
    if (latencies.length === 0) throw new Error('no change of the speed reached the page');
    console.log(`record to the page's handler: median ${percentile(latencies, 0.5).toFixed(2)} ms, ` +
                `99th percentile ${percentile(latencies, 0.99).toFixed(2)} ms, maximum ` +
                `${latencies[latencies.length - 1].toFixed(2)} ms over ${latencies.length} events ` +
                `(${sent.length} records sent)`);
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(`second_screen_page.js: ${error.message}`);
  process.exit(1);
});
