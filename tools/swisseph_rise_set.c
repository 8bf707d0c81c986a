/* Rise and set of the Sun and the Moon for one place and one year from the Swiss
 * Ephemeris (Astrodienst AG; the Debian packages libswe-dev and swe-standard-data, whose
 * .se1 files are fitted to JPL DE431; AGPL-3.0). It is a reference for our own rise/set
 * calculator and is not part of the program: tools/make_rise_set_reference.sh compiles
 * and runs it.
 *
 * Usage: swisseph_rise_set LAT LON_EAST YEAR CONVENTION [SUN_H0 MOON_H0] [--height M]
 *   CONVENTION
 *     threshold  the body's centre crosses a given true topocentric altitude (degrees):
 *                SUN_H0 for the Sun, MOON_H0 for the Moon (no refraction is added,
 *                the threshold carries it). Our calculator's convention: pass its
 *                threshold altitude (ThresholdAltitude) to compare like with like.
 *     almanac    the upper limb 34' below the true horizon: the Sun's centre at
 *                -34' - semidiameter (about -0.8333 deg), the Moon's topocentric centre
 *                at -34' - its topocentric semidiameter (distance of the day).
 *   --height M   the observer's height above sea level (default 0); it moves the
 *                topocentric place only: the horizon stays level at the observer.
 * Output, one event a line in time order, all of YEAR in UT (Swiss Ephemeris Delta T):
 *   BODY KIND YYYY-MM-DDThh:mm:ss JD_UT
 * with BODY Sun or Moon and KIND r (rise) or s (set).
 *
 * The search is swe_rise_trans_true_hor, the library's general method (altitudes every
 * two hours over 28 hours, culminations inserted into the samples, then bisection), which
 * also serves polar latitudes; the next event is searched from just after the last one.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <swephexp.h>

static void PrintEvent(const char *body, char kind, double jdUT) {
  int year, month, day;
  double hour;
  /* Round to the second first so that 59.9995 s does not print as 60. */
  const double rounded = (double)(long long)(jdUT * 86400.0 + 0.5) / 86400.0;
  swe_revjul(rounded, SE_GREG_CAL, &year, &month, &day, &hour);
  const long seconds = (long)(hour * 3600.0 + 0.5);
  printf("%s %c %04d-%02d-%02dT%02ld:%02ld:%02ld %.6f\n", body, kind, year, month, day,
         seconds / 3600, seconds / 60 % 60, seconds % 60, jdUT);
}

/* Events of one kind (SE_CALC_RISE or SE_CALC_SET) in [jdFrom, jdTo), appended to the
 * arrays; returns the new count. */
static int Events(int body, int kind, int flags, double *geopos, double horhgt,
                  double jdFrom, double jdTo, double *jds, int count, int capacity) {
  char serr[AS_MAXCH];
  double t = jdFrom;
  while (t < jdTo && count < capacity) {
    double tret[10] = {0};
    const int32 rc = swe_rise_trans_true_hor(t, body, NULL, SEFLG_SWIEPH, kind | flags,
                                             geopos, 0.0, 0.0, horhgt, tret, serr);
    if (rc == ERR) {
      fprintf(stderr, "swe_rise_trans_true_hor: %s\n", serr);
      exit(1);
    }
    if (rc == -2) {  /* none within the 26 hours searched after t */
      t += 1.0;
      continue;
    }
    if (tret[0] >= jdTo) break;
    jds[count++] = tret[0];
    t = tret[0] + 1e-4;  /* 8.6 s: past this event, before any next one of its kind */
  }
  return count;
}

typedef struct {
  double jd;
  char kind;
} TEvent;

static int ByTime(const void *a, const void *b) {
  const double d = ((const TEvent *)a)->jd - ((const TEvent *)b)->jd;
  return d < 0 ? -1 : d > 0;
}

int main(int argc, char **argv) {
  if (argc < 5 || (strcmp(argv[4], "threshold") == 0 && argc < 7)) {
    fprintf(stderr, "usage: %s LAT LON_EAST YEAR threshold SUN_H0 MOON_H0\n"
                    "       %s LAT LON_EAST YEAR almanac\n", argv[0], argv[0]);
    return 2;
  }
  double geopos[3] = {atof(argv[2]), atof(argv[1]), 0.0};
  if (argc >= 7 && strcmp(argv[argc - 2], "--height") == 0) geopos[2] = atof(argv[argc - 1]);
  const int year = atoi(argv[3]);
  const int threshold = strcmp(argv[4], "threshold") == 0;
  swe_set_ephe_path("/usr/share/libswe/ephe");
  const double jdFrom = swe_julday(year, 1, 1, 0.0, SE_GREG_CAL);
  const double jdTo = swe_julday(year + 1, 1, 1, 0.0, SE_GREG_CAL);

  static const int bodies[2] = {SE_SUN, SE_MOON};
  static const char *names[2] = {"Sun", "Moon"};
  enum { kCapacity = 2000 };
  for (int b = 0; b < 2; ++b) {
    /* threshold: the centre, no refraction, the horizon at the given altitude;
     * almanac: the upper limb (distance of the instant), no refraction, the horizon 34'
     * above (horhgt is subtracted from the altitude, so -34' lowers the target). */
    const int flags = SE_BIT_NO_REFRACTION | (threshold ? SE_BIT_DISC_CENTER : 0);
    const double horhgt = threshold ? atof(argv[5 + b]) : -34.0 / 60.0;
    static double rises[kCapacity], sets[kCapacity];
    const int nr = Events(bodies[b], SE_CALC_RISE, flags, geopos, horhgt, jdFrom, jdTo,
                          rises, 0, kCapacity);
    const int ns = Events(bodies[b], SE_CALC_SET, flags, geopos, horhgt, jdFrom, jdTo,
                          sets, 0, kCapacity);
    static TEvent all[2 * kCapacity];
    int n = 0;
    for (int i = 0; i < nr; ++i) all[n++] = (TEvent){rises[i], 'r'};
    for (int i = 0; i < ns; ++i) all[n++] = (TEvent){sets[i], 's'};
    qsort(all, (size_t)n, sizeof all[0], ByTime);
    for (int i = 0; i < n; ++i) PrintEvent(names[b], all[i].kind, all[i].jd);
  }
  swe_close();
  return 0;
}
