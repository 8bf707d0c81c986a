#!/usr/bin/env node
// The event-catalogue jobs done with astronomy-engine, one family per process, so that
// run.sh can time each family as a whole process beside quorvane-cli.
//
//   node ae_jobs.js FAMILY
//
// FAMILY: apsides-nodes seasons phases solar-eclipses lunar-eclipses outer-phenomena
//         inner-phenomena transits moon-rcs
//
// Each family searches the same events over the same span as the catalogue builder
// (spans.js) and evaluates the body's position at every event, as the catalogue rows hold
// one. Nothing is stored. The output is one line per kind of event:
//   count|TABLE|COLUMN|WHERE|JD_FROM|JD_TO|N|LABEL
// N is the number of events of that kind whose instant (TT) lies in [JD_FROM, JD_TO), the
// span less one year at each end; TABLE/COLUMN/WHERE say where the same events are in the
// catalogue, so run.sh can count ours over the same window. A last line 'total N' counts
// every event found.
'use strict';

const path = require('path');
const A = require(path.join(__dirname, 'node_modules', 'astronomy-engine'));
const S = require(path.join(__dirname, 'spans.js'));

const J2000 = 2451545.0;
let totalEvents = 0;
const counters = [];

// A counter of one kind of event over the counting window of [fromYear, toYear].
function counter(table, column, where, fromYear, toYear, label) {
  const c = {
    table, column, where, label, n: 0,
    jdFrom: S.countWindowFrom(fromYear), jdTo: S.countWindowTo(toYear),
  };
  counters.push(c);
  return c;
}

// With PEERS_LIST set, every event goes to standard error as LABEL|JD (TT), to find which
// events differ where the counts do.
const listEvents = process.env.PEERS_LIST !== undefined;

function record(c, time) {
  ++totalEvents;
  const jd = time.tt + J2000;
  if (listEvents) process.stderr.write(`${c.label}|${jd.toFixed(5)}\n`);
  if (jd >= c.jdFrom && jd < c.jdTo) ++c.n;
}

function timeOfJdTT(jd) { return A.AstroTime.FromTerrestrialTime(jd - J2000); }
function spanStart(year) { return timeOfJdTT(S.jdOfYear(year)); }
function spanEnd(year) { return timeOfJdTT(S.jdOfYear(year + 1)); }

// Derivatives by central differences, the way the library's own searches take them.
const DT = 0.01;
function wrap180(a) { let x = a % 360; if (x <= -180) x += 360; if (x > 180) x -= 360; return x; }
function geoEcliptic(body, t) { return A.Ecliptic(A.GeoVector(body, t, true)); }
function longitudeRate(body, t) {
  return wrap180(geoEcliptic(body, t.AddDays(DT / 2)).elon - geoEcliptic(body, t.AddDays(-DT / 2)).elon) / DT;
}
function distanceRate(body, t) {
  return (A.GeoVector(body, t.AddDays(DT / 2), true).Length() - A.GeoVector(body, t.AddDays(-DT / 2), true).Length()) / DT;
}
// The library's Search wants a function that rises through zero in [t1, t2].
function rising(f, t1, t2, what) {
  const t = A.Search(f, t1, t2, { dt_tolerance_seconds: 1 });
  if (!t) throw new Error(`no ${what} between ${t1} and ${t2}`);
  return t;
}
// The position a catalogue row holds for the event.
function geoPlace(body, t) { return geoEcliptic(body, t); }
function helioPlace(body, t) { return A.Ecliptic(A.HelioVector(body, t)); }

const Planets = {
  Mercury: { code: 0, period: 87.969 }, Venus: { code: 1, period: 224.701 },
  Mars: { code: 3, period: 686.98 }, Jupiter: { code: 4, period: 4332.59 },
  Saturn: { code: 5, period: 10759.22 }, Uranus: { code: 6, period: 30688.5 },
  Neptune: { code: 7, period: 60182.0 },
};
const Synodic = { Mercury: 115.88, Venus: 583.92, Mars: 779.94, Jupiter: 398.88,
  Saturn: 378.09, Uranus: 369.66, Neptune: 367.49 };

