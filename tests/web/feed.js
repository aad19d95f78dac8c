'use strict';
// A feed of the page's own for its checks: serves the generated page and a Server-Sent Events
// stream as the program does (the same paths, token, headers and events), with the events sent
// when the check says so.
const http = require('http');

const SECURITY_HEADERS = {
  'Cache-Control': 'no-store',
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Content-Security-Policy': "default-src 'none'; script-src 'unsafe-inline'; " +
    "style-src 'unsafe-inline'; img-src data:; font-src data:; media-src data:; connect-src 'self'",
};

// Starts serving `page` on 127.0.0.1 at `port` (0: any free port). `firstState()` gives the state
// each new stream starts with. Resolves to {url, port, send(type, data), sendRaw(text), opened(),
// refuse(status), goodbye(), close()}; opened() counts the streams opened so far; refuse() answers
// every new stream with that status (0: streams served again); goodbye() says goodbye on every
// stream as the program does as it quits, leaving the stream open: the page ends it.
function startFeed({ page, token, firstState, port = 0 }) {
  const streams = new Set();
  let opened = 0;
  let refusal = 0;
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (url.searchParams.get('token') !== token) {
      response.writeHead(403, { 'Content-Type': 'text/plain', ...SECURITY_HEADERS });
      response.end('Forbidden\n');
      return;
    }
    if (url.pathname === '/') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', ...SECURITY_HEADERS });
      response.end(page);
    } else if (url.pathname === '/events' && refusal !== 0) {
      response.writeHead(refusal, { 'Content-Type': 'text/plain', ...SECURITY_HEADERS });
      response.end('Refused\n');
    } else if (url.pathname === '/events' && request.method === 'HEAD') {
      response.writeHead(200, { 'Content-Type': 'text/event-stream', ...SECURITY_HEADERS });
      response.end();
    } else if (url.pathname === '/events') {
      response.writeHead(200, { 'Content-Type': 'text/event-stream', ...SECURITY_HEADERS });
      response.write(`event: state\ndata: ${JSON.stringify(firstState())}\n\n`);
      streams.add(response);
      opened += 1;
      request.on('close', () => streams.delete(response));
    } else {
      response.writeHead(404, { 'Content-Type': 'text/plain', ...SECURITY_HEADERS });
      response.end('Not found\n');
    }
  });
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const listening = server.address().port;
      resolve({
        port: listening,
        url: `http://127.0.0.1:${listening}/?token=${token}`,
        send(type, data) {
          this.sendRaw(`event: ${type}\ndata: ${JSON.stringify(data)}\n\n`);
        },
        sendRaw(text) {
          for (const stream of streams) stream.write(text);
        },
        opened: () => opened,
        refuse(status) {
          refusal = status;
        },
        goodbye() {
          this.sendRaw('event: goodbye\ndata: {}\n\n');
        },
        // Ends like a killed program: every connection dropped, the port closed.
        close() {
          for (const socket of sockets) socket.destroy();
          return new Promise((done) => server.close(() => done()));
        },
      });
    });
  });
}

module.exports = { startFeed };
