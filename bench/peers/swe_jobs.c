/*
 * The event-catalogue jobs done with the Swiss Ephemeris, one family per process, so
 * that run.sh can time each family as a whole process beside quorvane-cli.
 *
 *   swe_jobs FAMILY [EPHEMERIS_DIR]
 *
 * FAMILY: apsides-nodes seasons phases solar-eclipses lunar-eclipses outer-phenomena
 *         inner-phenomena transits moon-rcs
 * EPHEMERIS_DIR: the Swiss Ephemeris files (default /usr/share/libswe/ephe, where Debian's
 *         swe-standard-data puts the .se1 files derived from JPL DE431).
 *
 * The library searches eclipses (swe_sol_eclipse_when_glob, swe_lun_eclipse_when) and
 * rise, culmination and set (swe_rise_trans) itself; every other event is a root of a
 * function of swe_calc's positions and speeds: Newton's method where the speed is the
 * derivative (seasons, phases, the Moon's nodes), elsewhere a scan in steps with the
 * Illinois variant of regula falsi on the bracket found. Each family searches the same
 * events over the same years as the catalogue builder (spans.conf) and computes the
 * body's position at every event, as a catalogue row holds one. Nothing is stored.
 *
 * Output, one line per kind of event:
 *   count|TABLE|COLUMN|WHERE|JD_FROM|JD_TO|N|LABEL
 * N: events of that kind with the instant (TT) in [JD_FROM, JD_TO), the span less one year
 * at each end; TABLE/COLUMN/WHERE: where the same events are in the catalogue. Then
 * 'total N' (every event found) and 'info|...' lines naming the ephemeris files used.
 * With PEERS_LIST set in the environment, every event goes to standard error as
 * LABEL|JD (TT), to find which events differ where the counts do.
 *
 * Build: cc -O2 -o swe_jobs swe_jobs.c -lswe -lm
 */
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <swephexp.h>

#define TOL_DAYS 1e-5 /* about a second, as the other programs search */

static char spans_path[1024];

static void die(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  fputs("swe_jobs: ", stderr);
  vfprintf(stderr, fmt, ap);
  fputc('\n', stderr);
  va_end(ap);
  exit(1);
}

/* ---- spans and counters ---------------------------------------------------------- */

static void span(const char *key, int *first, int *last) {
  FILE *f = fopen(spans_path, "r");
  char line[256], k[64];
  int a, b;
  if (!f) die("cannot read %s", spans_path);
  while (fgets(line, sizeof line, f)) {
    if (line[0] == '#') continue;
    if (sscanf(line, "%63s %d %d", k, &a, &b) == 3 && strcmp(k, key) == 0) {
      fclose(f);
      *first = a;
      *last = b;
      return;
    }
  }
  die("%s has no %s", spans_path, key);
}

/* Julian day of January 1, 0h, of an astronomical year: Julian calendar before 1583. */
static double jd_of_year(int y) { return swe_julday(y, 1, 1, 0.0, y < 1583 ? SE_JUL_CAL : SE_GREG_CAL); }

typedef struct {
  char table[16], column[16], where[48], label[64];
  double jd_from, jd_to;
  long n;
} Counter;

static Counter counters[128];
static int ncounters;
static long total_events;

/* Events are compared over the span less one year at each end, so that an event a few
 * minutes either side of the span's edge counts against neither program. */
static Counter *counter(const char *table, const char *column, const char *where, int first,
                        int last, const char *label) {
  Counter *c = &counters[ncounters++];
  snprintf(c->table, sizeof c->table, "%s", table);
  snprintf(c->column, sizeof c->column, "%s", column);
  snprintf(c->where, sizeof c->where, "%s", where);
  snprintf(c->label, sizeof c->label, "%s", label);
  c->jd_from = jd_of_year(first + 1);
  c->jd_to = jd_of_year(last);
  c->n = 0;
  return c;
}

/* The ephemeris files the events came from (planets and Moon), to name them at the end. */
static struct {
  char path[256];
  int denum;
} files[64];
static int nfiles;

static void note_files(void) {
  for (int ifno = 0; ifno <= 1; ++ifno) {
    double from, to;
    int denum = 0, i = 0;
    const char *file = swe_get_current_file_data(ifno, &from, &to, &denum);
    if (!file || !*file) continue;
    while (i < nfiles && strcmp(files[i].path, file) != 0) ++i;
    if (i == nfiles && nfiles < 64) {
      snprintf(files[nfiles].path, sizeof files[nfiles].path, "%s", file);
      files[nfiles++].denum = denum;
    }
  }
}

static int list_events; /* PEERS_LIST set: every event on standard error */

