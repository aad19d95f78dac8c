'use strict';
// Compares a picture of the window's strip with one of the page at the same size (1280 x 105),
// area by area, with ImageMagick. The two are drawn by different renderers (Qt or GDI, and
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
const INKED = {
  lblDrehZahlFG: ['184x62+368+39', DIGITS, 0.1],
  lblSpeedFG: ['168x62+705+39', DIGITS, 0.1],
  lblGear: ['44x48+604+36', DIGITS, 0.1],
};
for (let row = 0; row < 6; row += 1) {
  INKED[`StringGrid1 row ${row}`] = [`265x14+16+${8 + 14 * row}`, STANDINGS, 0.3];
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

function magick(args) {
  return execFileSync('convert', args, { maxBuffer: 64 << 20 });
}

// The area as a mask: white where a pixel is near one of the colours, else black.
function inkMask(png, area, colours) {
  const picks = colours.flatMap((colour) => ['-fill', 'white', '-opaque', colour]);
  return ['(', png, '-crop', area, '+repage', '-fuzz', '22%', ...picks,
          '-fill', 'black', '+opaque', 'white', ')'];
}

// Share of the ink of either mask that the other has not: 0 for the same ink, 1 for none shared.
function inkDifference(windowPng, pagePng, area, colours) {
  const count = (operator) => Number(magick([
    ...inkMask(windowPng, area, colours), ...inkMask(pagePng, area, colours),
    '-compose', operator, '-composite', '-format', '%[fx:mean*w*h]', 'info:']).toString());
  const union = count('Lighten');
  return union === 0 ? 0 : count('Difference') / union;
}

function lampDifference(windowPng, pagePng, area) {
  const crop = (png) => ['(', png, '-crop', area, '+repage', ')'];
  return Number(magick([...crop(windowPng), ...crop(pagePng), '-compose', 'Difference',
                        '-composite', '-colorspace', 'Gray',
                        '-format', '%[fx:sqrt(mean*mean+standard_deviation*standard_deviation)]',
                        'info:']).toString());
}

// The areas where the page differs from the window: [{area, difference}], empty when alike.
// `only` (a regular expression) limits the comparison to the areas it matches.
function differences(windowPng, pagePng, only = /./) {
  const found = [];
  for (const [name, [area, colours, most]] of Object.entries(INKED)) {
    if (!only.test(name)) continue;
    const difference = inkDifference(windowPng, pagePng, area, colours);
    if (difference > most) found.push({ area: name, difference });
  }
  for (const [name, area] of Object.entries(LAMPS)) {
    if (!only.test(name)) continue;
    const difference = lampDifference(windowPng, pagePng, area);
    if (difference > MOST_LAMP_DIFFERENCE) found.push({ area: name, difference });
  }
  return found;
}

module.exports = { differences };
