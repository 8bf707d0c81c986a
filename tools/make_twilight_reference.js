// Civil, nautical and astronomical dusk and dawn of nights of 2026 at six places,
// from astronomy-engine (Don Cross, MIT licence; npm package `astronomy-engine`, the
// version bench/peers/package.json pins or later), for the twilight test
// (tests/ephemeris/data/twilight-astronomy-engine.txt).
//
//   npm install astronomy-engine        (in any folder; then)
//   NODE_PATH=node_modules node tools/make_twilight_reference.js > tests/ephemeris/data/twilight-astronomy-engine.txt
//
// A night runs from the place's mean local noon (12:00 UT moved by the longitude) to the
// next. SearchAltitude gives the instant the Sun's centre crosses an altitude, topocentric
// and without refraction; a dusk is the first crossing going down after the night's
// start, a dawn the first going up, kept when it lies before the night's end.
const Astronomy = require('astronomy-engine');

const places = [
  // name, latitude, east longitude, height (m), first night (day of 2026 from 0), nights, step
  // Every night where twilights begin and end (60..78 deg N), every week elsewhere.
  ['Berlin', 52.52, 13.405, 34, 0, 365, 7],
  ['Helsinki', 60.1699, 24.9384, 15, 120, 123, 1],
  ['Tromso', 69.6496, 18.956, 10, 0, 365, 1],
  ['Longyearbyen', 78.2232, 15.6267, 10, 0, 365, 1],
  ['Sydney', -33.8688, 151.2093, 58, 0, 365, 7],
  ['Quito', -0.2299, -78.5249, 2850, 0, 365, 7],
];
const levels = [-6, -12, -18];
const firstDay = Date.UTC(2026, 0, 1);

console.log('# Twilight of nights of 2026 (every night at 60..78 deg N, every 7th elsewhere): the Sun\'s centre crosses -6, -12 or -18 deg,');
const version = JSON.parse(require('fs').readFileSync(
    require.resolve('astronomy-engine').replace(/[^/]*$/, 'package.json'), 'utf8')).version;
console.log('# topocentric, without refraction (astronomy-engine ' + version + ', SearchAltitude);');
console.log('# made by tools/make_twilight_reference.js. A night starts at the mean local noon');
console.log('# of its date (12:00 UT - east longitude / 15 h) and lasts a day.');
console.log('# Nights searched: place latitude east_longitude height first_night(day of 2026, 0 = Jan 1) nights step');
for (const [name, lat, lon, height, first, nights, step] of places)
  console.log(`place ${lat} ${lon} ${height} ${first} ${nights} ${step} ${name}`);
console.log('# Crossings: latitude east_longitude height night_date altitude direction JD_UT');
for (const [, lat, lon, height, first, nights, step] of places) {
  const observer = new Astronomy.Observer(lat, lon, height);
  for (let n = first; n < first + nights; n += step) {
    const day = new Date(firstDay + n * 86400000);
    const noon = new Date(day.getTime() + (12 - lon / 15) * 3600000);
    const start = Astronomy.MakeTime(noon);
    const date = day.toISOString().slice(0, 10);
    for (const level of levels) {
      for (const direction of [-1, +1]) {
        const found = Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, direction, start, 1, level);
        if (!found || found.ut >= start.ut + 1) continue;
        const jd = found.ut + 2451545.0;
        console.log(`${lat} ${lon} ${height} ${date} ${level} ${direction > 0 ? 'dawn' : 'dusk'} ${jd.toFixed(7)}`);
      }
    }
  }
}