static void record(Counter *c, double jd_tt) {
  note_files();
  if (list_events) fprintf(stderr, "%s|%.5f\n", c->label, jd_tt);
  ++total_events;
  if (jd_tt >= c->jd_from && jd_tt < c->jd_to) ++c->n;
}

/* ---- positions ------------------------------------------------------------------- */

static const int32 EPHE = SEFLG_SWIEPH;

/* swe_calc on the ephemeris files, or stop: a silent fall-back to the analytical theory
 * would time another computation. */
static void calc(int ipl, double tjd_tt, int32 flags, double *xx) {
  char serr[AS_MAXCH];
  int32 r = swe_calc(tjd_tt, ipl, flags | EPHE, xx, serr);
  if (r < 0) die("swe_calc: %s", serr);
  if (!(r & SEFLG_SWIEPH)) die("the ephemeris files are not used at JD %.1f: %s", tjd_tt, serr);
}

static double wrap180(double a) {
  a = fmod(a, 360.0);
  if (a <= -180.0) a += 360.0;
  if (a > 180.0) a -= 360.0;
  return a;
}

#define GEO (SEFLG_SPEED)                                  /* apparent, ecliptic of date */
#define HELIO (SEFLG_SPEED | SEFLG_HELCTR | SEFLG_TRUEPOS) /* geometric heliocentric */

/* ---- root finding ---------------------------------------------------------------- */

typedef double (*Fn)(double t, const void *ctx);

/* Illinois regula falsi on [a, b], f(a) and f(b) of opposite signs. */
static double refine(Fn f, const void *ctx, double a, double fa, double b, double fb) {
  int side = 0;
  for (int i = 0; i < 100; ++i) {
    double t = (a * fb - b * fa) / (fb - fa);
    double ft = f(t, ctx);
    if (fabs(b - a) < TOL_DAYS || ft == 0.0) return t;
    if ((ft > 0) == (fb > 0)) {
      b = t;
      fb = ft;
      if (side == -1) fa /= 2;
      side = -1;
    } else {
      a = t;
      fa = ft;
      if (side == +1) fb /= 2;
      side = +1;
    }
    if (fabs(b - a) < TOL_DAYS) return (a + b) / 2;
  }
  return (a + b) / 2;
}

/* The first root of f from t on, stepping by h (backwards in time if h < 0) up to `limit`:
 * dir +1 a rise through zero (forwards in time), -1 a fall, 0 either. A change of sign
 * between values beyond `jump` (a wrapped angle passing +-180) is no root. Returns NAN if
 * there is none before `limit`. */
static double next_root(Fn f, const void *ctx, double t, double h, int dir, double jump,
                        double limit) {
  double f1 = f(t, ctx);
  for (double t1 = t; h > 0 ? t1 < limit : t1 > limit;) {
    double t2 = t1 + h, f2 = f(t2, ctx);
    double ta = h > 0 ? t1 : t2, fa = h > 0 ? f1 : f2, tb = h > 0 ? t2 : t1, fb = h > 0 ? f2 : f1;
    int rises = fa <= 0 && fb > 0, falls = fa >= 0 && fb < 0;
    if ((rises && dir >= 0) || (falls && dir <= 0))
      if (fabs(fa) < jump && fabs(fb) < jump) return refine(f, ctx, ta, fa, tb, fb);
    t1 = t2;
    f1 = f2;
  }
  return NAN;
}

/* The root of f in [a, b], where f changes sign once. */
static double root_in(Fn f, const void *ctx, double a, double b, const char *what) {
  double fa = f(a, ctx), fb = f(b, ctx);
  if ((fa > 0) == (fb > 0)) die("no %s between JD %.2f and %.2f", what, a, b);
  return refine(f, ctx, a, fa, b, fb);
}

static double must(double t, const char *what) {
  if (isnan(t)) die("no %s found", what);
  return t;
}

/* ---- functions of time whose roots are the events ---------------------------------- */

typedef struct {
  int ipl;
  double target;
} Target;

/* Geocentric apparent longitude of a body minus the Sun's, less a target (degrees). */
static double lon_diff(double t, const void *c) {
  const Target *g = c;
  double p[6], s[6];
  calc(g->ipl, t, GEO, p);
  calc(SE_SUN, t, GEO, s);
  return wrap180(p[0] - s[0] - g->target);
}
static double lon_speed(double t, const void *c) {
  double p[6];
  calc(((const Target *)c)->ipl, t, GEO, p);
  return p[3];
}
static double geo_distance_speed(double t, const void *c) {
  double p[6];
  calc(((const Target *)c)->ipl, t, GEO, p);
  return p[5];
}
static double geo_true_distance_speed(double t, const void *c) {
  double p[6];
  calc(((const Target *)c)->ipl, t, GEO | SEFLG_TRUEPOS, p);
  return p[5];
}
static double helio_distance_speed(double t, const void *c) {
  double p[6];
  calc(((const Target *)c)->ipl, t, HELIO, p);
  return p[5];
}
static double geo_latitude(double t, const void *c) {
  double p[6];
  calc(((const Target *)c)->ipl, t, GEO, p);
  return p[1];
}
static double helio_latitude(double t, const void *c) {
  double p[6];
  calc(((const Target *)c)->ipl, t, HELIO, p);
  return p[1];
}
/* Rate of the angular distance of a planet from the Sun (degrees a day), from the
 * ecliptic places and their speeds. */
