// Drives the stand-in (LFS.exe --protocol today) with node-insim's own InSim client over UDP, a
// client no one here wrote, and checks what the simulator's documentation says it does:
//   - an opening (IS_ISI) with ISF_NLP and an Interval gets IS_VER, then IS_NLP at that interval;
//   - an opening without ISF_NLP gets no IS_NLP, not even after SMALL_NLI; TINY_NLP gets one;
//   - TINY_NONE keep-alives arrive every 30 s; node-insim answers them, which keeps the client;
//     a client that does not answer is dropped 70 s after it was last heard;
//   - the packets decode to what the stand-in's script means (version, state, players, chat).
// The stand-in runs 20 times as fast as the clock (--speed 20), so that the keep-alive and the
// 70 s of silence take seconds; all three clients run at once, each against its own stand-in.
//
// Usage: node client_check.js LFS.EXE   (node-insim must be found: NODE_PATH or node_modules)
'use strict';

const { spawn } = require('child_process');
const dgram = require('dgram');
const { InSim } = require('node-insim');
const {
  InSimFlags, IS_SMALL, IS_TINY, PacketType, SmallType, TinyType,
} = require('node-insim/packets');

const kSpeed = 20;
const kIntervalMs = 1000;           // session time between IS_NLP
const kRunMs = 6000;                // wall-clock time each client runs: 120 s of session
const kSessionMs = (ms) => ms / kSpeed;

const standin = process.argv[2];
if (!standin) {
  console.error('usage: node client_check.js LFS.EXE');
  process.exit(2);
}

// A UDP port no one uses now, for one stand-in's InSim.
function freePort() {
  return new Promise((resolve, reject) => {
    const socket = dgram.createSocket('udp4');
    socket.on('error', reject);
    socket.bind(0, '127.0.0.1', () => {
      const { port } = socket.address();
      socket.close(() => resolve(port));
    });
  });
}

// Starts a stand-in at a port; resolves once it has opened its InSim port.
function startStandin(port) {
  const child = spawn(standin, [
    `/Insim=${port}`, '--protocol', 'today', '--speed', String(kSpeed), '--rate', '0',
    '--duration', String((kRunMs + 4000) / 1000)], {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  child.log = [];
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (data) => {
      text += data.toString();
      const lines = text.split('\n');
      text = lines.pop();
      child.log.push(...lines);
      // The InSim port is bound right after the start lines; the first window paint follows.
      if (lines.some((line) => line.startsWith('cwd '))) setTimeout(() => resolve(child), 500);
    });
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`the stand-in ended early (${code})`)));
  });
}

// Connects node-insim to a stand-in and records every packet with its arrival time (ms since
// the opening). `answerKeepAlive` false takes node-insim's own keep-alive answer away.
function runClient(port, { flags, answerKeepAlive, during }) {
  const inSim = new InSim();
  const received = [];
  if (!answerKeepAlive) inSim.removeListener(PacketType.ISP_TINY, inSim.handleKeepAlive);
  let opened = 0;
  for (const type of Object.values(PacketType).filter((v) => typeof v === 'number')) {
    inSim.on(type, (packet) => received.push({ at: Date.now() - opened, packet }));
  }
  return new Promise((resolve) => {
    inSim.on('connect', () => {
      opened = Date.now();
      if (during) during(inSim);
    });
    inSim.connect({
      Host: '127.0.0.1', Port: port, Protocol: 'UDP', ReqI: 1, UDPPort: 0,
      Flags: flags, Interval: kIntervalMs, IName: 'node-insim check',
    });
    setTimeout(() => {
      inSim.disconnect();
      resolve(received);
    }, kRunMs);
  });
}

// node-insim 6.0 decodes IS_REO with the 48 places of InSim 10 only, and fails on InSim 9's
// 44-byte IS_REO that a simulator of 0.7 (and the stand-in) sends at each restart. That is the
// decoder's limit, not the stand-in's fault: such failures are counted, and must be of that
// packet and size only.
let reoNotDecoded = 0;
process.on('unhandledRejection', (error) => {
  if (/from buffer 11,36,/.test(String(error && error.message))) {
    reoNotDecoded += 1;
    return;
  }
  throw error;
});

const problems = [];
function expect(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) problems.push(what);
}

const ofType = (received, type) => received.filter((r) => r.packet.Type === type);
const nlps = (received) => ofType(received, PacketType.ISP_NLP);
const keepAlives = (received) => ofType(received, PacketType.ISP_TINY)
  .filter((r) => r.packet.SubT === TinyType.TINY_NONE);