const families = {
  'seasons'() {
    const [y1, y2] = S.seasons;
    const names = [['JDSpring', 0, 3, 10, 'March equinox'], ['JDSummer', 90, 6, 10, 'June solstice'],
      ['JDAutumn', 180, 9, 10, 'September equinox'], ['JDWinter', 270, 12, 10, 'December solstice']];
    const cs = names.map(([col, , , , label]) => counter('Table_05', col, '1', y1, y2, label));
    // As Seasons(year) does, but valid for the years 0..99 too (Date.UTC maps them to 19xx).
    const find = (y, lon, month, day) => {
      const d = new Date(Date.UTC(2000, month - 1, day));
      d.setUTCFullYear(y);
      const t = A.SearchSunLongitude(lon, d, 20);
      if (!t) throw new Error(`no season ${lon} in ${y}`);
      A.SunPosition(t);
      return t;
    };
    for (let y = y1; y <= y2; ++y)
      names.forEach(([, lon, month, day], i) => record(cs[i], find(y, lon, month, day)));
    // The length of the last winter needs the next March equinox.
    find(y2 + 1, 0, 3, 10);
  },

  'phases'() {
    const [y1, y2] = S.phases;
    const labels = ['new Moon', 'first quarter', 'full Moon', 'last quarter'];
    const cs = labels.map((l, q) => counter('Table_06', 'JD', `Type=${q}`, y1, y2, l));
    const end = spanEnd(y2);
    for (let mq = A.SearchMoonQuarter(spanStart(y1)); mq.time.tt < end.tt; mq = A.NextMoonQuarter(mq)) {
      A.EclipticGeoMoon(mq.time);
      record(cs[mq.quarter], mq.time);
    }
  },

  'apsides-nodes'() {
    const [y1, y2] = S.apsidesNodes;
    const start = spanStart(y1), end = spanEnd(y2);
    // The Moon: perigee, apogee, ascending and descending node.
    const perigee = counter('Table_04', 'JD', 'BODY=9 AND Type=\'P\'', y1, y2, 'Moon perigee');
    const apogee = counter('Table_04', 'JD', 'BODY=9 AND Type=\'A\'', y1, y2, 'Moon apogee');
    for (let a = A.SearchLunarApsis(start); a.time.tt < end.tt; a = A.NextLunarApsis(a)) {
      A.EclipticGeoMoon(a.time);
      record(a.kind === A.ApsisKind.Pericenter ? perigee : apogee, a.time);
    }
    const asc = counter('Table_04', 'JD', 'BODY=9 AND Type=\'N\'', y1, y2, 'Moon ascending node');
    const desc = counter('Table_04', 'JD', 'BODY=9 AND Type=\'D\'', y1, y2, 'Moon descending node');
    for (let n = A.SearchMoonNode(start); n.time.tt < end.tt; n = A.NextMoonNode(n)) {
      A.EclipticGeoMoon(n.time);
      record(n.kind === A.NodeEventKind.Ascending ? asc : desc, n.time);
    }
    // The planets and the Earth: perihelion, aphelion (the library's search) and the nodes
    // on the ecliptic of date (a scan of the heliocentric latitude, refined by Search).
    const bodies = Object.entries(Planets).concat([['Earth', { code: 13, period: 365.256 }]]);
    for (const [name, { code, period }] of bodies) {
      const peri = counter('Table_04', 'JD', `BODY=${code} AND Type='P'`, y1, y2, `${name} perihelion`);
      const aph = counter('Table_04', 'JD', `BODY=${code} AND Type='A'`, y1, y2, `${name} aphelion`);
      for (let a = A.SearchPlanetApsis(name, start); a.time.tt < end.tt; a = A.NextPlanetApsis(name, a)) {
        helioPlace(name, a.time);
        record(a.kind === A.ApsisKind.Pericenter ? peri : aph, a.time);
      }
      if (name === 'Earth') continue;
      const nAsc = counter('Table_04', 'JD', `BODY=${code} AND Type='N'`, y1, y2, `${name} ascending node`);
      const nDesc = counter('Table_04', 'JD', `BODY=${code} AND Type='D'`, y1, y2, `${name} descending node`);
      const lat = (t) => helioPlace(name, t).elat;
      const step = period / 16;
      let t1 = start, b1 = lat(t1);
      while (t1.tt < end.tt) {
        const t2 = t1.AddDays(step), b2 = lat(t2);
        if (b1 <= 0 && b2 > 0) {
          const t = rising(lat, t1, t2, 'ascending node');
          if (t.tt < end.tt) record(nAsc, t);
        } else if (b1 >= 0 && b2 < 0) {
          const t = rising((x) => -lat(x), t1, t2, 'descending node');
          if (t.tt < end.tt) record(nDesc, t);
        }
        t1 = t2; b1 = b2;
      }
    }
  },

  'solar-eclipses'() {
    const [y1, y2] = S.eclipses;
    const c = counter('Table_08', 'JD', '1', y1, y2, 'solar eclipses');
    const end = spanEnd(y2);
    for (let e = A.SearchGlobalSolarEclipse(spanStart(y1)); e.peak.tt < end.tt; e = A.NextGlobalSolarEclipse(e.peak))
      record(c, e.peak);
  },

  'lunar-eclipses'() {
    const [y1, y2] = S.eclipses;
    const c = counter('Table_09', 'JD', '1', y1, y2, 'lunar eclipses');
    const end = spanEnd(y2);
    for (let e = A.SearchLunarEclipse(spanStart(y1)); e.peak.tt < end.tt; e = A.NextLunarEclipse(e.peak))
      record(c, e.peak);
  },

  // Mars..Neptune: conjunction, greatest distance, opposition, least distance, the two stations.
  'outer-phenomena'() {
    for (const [name, [y1, y2]] of Object.entries(S.outerPhenomena)) {
      const code = Planets[name].code, syn = Synodic[name];
      const w = (col, label) => counter('Table_10', col, `BODY=${code}`, y1, y2, `${name} ${label}`);
      const cC = w('JDC', 'conjunction'), cC1 = w('JDC1', 'greatest distance'), cO = w('JDO', 'opposition'),
        cO1 = w('JDO1', 'least distance'), cS1 = w('JDS1', 'retrograde station'), cS2 = w('JDS2', 'direct station');
      const end = spanEnd(y2);
      let conj = A.SearchRelativeLongitude(name, 180, spanStart(y1));
      while (conj.tt < end.tt) {
        const opp = A.SearchRelativeLongitude(name, 0, conj);
        const next = A.SearchRelativeLongitude(name, 180, opp);
        const s1 = rising((t) => -longitudeRate(name, t), conj, opp, 'retrograde station');
        const s2 = rising((t) => longitudeRate(name, t), opp, next, 'direct station');
        const far = rising((t) => -distanceRate(name, t), conj.AddDays(-syn / 4), conj.AddDays(syn / 4), 'greatest distance');
        const near = rising((t) => distanceRate(name, t), s1, s2, 'least distance');
        for (const [c, t] of [[cC, conj], [cC1, far], [cO, opp], [cO1, near], [cS1, s1], [cS2, s2]]) {
          geoPlace(name, t);
          record(c, t);
        }
        conj = next;
      }
    }
  },

  // Mercury, Venus: superior conjunction, greatest distance, inferior conjunction, least
  // distance, greatest eastern and western elongation, the two stations.
  'inner-phenomena'() {
    for (const [name, [y1, y2]] of Object.entries(S.innerPhenomena)) {
      const code = Planets[name].code, syn = Synodic[name];
      const w = (col, label) => counter('Table_11', col, `BODY=${code}`, y1, y2, `${name} ${label}`);
      const cSup = w('JDSup', 'superior conjunction'), cSup1 = w('JDSup1', 'greatest distance'),
        cInf = w('JDInf', 'inferior conjunction'), cInf1 = w('JDInf1', 'least distance'),
        cEE = w('JDEE', 'greatest eastern elongation'), cWE = w('JDWE', 'greatest western elongation'),
        cS1 = w('JDS1', 'retrograde station'), cS2 = w('JDS2', 'direct station');
      const end = spanEnd(y2);
      let sup = A.SearchRelativeLongitude(name, 180, spanStart(y1));
      while (sup.tt < end.tt) {
        const ee = A.SearchMaxElongation(name, sup);
        const inf = A.SearchRelativeLongitude(name, 0, sup);
        const we = A.SearchMaxElongation(name, inf);
        const next = A.SearchRelativeLongitude(name, 180, inf);
        const s1 = rising((t) => -longitudeRate(name, t), ee.time, inf, 'retrograde station');
        const s2 = rising((t) => longitudeRate(name, t), inf, we.time, 'direct station');
        const far = rising((t) => -distanceRate(name, t), sup.AddDays(-syn / 4), sup.AddDays(syn / 4), 'greatest distance');
        const near = rising((t) => distanceRate(name, t), s1, s2, 'least distance');
        for (const [c, t] of [[cSup, sup], [cSup1, far], [cInf, inf], [cInf1, near], [cEE, ee.time],
          [cWE, we.time], [cS1, s1], [cS2, s2]]) {
          geoPlace(name, t);
          record(c, t);
        }
        sup = next;
      }
    }
  },

  'transits'() {
    for (const [name, [y1, y2]] of Object.entries(S.transits)) {
      const c = counter('Table_13', 'JD0', `Body=${Planets[name].code}`, y1, y2, `transits of ${name}`);
      const end = spanEnd(y2);
      for (let tr = A.SearchTransit(name, spanStart(y1)); tr.peak.tt < end.tt; tr = A.NextTransit(name, tr.finish))
        record(c, tr.peak);
    }
  },

  // Rise, upper culmination and set of the Moon at Berlin, each with the Moon's azimuth or
  // altitude, its phase and the Sun's altitude, as the table's row holds them.
  'moon-rcs'() {
    const { lat, lon, firstDayJdUT, days } = S.moonRcs;
    const obs = new A.Observer(lat, lon, 0);
    const start = A.MakeTime(firstDayJdUT - J2000), end = start.AddDays(days);
    const extras = (t) => {
      const eq = A.Equator(A.Body.Moon, t, obs, true, true);
      A.Horizon(t, obs, eq.ra, eq.dec, 'normal');
      A.Illumination(A.Body.Moon, t);
      const sun = A.Equator(A.Body.Sun, t, obs, true, true);
      A.Horizon(t, obs, sun.ra, sun.dec, 'normal');
    };
    const kinds = [['rise', (t) => A.SearchRiseSet(A.Body.Moon, obs, +1, t, 2)],
      ['culmination', (t) => A.SearchHourAngle(A.Body.Moon, obs, 0, t, +1).time],
      ['set', (t) => A.SearchRiseSet(A.Body.Moon, obs, -1, t, 2)]];
    for (const [label, next] of kinds) {
      const c = { table: 'rcs', column: label, where: '1', label: `Moon ${label}`, n: 0,
        jdFrom: firstDayJdUT, jdTo: firstDayJdUT + days };
      counters.push(c);
      for (let t = next(start); t && t.ut < end.ut; t = next(t.AddDays(0.01))) {
        extras(t);
        ++totalEvents;
        ++c.n;   // the window is the whole table: UT days, as the table counts them
      }
    }
  },
};

const family = process.argv[2];
if (!families[family]) {
  console.error(`usage: node ae_jobs.js FAMILY\nFAMILY: ${Object.keys(families).join(' ')}`);
  process.exit(2);
}
families[family]();
for (const c of counters)
  console.log(['count', c.table, c.column, c.where, c.jdFrom.toFixed(1), c.jdTo.toFixed(1), c.n, c.label].join('|'));
console.log(`total ${totalEvents}`);