static double elongation_rate(double t, const void *c) {
  const double d2r = M_PI / 180.0;
  double p[6], s[6];
  calc(((const Target *)c)->ipl, t, GEO, p);
  calc(SE_SUN, t, GEO, s);
  double b1 = p[1] * d2r, b2 = s[1] * d2r, dl = (p[0] - s[0]) * d2r;
  double cosE = sin(b1) * sin(b2) + cos(b1) * cos(b2) * cos(dl);
  double dcos = (cos(b1) * sin(b2) - sin(b1) * cos(b2) * cos(dl)) * p[4] +
                (sin(b1) * cos(b2) - cos(b1) * sin(b2) * cos(dl)) * s[4] -
                cos(b1) * cos(b2) * sin(dl) * (p[3] - s[3]);
  return -dcos / sqrt(fmax(1e-30, 1.0 - cosE * cosE));
}

/* Newton's method on a longitude (index 0) or latitude (index 1) of swe_calc with its
 * speed, for a body alone or (minus_sun) relative to the Sun. */
static double newton(int ipl, int32 flags, int index, int minus_sun, double target, double t) {
  for (int i = 0; i < 20; ++i) {
    double p[6], s[6] = {0};
    calc(ipl, t, flags, p);
    if (minus_sun) calc(SE_SUN, t, flags, s);
    double f = p[index] - s[index] - target, v = p[index + 3] - s[index + 3];
    if (index == 0) f = wrap180(f);
    double dt = -f / v;
    t += dt;
    if (fabs(dt) < TOL_DAYS) return t;
  }
  return t;
}

/* The position at an event, as the catalogue row holds it. */
static void place(int ipl, double t, int32 flags) {
  double p[6];
  calc(ipl, t, flags, p);
}

/* ---- families ---------------------------------------------------------------------- */

static void seasons(void) {
  static const char *cols[4] = {"JDSpring", "JDSummer", "JDAutumn", "JDWinter"};
  static const char *labels[4] = {"March equinox", "June solstice", "September equinox",
                                  "December solstice"};
  int y1, y2;
  span("seasons", &y1, &y2);
  Counter *c[4];
  for (int k = 0; k < 4; ++k) c[k] = counter("Table_05", cols[k], "1", y1, y2, labels[k]);
  for (int y = y1; y <= y2 + 1; ++y) {
    /* The March equinox from the mean Sun at January 1, each next event from the one
     * before, by Newton on the apparent longitude. */
    double jd = jd_of_year(y);
    double mean = 280.46 + 0.9856474 * (jd - 2451545.0);
    double t = jd + fmod(fmod(-mean, 360) + 360, 360) / 0.9856474;
    for (int k = 0; k < 4; ++k) {
      t = newton(SE_SUN, GEO, 0, 0, 90.0 * k, k == 0 ? t : t + 365.2422 / 4);
      place(SE_SUN, t, GEO);
      if (y > y2) break; /* of the next year only the March equinox (the last winter) */
      record(c[k], t);
    }
  }
}

static void phases(void) {
  static const char *labels[4] = {"new Moon", "first quarter", "full Moon", "last quarter"};
  int y1, y2;
  span("phases", &y1, &y2);
  Counter *c[4];
  for (int q = 0; q < 4; ++q) {
    char where[16];
    snprintf(where, sizeof where, "Type=%d", q);
    c[q] = counter("Table_06", "JD", where, y1, y2, labels[q]);
  }
  const double start = jd_of_year(y1), end = jd_of_year(y2 + 1), rate = 360.0 / 29.530589;
  double m[6], s[6];
  calc(SE_MOON, start, GEO, m);
  calc(SE_SUN, start, GEO, s);
  double elong = fmod(fmod(m[0] - s[0], 360) + 360, 360);
  int q = ((int)floor(elong / 90.0) + 1) % 4;
  double t = start + fmod(fmod(90.0 * q - elong, 360) + 360, 360) / rate;
  for (;;) {
    t = newton(SE_MOON, GEO, 0, 1, 90.0 * q, t);
    if (t >= end) break;
    if (t >= start) {
      place(SE_MOON, t, GEO);
      record(c[q], t);
    }
    q = (q + 1) % 4;
    t += 29.530589 / 4;
  }
}

