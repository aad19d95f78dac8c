'use strict';
// The second screen's event stream read as a page reads it, without a browser, for the live
// measurements (scripts/measure-live.sh): the program does the same work for it as for a page on
// a phone, while no renderer runs on the measured machine.
//   node second_screen_stream.js URL SECONDS
// URL is the page's address with its token; the stream is read from /events for SECONDS, then
// the events received are counted on standard output ("N events in S s: state A, change B,
// alive C"). Fails when the stream is refused or ends early.
const http = require('http');

const [pageUrl, seconds] = process.argv.slice(2);
const events = new URL(pageUrl);
events.pathname = '/events';

const counts = { state: 0, change: 0, alive: 0 };
let pending = '';
const request = http.get(events, { headers: { Accept: 'text/event-stream' } }, (response) => {
  if (response.statusCode !== 200) {
    console.error(`second_screen_stream.js: the stream was refused with ${response.statusCode}`);
    process.exit(1);
  }
  response.setEncoding('utf8');
  response.on('data', (text) => {
    pending += text;
    let end;
    while ((end = pending.indexOf('\n\n')) >= 0) {
      const name = /^event: (\w+)$/m.exec(pending.slice(0, end));
      if (name && name[1] in counts) counts[name[1]] += 1;
      pending = pending.slice(end + 2);
    }
  });
  response.on('end', () => {
    console.error('second_screen_stream.js: the stream ended early');
    process.exit(1);
  });
});
request.on('error', (error) => {
  console.error(`second_screen_stream.js: ${error.message}`);
  process.exit(1);
});

setTimeout(() => {
  const total = counts.state + counts.change + counts.alive;
  console.log(`${total} events in ${seconds} s: state ${counts.state}, change ${counts.change}, ` +
              `alive ${counts.alive}`);
  process.exit(0);
}, Number(seconds) * 1000);
