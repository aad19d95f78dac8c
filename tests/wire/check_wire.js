// Decodes datagrams of today's InSim and OutGauge with node-insim, an outside decoder, and
// compares the fields with what their sender meant.
//
// Usage: node check_wire.js CASES.json   (node-insim must be found: NODE_PATH or node_modules)
//
// CASES.json is an array of cases, each
//   { "name": "IS_NPL joining",            a label for the report
//     "kind": "insim" | "outgauge",        which decoder node-insim uses
//     "hex": "13150a0d...",                the datagram's bytes
//     "expect": { "PLID": 13, "PName": "^1Anna ^7Berg", "Info": [{ "PLID": 11 }] } }
// Only the fields named in "expect" are compared, an array or object field by field; a number
// equals when it is within 1e-4 of the expected (floats). Texts are compared as node-insim gives
// them: the bytes up to the first zero, converted to Unicode. A field the decoder lacks is a
// failure, so a misspelt name cannot pass. For an InSim packet the Size byte is checked as well:
// times 4 it must give the datagram's length.
//
// node-insim 6.0 decodes IS_REO with the 48 places of InSim 10; a shorter IS_REO (InSim 9: 40
// places) is padded with zero bytes before decoding, after its Size byte was checked.
//
// Anything that sends these packets can be checked this way, the program's own packets too: a
// test program writes its datagrams with the fields it meant into a file of cases, and a test
// runs tests/wire/check.sh with that program (see there).
'use strict';

const fs = require('fs');
const { packetTypeToClass } = require('node-insim/packets');
const { OutGaugePack } = require('node-insim');

const kTolerance = 1e-4;

function decode(kind, bytes) {
  if (kind === 'outgauge') return new OutGaugePack().unpack(bytes);
  if (kind !== 'insim') throw new Error(`unknown kind "${kind}"`);
  if (bytes.length < 4) throw new Error(`${bytes.length} bytes: no InSim header`);
  if (bytes[0] * 4 !== bytes.length) {
    throw new Error(`Size byte ${bytes[0]} gives ${bytes[0] * 4} bytes, the datagram has ${bytes.length}`);
  }
  const Packet = packetTypeToClass[bytes[1]];
  if (Packet === undefined) throw new Error(`node-insim knows no packet type ${bytes[1]}`);
  const packet = new Packet();
  const wanted = packet.getFormatSize();
  const padded = new Uint8Array(Math.max(wanted, bytes.length));
  padded.set(bytes);
  return packet.unpack(padded);
}

// The differences between a decoded value and the expected one, as "path: got X, wanted Y".
function differences(path, got, wanted) {
  if (got === undefined) return [`${path}: not decoded`];
  if (wanted !== null && typeof wanted === 'object') {
    if (got === null || typeof got !== 'object') return [`${path}: got ${JSON.stringify(got)}`];
    return Object.keys(wanted).flatMap((key) =>
      differences(`${path}.${key}`, got[key], wanted[key]));
  }
  if (typeof wanted === 'number' && typeof got === 'number') {
    return Math.abs(got - wanted) <= kTolerance * Math.max(1, Math.abs(wanted))
      ? [] : [`${path}: got ${got}, wanted ${wanted}`];
  }
  return got === wanted ? [] : [`${path}: got ${JSON.stringify(got)}, wanted ${JSON.stringify(wanted)}`];
}

function check(testCase) {
  try {
    const bytes = Uint8Array.from(Buffer.from(testCase.hex, 'hex'));
    return differences('', decode(testCase.kind, bytes), testCase.expect);
  } catch (error) {
    return [error.message];
  }
}

const file = process.argv[2];
if (!file) {
  console.error('usage: node check_wire.js CASES.json');
  process.exit(2);
}
const cases = JSON.parse(fs.readFileSync(file, 'utf8'));
let failed = 0;
for (const testCase of cases) {
  const problems = check(testCase);
  if (problems.length > 0) {
    failed += 1;
    console.log(`FAIL ${testCase.name}`);
    for (const problem of problems) console.log(`  ${problem}`);
  } else {
    console.log(`ok   ${testCase.name}`);
  }
}
if (cases.length === 0) {
  console.log('no cases');
  process.exit(1);
}
console.log(`${cases.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