typedef struct {
  double t, v;
  int is_max;
} Extreme;

/* Perturbations add side extremes next to the true one (the Sun's wobble in a planet's
 * heliocentric distance, the Moon near some apogees): keep an extreme only when no
 * extreme of its kind within `window` days is more extreme, then of neighbours of one
 * kind the more extreme, so that maxima and minima alternate. Returns the count kept. */
static size_t keep_one_per_revolution(Extreme *e, size_t n, double window) {
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    int keep = 1;
    for (size_t j = i; keep && j-- > 0 && e[i].t - e[j].t <= window;)
      if (e[j].is_max == e[i].is_max && (e[i].is_max ? e[j].v > e[i].v : e[j].v < e[i].v)) keep = 0;
    for (size_t j = i + 1; keep && j < n && e[j].t - e[i].t <= window; ++j)
      if (e[j].is_max == e[i].is_max && (e[i].is_max ? e[j].v > e[i].v : e[j].v < e[i].v)) keep = 0;
    if (keep) e[k++] = e[i];
  }
  size_t m = 0;
  for (size_t i = 0; i < k; ++i) {
    if (m > 0 && e[m - 1].is_max == e[i].is_max) {
      if (e[i].is_max ? e[i].v > e[m - 1].v : e[i].v < e[m - 1].v) e[m - 1] = e[i];
    } else {
      e[m++] = e[i];
    }
  }
  return m;
}

/* Extremes of a distance in [start, end): roots of its speed found in steps of h, with the
 * distance there, filtered to one per revolution. After a root the scan goes on for 0.15
 * revolution (side extremes lie close to the true one), then jumps to 0.35 revolution after
 * it, as the next extreme of the other kind is half a revolution on. */
static size_t distance_extremes(int ipl, int32 flags, Fn speed, double start, double end,
                                double h, double period, Extreme **out) {
  /* The filter needs the neighbours of the first and last extremes too: scan from 0.6
   * revolution before the span to 0.6 after it. */
  const double from = start - 0.6 * period, to = end + 0.6 * period;
  Target g = {ipl, 0};
  size_t cap = (size_t)((to - from) / period * 2 + 64), n = 0;
  Extreme *e = malloc(cap * sizeof *e);
  double t1 = from, f1 = speed(t1, &g), jump_at = INFINITY, last = 0;
  while (t1 < to) {
    double t2 = t1 + h, f2 = speed(t2, &g);
    if ((f1 > 0) != (f2 > 0)) {
      double t = refine(speed, &g, t1, f1, t2, f2), p[6];
      calc(ipl, t, flags, p);
      if (n == cap) e = realloc(e, (cap *= 2) * sizeof *e);
      e[n++] = (Extreme){t, p[2], f1 > 0};
      if (!(t - last < 0.15 * period)) jump_at = t + 0.15 * period, last = t;
    }
    if (t2 >= jump_at) {
      t2 = last + 0.35 * period;
      f2 = speed(t2, &g);
      jump_at = INFINITY;
    }
    t1 = t2;
    f1 = f2;
  }
  n = keep_one_per_revolution(e, n, 0.3 * period);
  size_t k = 0;
  for (size_t i = 0; i < n; ++i)
    if (e[i].t >= start && e[i].t < end) e[k++] = e[i];
  *out = e;
  return k;
}

