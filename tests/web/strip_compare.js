'use strict';
// Compares a picture of the window's strip with one of the page at the same size (1280 x 105),
// area by area (ImageMagick reads the pictures). The two are drawn by different renderers (Qt or GDI, and
// Chromium), so no pixel is expected to be equal: the readouts and the standings are compared
// by their ink (the pixels in the colours of text and digits), the lamps by their pixels with
// a tolerance.
const { execFileSync } = require('child_process');

// The large readouts and the rows of the standings, with the colours of their ink, and the most
// share of their ink that may differ. Drawn alike, a readout differs by some 2 %, a row of the
// standings by up to 12 %; another digit by 20 % or more, another row (or its selection) by
// far more than 30 %.
const DIGITS = ['#000080', '#ff0000'];
const STANDINGS = ['#000080', '#308cc6', '#ffffff'];
//
// A window drawn by GDI under Wine (no smoothing of text, Wine's own selection colour, the
// background's unlit digits in another face) is compared instead by the brightness of each area
// blurred over 3 x 3 pixels, as a root mean square of the difference: alike, a readout 4 %, a row
// up to 6 % apart; one digit of three changed gives some 6.5 % more, another selected row 20 %.
const INKED = {
  lblDrehZahlFG: ['184x62+368+39', DIGITS, 0.1, 0.05],
  lblSpeedFG: ['168x62+705+39', DIGITS, 0.1, 0.05],
  lblGear: ['44x48+604+36', DIGITS, 0.1, 0.05],
};
for (let row = 0; row < 6; row += 1) {
  INKED[`StringGrid1 row ${row}`] = [`265x14+16+${8 + 14 * row}`, STANDINGS, 0.3, 0.1];
}
// The lamps, shown or hidden by the program, and the most root mean square difference of their
// pixels: drawn alike some 3 %, a lamp shown against one hidden 14 % or more. The shift lights
// begin right of the clock.
const LAMPS = {
  imgTC: '30x30+901+61', imgLimiter: '30x30+901+32', imgRedLine: '30x30+901+3',
  imgRedLine2: '30x30+312+3', shiftLights: '252x21+500+2', imgBlLi: '25x25+376+11',
  imgBlRe: '25x25+840+11', imgLicht: '25x25+568+55', imgBremse: '25x25+664+55',
  imgDS: '47x45+303+58',
};
const MOST_LAMP_DIFFERENCE = 0.08;

const WIDTH = 1280;
const HEIGHT = 105;

// The picture's pixels, 8-bit red, green and blue, row by row.
function pixels(png) {
  const rgb = execFileSync('convert', [png, '-depth', '8', 'rgb:-'], { maxBuffer: 16 << 20 });
  if (rgb.length !== WIDTH * HEIGHT * 3) throw new Error(`${png} is not ${WIDTH} x ${HEIGHT}`);
  return rgb;
}

// Each pixel of an area "WxH+X+Y", as its offset into the pixels.
function* offsets(area) {
  const [width, height, x, y] = area.match(/\d+/g).map(Number);
  for (let row = y; row < y + height; row += 1) {
    for (let column = x; column < x + width; column += 1) yield (row * WIDTH + column) * 3;
  }
}

const hex = (colour) => [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16));

// Whether the pixel is near one of the colours: within 22 % of the range, as a root mean square
// over the three channels.
function inked(rgb, at, colours) {
  return colours.some((colour) => {
    const square = colour.reduce((sum, value, channel) => sum + (rgb[at + channel] - value) ** 2, 0);
    return Math.sqrt(square / 3) <= 0.22 * 255;
  });
}

// Share of the ink of either picture that the other has not: 0 for the same ink, 1 for none
// shared.
function inkDifference(window, page, area, colours) {
  const rgbs = colours.map(hex);
  let union = 0;
  let differ = 0;
  for (const at of offsets(area)) {
    const a = inked(window, at, rgbs);
    const b = inked(page, at, rgbs);
    union += a || b ? 1 : 0;
    differ += a !== b ? 1 : 0;
  }
  return union === 0 ? 0 : differ / union;
}

// The root mean square of the pixels' difference in brightness, 0 to 1.
function lampDifference(window, page, area) {
  let sum = 0;
  let count = 0;
  for (const at of offsets(area)) {
    const grey = 0.2126 * Math.abs(window[at] - page[at]) + 0.7152 * Math.abs(window[at + 1] - page[at + 1]) +
                 0.0722 * Math.abs(window[at + 2] - page[at + 2]);
    sum += (grey / 255) ** 2;
    count += 1;
  }
  return Math.sqrt(sum / count);
}

// The brightness of an area, 0 to 1, each pixel the mean of the 3 x 3 pixels round it (within
// the area).
function blurredBrightness(rgb, area) {
  const [width, height] = area.match(/\d+/g).map(Number);
  const grey = Array.from(offsets(area), (at) => (0.2126 * rgb[at] + 0.7152 * rgb[at + 1] + 0.0722 * rgb[at + 2]) / 255);
  return grey.map((_, index) => {
    const x = index % width;
    const y = Math.floor(index / width);
    let sum = 0;
    let count = 0;
    for (let row = Math.max(0, y - 1); row <= Math.min(height - 1, y + 1); row += 1) {
      for (let column = Math.max(0, x - 1); column <= Math.min(width - 1, x + 1); column += 1) {
        sum += grey[row * width + column];
        count += 1;
      }
    }
    return sum / count;
  });
}

function blurredDifference(window, page, area) {
  const a = blurredBrightness(window, area);
  const b = blurredBrightness(page, area);
  return Math.sqrt(a.reduce((sum, value, index) => sum + (value - b[index]) ** 2, 0) / a.length);
}

// The areas where the page differs from the window: [{area, difference}], empty when alike.
// `only` (a regular expression) limits the comparison to the areas it matches; with
// E2E_WINDOW_DRAWN_BY=gdi the window is one drawn by GDI under Wine.
function differences(windowPng, pagePng, only = /./) {
  const window = pixels(windowPng);
  const page = pixels(pagePng);
  const gdi = process.env.E2E_WINDOW_DRAWN_BY === 'gdi';
  const found = [];
  for (const [name, [area, colours, mostInk, mostBlurred]] of Object.entries(INKED)) {
    if (!only.test(name)) continue;
    const difference = gdi ? blurredDifference(window, page, area) : inkDifference(window, page, area, colours);
    if (difference > (gdi ? mostBlurred : mostInk)) found.push({ area: name, difference });
  }
  for (const [name, area] of Object.entries(LAMPS)) {
    if (!only.test(name)) continue;
    const difference = lampDifference(window, page, area);
    if (difference > MOST_LAMP_DIFFERENCE) found.push({ area: name, difference });
  }
  return found;
}

module.exports = { differences, pixels, inkDifference, lampDifference, INKED, LAMPS };
