// Reads spans.conf (the spans of the catalogue families) for ae_jobs.js.
'use strict';
const fs = require('fs');
const path = require('path');

const spans = {};
for (const line of fs.readFileSync(path.join(__dirname, 'spans.conf'), 'utf8').split('\n')) {
  const f = line.replace(/#.*/, '').trim().split(/\s+/);
  if (f.length === 3) spans[f[0]] = [Number(f[1]), Number(f[2])];
}
function span(key) {
  if (!spans[key]) throw new Error(`spans.conf has no ${key}`);
  return spans[key];
}
function group(prefix) {
  const out = {};
  for (const k of Object.keys(spans)) if (k.startsWith(prefix + '.')) out[k.slice(prefix.length + 1)] = spans[k];
  return out;
}

// Julian day of January 1, 0h, of an astronomical year: Julian calendar before 1583.
function jdOfYear(y) {
  const Y = y - 1, M = 13;
  const a = Math.floor(Y / 100), b = y < 1583 ? 0 : 2 - a + Math.floor(a / 4);
  return Math.floor(365.25 * (Y + 4716)) + Math.floor(30.6001 * (M + 1)) + 1 + b - 1524.5;
}

module.exports = {
  apsidesNodes: span('apsides-nodes'), seasons: span('seasons'), phases: span('phases'),
  eclipses: span('eclipses'), outerPhenomena: group('outer'), innerPhenomena: group('inner'),
  transits: group('transits'),
  // The 120-month Moon rise/culmination/set table of Berlin from 2011 January (3653 days).
  moonRcs: { lat: 52.52, lon: 13.405, firstDayJdUT: 2455562.5, days: 3653 },
  jdOfYear,
  // Events are compared over the span less one year at each end, so that an event a few
  // minutes either side of the span's edge does not count against either program.
  countWindowFrom: (firstYear) => jdOfYear(firstYear + 1),
  countWindowTo: (lastYear) => jdOfYear(lastYear),
};