static void apsides_nodes(void) {
  int y1, y2;
  span("apsides-nodes", &y1, &y2);
  const double start = jd_of_year(y1), end = jd_of_year(y2 + 1);

  /* The Moon: perigee and apogee (true geocentric distance), ascending and descending node
   * (latitude of date). */
  Counter *perigee = counter("Table_04", "JD", "BODY=9 AND Type='P'", y1, y2, "Moon perigee");
  Counter *apogee = counter("Table_04", "JD", "BODY=9 AND Type='A'", y1, y2, "Moon apogee");
  Extreme *e;
  size_t n = distance_extremes(SE_MOON, GEO | SEFLG_TRUEPOS, geo_true_distance_speed, start, end,
                               1.0, 27.554550, &e);
  for (size_t i = 0; i < n; ++i) record(e[i].is_max ? apogee : perigee, e[i].t);
  free(e);
  Counter *asc = counter("Table_04", "JD", "BODY=9 AND Type='N'", y1, y2, "Moon ascending node");
  Counter *desc = counter("Table_04", "JD", "BODY=9 AND Type='D'", y1, y2, "Moon descending node");
  Target moon = {SE_MOON, 0};
  /* The first node by a scan, each next one by Newton from half a draconic month on. */
  for (double t = must(next_root(geo_latitude, &moon, start, 1.0, 0, 1e9, end), "Moon node");
       t < end; t = newton(SE_MOON, GEO, 1, 0, 0.0, t + 27.212221 / 2)) {
    double p[6];
    calc(SE_MOON, t, GEO, p);
    if (t >= start) record(p[4] > 0 ? asc : desc, t);
  }

  /* The planets and the Earth: perihelion, aphelion (heliocentric distance) and the nodes
   * (heliocentric latitude of date, not for the Earth). */
  static const struct {
    const char *name;
    int ipl, code;
    double period;
  } planets[] = {{"Mercury", SE_MERCURY, 0, 87.969},  {"Venus", SE_VENUS, 1, 224.701},
                 {"Earth", SE_EARTH, 13, 365.256},    {"Mars", SE_MARS, 3, 686.98},
                 {"Jupiter", SE_JUPITER, 4, 4332.59}, {"Saturn", SE_SATURN, 5, 10759.22},
                 {"Uranus", SE_URANUS, 6, 30688.5},   {"Neptune", SE_NEPTUNE, 7, 60182.0}};
  for (size_t i = 0; i < sizeof planets / sizeof planets[0]; ++i) {
    char where[48], label[64];
    snprintf(where, sizeof where, "BODY=%d AND Type='P'", planets[i].code);
    snprintf(label, sizeof label, "%s perihelion", planets[i].name);
    Counter *peri = counter("Table_04", "JD", where, y1, y2, label);
    snprintf(where, sizeof where, "BODY=%d AND Type='A'", planets[i].code);
    snprintf(label, sizeof label, "%s aphelion", planets[i].name);
    Counter *aph = counter("Table_04", "JD", where, y1, y2, label);
    const double period = planets[i].period;
    n = distance_extremes(planets[i].ipl, HELIO, helio_distance_speed, start, end, period / 64,
                          period, &e);
    for (size_t k = 0; k < n; ++k) {
      place(planets[i].ipl, e[k].t, HELIO);
      record(e[k].is_max ? aph : peri, e[k].t);
    }
    free(e);
    if (planets[i].ipl == SE_EARTH) continue;
    snprintf(where, sizeof where, "BODY=%d AND Type='N'", planets[i].code);
    snprintf(label, sizeof label, "%s ascending node", planets[i].name);
    Counter *pasc = counter("Table_04", "JD", where, y1, y2, label);
    snprintf(where, sizeof where, "BODY=%d AND Type='D'", planets[i].code);
    snprintf(label, sizeof label, "%s descending node", planets[i].name);
    Counter *pdesc = counter("Table_04", "JD", where, y1, y2, label);
    Target g = {planets[i].ipl, 0};
    /* In steps of 1/32 revolution; after a node the next is at least 0.3 revolution on. */
    double h = period / 32, t1 = start, b1 = helio_latitude(t1, &g);
    while (t1 < end) {
      double t2 = t1 + h, b2 = helio_latitude(t2, &g);
      if ((b1 > 0) != (b2 > 0)) {
        double t = refine(helio_latitude, &g, t1, b1, t2, b2);
        if (t < end) {
          place(planets[i].ipl, t, HELIO);
          record(b2 > 0 ? pasc : pdesc, t);
        }
        t2 = t + 0.3 * period;
        b2 = helio_latitude(t2, &g);
      }
      t1 = t2;
      b1 = b2;
    }
  }
}

static const struct {
  const char *name;
  int ipl, code;
  double synodic;
} phen_planets[] = {{"Mercury", SE_MERCURY, 0, 115.88}, {"Venus", SE_VENUS, 1, 583.92},
                    {"Mars", SE_MARS, 3, 779.94},       {"Jupiter", SE_JUPITER, 4, 398.88},
                    {"Saturn", SE_SATURN, 5, 378.09},   {"Uranus", SE_URANUS, 6, 369.66},
                    {"Neptune", SE_NEPTUNE, 7, 367.49}};

static Counter *phen_counter(const char *table, const char *column, int code, int y1, int y2,
                             const char *name, const char *what) {
  char where[16], label[64];
  snprintf(where, sizeof where, "BODY=%d", code);
  snprintf(label, sizeof label, "%s %s", name, what);
  return counter(table, column, where, y1, y2, label);
}

/* Mars..Neptune: conjunction, greatest distance, opposition, least distance, the stations
 * before and after the opposition. */