function checkAskingClient(received) {
  const name = 'with ISF_NLP and an Interval';
  expect(received.length > 0 && received[0].packet.Type === PacketType.ISP_VER,
    `${name}: IS_VER answers the opening first`);
  const ver = ofType(received, PacketType.ISP_VER)[0]?.packet;
  expect(ver && ver.ReqI === 1 && ver.Version === '0.7F' && ver.Product === 'S3'
    && ver.InSimVer === 9, `${name}: IS_VER carries ReqI 1, 0.7F, S3, InSim 9`);
  const times = nlps(received).map((r) => r.at);
  // 120 s of session at one a second; a loaded machine may lose some steps, never add any.
  expect(times.length >= 60 && times.length <= 121,
    `${name}: IS_NLP at the interval (${times.length} in ${kRunMs / 1000} s, 120 due)`);
  // Never more often than the Interval: single gaps vary with the steps of the clock, and a
  // loaded machine skips some (the count above bounds that), so the mean gap is checked.
  const mean = (times[times.length - 1] - times[0]) / (times.length - 1);
  expect(mean >= kSessionMs(kIntervalMs) * 0.9,
    `${name}: IS_NLP no more often than the Interval (${mean.toFixed(1)} ms, ${kSessionMs(kIntervalMs)} due)`);
  const nlp = nlps(received)[0]?.packet;
  expect(nlp && nlp.NumP === 5 && nlp.Info.slice(0, 5).map((i) => i.PLID).sort().join() ===
    '11,12,13,14,15', `${name}: IS_NLP decodes to the five players 11 to 15`);
  expect(keepAlives(received).length >= 3, `${name}: TINY_NONE every 30 s of session`);
  expect(times.some((t) => t > kRunMs - 1000),
    `${name}: answering the keep-alive keeps the client past 70 s of session`);
  const sta = ofType(received, PacketType.ISP_STA).find((r) => r.packet.ReqI === 2)?.packet;
  expect(sta && sta.Track === 'BL1' && sta.NumP === 5 && sta.ViewPLID === 13,
    `${name}: TINY_SST gets IS_STA of BL1 with five players, 13 viewed`);
  const players = ofType(received, PacketType.ISP_NPL).filter((r) => r.packet.ReqI === 3);
  expect(players.length === 5 && players[0].packet.PName === '^1Anna ^7Berg'
    && players[0].packet.CName === 'XRT', `${name}: TINY_NPL gets the five players by name`);
  const chat = ofType(received, PacketType.ISP_MSO).map((r) => r.packet);
  expect(chat.length > 0 && chat.every((m) => m.Msg.length >= 1 && m.Msg.length <= 127)
    && chat.some((m) => m.UserType === 1 && m.Msg.startsWith('^1Anna ^7Berg ^7: ')),
    `${name}: IS_MSO chat decodes, Anna's line after her name (${chat.length} lines)`);
}

function checkQuietClient(received) {
  const name = 'without ISF_NLP';
  expect(ofType(received, PacketType.ISP_VER).length === 1, `${name}: IS_VER answers the opening`);
  const unasked = nlps(received).filter((r) => r.packet.ReqI === 0);
  expect(unasked.length === 0, `${name}: no IS_NLP at intervals, SMALL_NLI notwithstanding (${unasked.length})`);
  const asked = nlps(received).filter((r) => r.packet.ReqI === 7);
  expect(asked.length === 1 && asked[0].packet.NumP === 5, `${name}: TINY_NLP gets one IS_NLP`);
}

function checkSilentClient(received) {
  const name = 'not answering the keep-alive';
  expect(keepAlives(received).length >= 2, `${name}: TINY_NONE arrives`);
  const times = nlps(received).map((r) => r.at);
  const dropAt = kSessionMs(70000);
  expect(times.length > 0 && times.every((t) => t <= dropAt + 500),
    `${name}: dropped 70 s of session after the opening (last IS_NLP at ${times[times.length - 1]} ms, due by ${dropAt})`);
}

async function main() {
  const ports = [await freePort(), await freePort(), await freePort()];
  const standins = await Promise.all(ports.map(startStandin));
  try {
    const local = InSimFlags.ISF_LOCAL;
    const [asking, quiet, silent] = await Promise.all([
      runClient(ports[0], {
        flags: local | InSimFlags.ISF_NLP,
        answerKeepAlive: true,
        during: (inSim) => setTimeout(() => {
          inSim.send(new IS_TINY({ ReqI: 2, SubT: TinyType.TINY_SST }));
          inSim.send(new IS_TINY({ ReqI: 3, SubT: TinyType.TINY_NPL }));
        }, 300),
      }),
      runClient(ports[1], {
        flags: local,
        answerKeepAlive: true,
        during: (inSim) => {
          setTimeout(() => inSim.send(new IS_SMALL({ SubT: SmallType.SMALL_NLI, UVal: 500 })), 300);
          setTimeout(() => inSim.send(new IS_TINY({ ReqI: 7, SubT: TinyType.TINY_NLP })), 3000);
        },
      }),
      runClient(ports[2], { flags: local | InSimFlags.ISF_NLP, answerKeepAlive: false }),
    ]);
    checkAskingClient(asking);
    checkQuietClient(quiet);
    checkSilentClient(silent);
    console.log(`note ${reoNotDecoded} IS_REO of 44 bytes (InSim 9) that node-insim 6.0 cannot decode`);
  } finally {
    for (const child of standins) {
      child.removeAllListeners('exit');
      child.kill();
    }
  }
  if (problems.length > 0) {
    for (const child of standins) console.log(child.log.slice(-20).join('\n'));
  }
  console.log(`${problems.length === 0 ? 'all passed' : `${problems.length} failed`}`);
  process.exit(problems.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