static void outer_phenomena(void) {
  for (size_t i = 2; i < sizeof phen_planets / sizeof phen_planets[0]; ++i) {
    char key[32];
    int y1, y2;
    const char *name = phen_planets[i].name;
    snprintf(key, sizeof key, "outer.%s", name);
    span(key, &y1, &y2);
    const int code = phen_planets[i].code, ipl = phen_planets[i].ipl;
    Counter *cC = phen_counter("Table_10", "JDC", code, y1, y2, name, "conjunction");
    Counter *cC1 = phen_counter("Table_10", "JDC1", code, y1, y2, name, "greatest distance");
    Counter *cO = phen_counter("Table_10", "JDO", code, y1, y2, name, "opposition");
    Counter *cO1 = phen_counter("Table_10", "JDO1", code, y1, y2, name, "least distance");
    Counter *cS1 = phen_counter("Table_10", "JDS1", code, y1, y2, name, "retrograde station");
    Counter *cS2 = phen_counter("Table_10", "JDS2", code, y1, y2, name, "direct station");
    const double syn = phen_planets[i].synodic, h = syn / 50, end = jd_of_year(y2 + 1);
    const double far = 2 * syn;
    Target conj = {ipl, 0}, g = {ipl, 0};
    double c = must(next_root(lon_diff, &conj, jd_of_year(y1), h, -1, 90, end + far), "conjunction");
    while (c < end) {
      /* The difference of longitudes falls all the time (the Sun is faster), so Newton
       * finds the opposition and the next conjunction from half a synodic period on; the
       * stations lie a few steps before and after the opposition, the least distance
       * between them, the greatest distance within a quarter period of the conjunction. */
      double o = newton(ipl, GEO, 0, 1, 180.0, c + syn / 2);
      double next = newton(ipl, GEO, 0, 1, 0.0, o + syn / 2);
      double s1 = must(next_root(lon_speed, &g, o, -h, -1, 1e9, c), "station");
      double s2 = must(next_root(lon_speed, &g, o, h, +1, 1e9, next), "station");
      double dmax = root_in(geo_distance_speed, &g, c - syn / 4, c + syn / 4, "greatest distance");
      double dmin = root_in(geo_distance_speed, &g, s1, s2, "least distance");
      const double ts[6] = {c, dmax, o, dmin, s1, s2};
      Counter *cs[6] = {cC, cC1, cO, cO1, cS1, cS2};
      for (int k = 0; k < 6; ++k) {
        place(ipl, ts[k], GEO);
        record(cs[k], ts[k]);
      }
      c = next;
    }
  }
}

/* Mercury, Venus: superior conjunction, greatest distance, inferior conjunction, least
 * distance, greatest eastern and western elongation, the stations before and after the
 * inferior conjunction. */
static void inner_phenomena(void) {
  for (size_t i = 0; i < 2; ++i) {
    char key[32];
    int y1, y2;
    const char *name = phen_planets[i].name;
    snprintf(key, sizeof key, "inner.%s", name);
    span(key, &y1, &y2);
    const int code = phen_planets[i].code, ipl = phen_planets[i].ipl;
    Counter *cSup = phen_counter("Table_11", "JDSup", code, y1, y2, name, "superior conjunction");
    Counter *cSup1 = phen_counter("Table_11", "JDSup1", code, y1, y2, name, "greatest distance");
    Counter *cInf = phen_counter("Table_11", "JDInf", code, y1, y2, name, "inferior conjunction");
    Counter *cInf1 = phen_counter("Table_11", "JDInf1", code, y1, y2, name, "least distance");
    Counter *cEE = phen_counter("Table_11", "JDEE", code, y1, y2, name, "greatest eastern elongation");
    Counter *cWE = phen_counter("Table_11", "JDWE", code, y1, y2, name, "greatest western elongation");
    Counter *cS1 = phen_counter("Table_11", "JDS1", code, y1, y2, name, "retrograde station");
    Counter *cS2 = phen_counter("Table_11", "JDS2", code, y1, y2, name, "direct station");
    const double syn = phen_planets[i].synodic, h = syn / 50, end = jd_of_year(y2 + 1);
    const double far = 2 * syn;
    Target g = {ipl, 0};
    /* The planet passes the Sun eastwards at the superior conjunction (the difference of
     * longitudes rises through 0) and westwards at the inferior one (it falls). */
    double sup = must(next_root(lon_diff, &g, jd_of_year(y1), h, +1, 90, end + far), "superior conjunction");
    while (sup < end) {
      /* From the superior conjunction on, in steps of 1/50 of the synodic period: the
       * greatest eastern elongation (not before 1/8 period), the station, the inferior
       * conjunction, the station, the greatest western elongation, the next superior
       * conjunction (not before 1/8 period); the least distance between the stations, the
       * greatest within a quarter period of the superior conjunction. */
      double ee = must(next_root(elongation_rate, &g, sup + syn / 8, h, -1, 1e9, sup + far), "eastern elongation");
      double s1 = must(next_root(lon_speed, &g, ee, h, -1, 1e9, ee + far), "station");
      double inf = must(next_root(lon_diff, &g, s1, h, -1, 90, s1 + far), "inferior conjunction");
      double s2 = must(next_root(lon_speed, &g, inf, h, +1, 1e9, inf + far), "station");
      double we = must(next_root(elongation_rate, &g, s2, h, -1, 1e9, s2 + far), "western elongation");
      double next = must(next_root(lon_diff, &g, we + syn / 8, h, +1, 90, we + far), "superior conjunction");
      double dmax = root_in(geo_distance_speed, &g, sup - syn / 4, sup + syn / 4, "greatest distance");
      double dmin = root_in(geo_distance_speed, &g, s1, s2, "least distance");
      const double ts[8] = {sup, dmax, inf, dmin, ee, we, s1, s2};
      Counter *cs[8] = {cSup, cSup1, cInf, cInf1, cEE, cWE, cS1, cS2};
      for (int k = 0; k < 8; ++k) {
        place(ipl, ts[k], GEO);
        record(cs[k], ts[k]);
      }
      sup = next;
    }
  }
}

/* Transits of Mercury and Venus: at each inferior conjunction close enough to the Sun,
 * the least angular distance of the centres (golden section) against the sum of the
 * semidiameters (external contact seen from the Earth's centre). */
static double separation(double t, int ipl, double *limit) {
  const double d2r = M_PI / 180.0, au_km = 149597870.7;
  const double radius_km = ipl == SE_MERCURY ? 2439.7 : 6051.8;
  double p[6], s[6];
  calc(ipl, t, GEO, p);
  calc(SE_SUN, t, GEO, s);
  double cosd = sin(p[1] * d2r) * sin(s[1] * d2r) + cos(p[1] * d2r) * cos(s[1] * d2r) * cos((p[0] - s[0]) * d2r);
  /* The solar semidiameter of the eclipse and transit canons, 959.63" at 1 AU. */
  *limit = (959.63 / 3600.0) * d2r / s[2] + asin(radius_km / (p[2] * au_km));
  return acos(fmin(1.0, cosd));
}

static void transits(void) {
  for (size_t i = 0; i < 2; ++i) {
    char key[32], where[16], label[64];
    int y1, y2;
    const char *name = phen_planets[i].name;
    snprintf(key, sizeof key, "transits.%s", name);
    span(key, &y1, &y2);
    const int ipl = phen_planets[i].ipl;
    snprintf(where, sizeof where, "Body=%d", phen_planets[i].code);
    snprintf(label, sizeof label, "transits of %s", name);
    Counter *c = counter("Table_13", "JD0", where, y1, y2, label);
    const double syn = phen_planets[i].synodic, h = syn / 50, end = jd_of_year(y2 + 1);
    Target g = {ipl, 0};
    for (double inf = next_root(lon_diff, &g, jd_of_year(y1), h, -1, 90, end); !isnan(inf) && inf < end;
         inf = next_root(lon_diff, &g, inf + syn / 2, h, -1, 90, end)) {
      double p[6];
      calc(ipl, inf, GEO, p);
      if (fabs(p[1]) > 0.6) continue; /* far above or below the Sun */
      const double gr = (sqrt(5.0) - 1) / 2;
      double a = inf - 0.5, b = inf + 0.5, lim;
      double x1 = b - gr * (b - a), x2 = a + gr * (b - a);
      double f1 = separation(x1, ipl, &lim), f2 = separation(x2, ipl, &lim);
      while (b - a > TOL_DAYS) {
        if (f1 < f2) {
          b = x2; x2 = x1; f2 = f1; x1 = b - gr * (b - a); f1 = separation(x1, ipl, &lim);
        } else {
          a = x1; x1 = x2; f1 = f2; x2 = a + gr * (b - a); f2 = separation(x2, ipl, &lim);
        }
      }
      double mid = (a + b) / 2;
      if (separation(mid, ipl, &lim) < lim) record(c, mid);
    }
  }
}

/* Eclipses: the library's global searches, then the circumstances at greatest eclipse
 * (where and how much), as the canon rows hold them. The searches work in UT. */
static void solar_eclipses(void) {
  int y1, y2;
  char serr[AS_MAXCH];
  span("eclipses", &y1, &y2);
  Counter *c = counter("Table_08", "JD", "1", y1, y2, "solar eclipses");
  const double end = jd_of_year(y2 + 1);
  double tret[10], geopos[10], attr[20];
  for (double t = jd_of_year(y1);;) {
    if (swe_sol_eclipse_when_glob(t, EPHE, 0, tret, 0, serr) < 0) die("%s", serr);
    double tt = tret[0] + swe_deltat(tret[0]);
    if (tt >= end) break;
    if (swe_sol_eclipse_where(tret[0], EPHE, geopos, attr, serr) < 0) die("%s", serr);
    record(c, tt);
    t = tret[0] + 1;
  }
}

static void lunar_eclipses(void) {
  int y1, y2;
  char serr[AS_MAXCH];
  span("eclipses", &y1, &y2);
  Counter *c = counter("Table_09", "JD", "1", y1, y2, "lunar eclipses");
  const double end = jd_of_year(y2 + 1);
  double tret[10], attr[20], geopos[3] = {0, 0, 0};
  for (double t = jd_of_year(y1);;) {
    if (swe_lun_eclipse_when(t, EPHE, 0, tret, 0, serr) < 0) die("%s", serr);
    double tt = tret[0] + swe_deltat(tret[0]);
    if (tt >= end) break;
    if (swe_lun_eclipse_how(tret[0], EPHE, geopos, attr, serr) < 0) die("%s", serr);
    record(c, tt);
    t = tret[0] + 1;
  }
}

/* Rise, upper culmination and set of the Moon at Berlin for 3653 days from 2011 January 1
 * (UT), each with the Moon's azimuth and altitude, its phase and the Sun's altitude, as the
 * table's row holds them; the table's weather (1010 mbar, 10 deg C). */
static void moon_rcs(void) {
  static const struct {
    int32 rsmi;
    const char *label;
  } kinds[3] = {{SE_CALC_RISE, "rise"}, {SE_CALC_MTRANSIT, "culmination"}, {SE_CALC_SET, "set"}};
  double geopos[3] = {13.405, 52.52, 0};
  const double first = 2455562.5, days = 3653, press = 1010, temp = 10;
  char serr[AS_MAXCH];
  for (int k = 0; k < 3; ++k) {
    Counter *c = &counters[ncounters++];
    snprintf(c->table, sizeof c->table, "rcs");
    snprintf(c->column, sizeof c->column, "%s", kinds[k].label);
    snprintf(c->where, sizeof c->where, "1");
    snprintf(c->label, sizeof c->label, "Moon %s", kinds[k].label);
    c->jd_from = first;
    c->jd_to = first + days;
    c->n = 0;
    double t = first, tret;
    for (;;) {
      if (swe_rise_trans(t, SE_MOON, NULL, EPHE, kinds[k].rsmi, geopos, press, temp, &tret, serr) < 0)
        die("%s", serr);
      if (tret >= first + days) break;
      double x[6], az[3], attr[20];
      for (int body = SE_SUN; body <= SE_MOON; ++body) {
        if (swe_calc_ut(tret, body, EPHE | SEFLG_EQUATORIAL, x, serr) < 0) die("%s", serr);
        swe_azalt(tret, SE_EQU2HOR, geopos, press, temp, x, az);
      }
      if (swe_pheno_ut(tret, SE_MOON, EPHE, attr, serr) < 0) die("%s", serr);
      note_files();
      ++total_events;
      ++c->n;
      t = tret + 0.01;
    }
  }
}

int main(int argc, char **argv) {
  static const struct {
    const char *name;
    void (*run)(void);
  } families[] = {{"apsides-nodes", apsides_nodes},     {"seasons", seasons},
                  {"phases", phases},                   {"solar-eclipses", solar_eclipses},
                  {"lunar-eclipses", lunar_eclipses},   {"outer-phenomena", outer_phenomena},
                  {"inner-phenomena", inner_phenomena}, {"transits", transits},
                  {"moon-rcs", moon_rcs}};
  const size_t nfam = sizeof families / sizeof families[0];
  size_t f = 0;
  while (argc >= 2 && f < nfam && strcmp(argv[1], families[f].name) != 0) ++f;
  if (argc < 2 || argc > 3 || f == nfam) {
    fprintf(stderr, "usage: swe_jobs FAMILY [EPHEMERIS_DIR]\nFAMILY:");
    for (size_t i = 0; i < nfam; ++i) fprintf(stderr, " %s", families[i].name);
    fputc('\n', stderr);
    return 2;
  }
  /* spans.conf lies beside the program's source, where run.sh builds it. */
  const char *slash = strrchr(argv[0], '/');
  snprintf(spans_path, sizeof spans_path, "%.*sspans.conf", slash ? (int)(slash - argv[0] + 1) : 0, argv[0]);
  const char *env = getenv("SWE_SPANS");
  if (env) snprintf(spans_path, sizeof spans_path, "%s", env);
  list_events = getenv("PEERS_LIST") != NULL;
  swe_set_ephe_path(argc == 3 ? argv[2] : "/usr/share/libswe/ephe");

  families[f].run();

  for (int i = 0; i < ncounters; ++i)
    printf("count|%s|%s|%s|%.1f|%.1f|%ld|%s\n", counters[i].table, counters[i].column,
           counters[i].where, counters[i].jd_from, counters[i].jd_to, counters[i].n, counters[i].label);
  printf("total %ld\n", total_events);
  for (int i = 0; i < nfiles; ++i) printf("info|%s|DE%d\n", files[i].path, files[i].denum);
  swe_close();
  return 0;
}
