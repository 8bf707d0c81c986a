#!/usr/bin/env python3
"""Transit elements of Mercury or Venus (the columns of catalogue table Table_13) fitted
to the Swiss Ephemeris (Debian packages libswe2.0 and swe-standard-data, JPL DE431), and
reference local contacts computed from its topocentric places.

The elements follow the Explanatory Supplement (1961, ch. 10): X (positive west) and Y
(positive north) are the planet's apparent geocentric place relative to the Sun's centre
in arcseconds, on the tangent plane at the Sun; d, M and d1, M1 are the declinations and
the ephemeris Greenwich hour angles (apparent sidereal time of the TD instant taken as
UT, minus the right ascension) of the Sun and the planet in degrees; R and delta their
geocentric distances in AU. t is in hours from JD0 + T0/24 (TD). X and Y are cubics,
the others quadratics, fitted by least squares to hourly samples over +-4 hours.

Usage:
  transit_elements_from_swisseph.py elements BODY YEAR MONTH DAY T0
  transit_elements_from_swisseph.py local BODY YEAR MONTH DAY T0 EAST_LON LAT
BODY is 0 (Mercury) or 1 (Venus); the date is the TD day of greatest transit; T0 its
hour (TD). "local" prints the topocentric contacts (UT, Swiss Ephemeris Delta T) and the
least distance for the site, with the semidiameters 959.63" and 3.3629" or 8.41" at 1 AU.
These figures serve for measurements and for the few values typed into the tests.
"""
import ctypes
import math
import sys

SE_SUN, SE_MERCURY, SE_VENUS = 0, 2, 3
SEFLG_SWIEPH, SEFLG_SPEED, SEFLG_EQUATORIAL, SEFLG_TOPOCTR = 2, 256, 2048, 32768
ARCSEC = 180 * 3600 / math.pi

swe = ctypes.CDLL("libswe.so.2")
swe.swe_set_ephe_path(b"/usr/share/libswe/ephe")
swe.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int32,
                         ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
swe.swe_calc.restype = ctypes.c_int32
swe.swe_sidtime.argtypes = [ctypes.c_double]
swe.swe_sidtime.restype = ctypes.c_double
swe.swe_deltat.argtypes = [ctypes.c_double]
swe.swe_deltat.restype = ctypes.c_double
swe.swe_julday.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_double, ctypes.c_int]
swe.swe_julday.restype = ctypes.c_double
swe.swe_set_topo.argtypes = [ctypes.c_double, ctypes.c_double, ctypes.c_double]


def equatorial(jd_td, body, topocentric=False):
    """Apparent right ascension, declination (radians) and distance (AU)."""
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    flags = SEFLG_SWIEPH | SEFLG_EQUATORIAL | (SEFLG_TOPOCTR if topocentric else 0)
    rc = swe.swe_calc(jd_td, body, flags, xx, err)
    if rc < 0 or not (rc & SEFLG_SWIEPH):
        raise RuntimeError("Swiss Ephemeris did not use its data files: " + err.value.decode())
    return math.radians(xx[0]), math.radians(xx[1]), xx[2]


def relative_place(jd_td, planet, topocentric=False):
    """Planet relative to the Sun's centre on the tangent plane: west, north (arcsec)."""
    a_s, d_s, r_s = equatorial(jd_td, SE_SUN, topocentric)
    a_p, d_p, r_p = equatorial(jd_td, planet, topocentric)
    da = a_p - a_s
    cos_c = math.sin(d_s) * math.sin(d_p) + math.cos(d_s) * math.cos(d_p) * math.cos(da)
    east = math.cos(d_p) * math.sin(da) / cos_c
    north = (math.sin(d_p) * math.cos(d_s) - math.cos(d_p) * math.sin(d_s) * math.cos(da)) / cos_c
    return -east * ARCSEC, north * ARCSEC, r_s, r_p


def polyfit(ts, ys, degree):
    """Least-squares polynomial coefficients, constant term first (normal equations)."""
    n = degree + 1
    a = [[sum(t ** (i + j) for t in ts) for j in range(n)] for i in range(n)]
    b = [sum(y * t ** i for t, y in zip(ts, ys)) for i in range(n)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(a[r][c]))
        a[c], a[p], b[c], b[p] = a[p], a[c], b[p], b[c]
        for r in range(c + 1, n):
            f = a[r][c] / a[c][c]
            a[r] = [x - f * y for x, y in zip(a[r], a[c])]
            b[r] -= f * b[c]
    x = [0.0] * n
    for r in reversed(range(n)):
        x[r] = (b[r] - sum(a[r][j] * x[j] for j in range(r + 1, n))) / a[r][r]
    return x


def unwrap_degrees(values):
    out = [values[0]]
    for v in values[1:]:
        out.append(v + 360.0 * round((out[-1] - v) / 360.0))
    return out


def elements(body, year, month, day, t0):
    planet = SE_MERCURY if body == 0 else SE_VENUS
    jd0 = swe.swe_julday(year, month, day, 0.0, 1)
    ts = [-4.0 + 0.5 * i for i in range(17)]
    rows = []
    for t in ts:
        jd = jd0 + (t0 + t) / 24.0
        x, y, _, _ = relative_place(jd, planet)
        a_s, d_s, r_s = equatorial(jd, SE_SUN)
        a_p, d_p, r_p = equatorial(jd, planet)
        gast = swe.swe_sidtime(jd) * 15.0  # the TD instant taken as UT: ephemeris hour angle
        rows.append((x, y, math.degrees(d_s), gast - math.degrees(a_s), math.degrees(d_p),
                     gast - math.degrees(a_p), r_s, r_p))
    cols = [list(c) for c in zip(*rows)]
    for k in (3, 5):  # unwrap the hour angles, the middle sample in 0..360
        cols[k] = unwrap_degrees(cols[k])
        shift = 360.0 * math.floor(cols[k][len(ts) // 2] / 360.0)
        cols[k] = [v - shift for v in cols[k]]

    def fit(k, degree):
        return polyfit(ts, cols[k], degree)

    out = {"Body": body, "Series": "A", "JD0": jd0, "T0": t0}
    for name, k, degree in (("X", 0, 3), ("Y", 1, 3), ("d", 2, 2), ("M", 3, 2), ("d1", 4, 2),
                            ("M1", 5, 2), ("R", 6, 2), ("delta", 7, 2)):
        for i, c in enumerate(fit(k, degree)):
            out[f"{name}{i}"] = c
    return out


def local_contacts(body, year, month, day, t0, east_lon, lat):
    """Topocentric contacts by bisection on the separation, UT."""
    planet = SE_MERCURY if body == 0 else SE_VENUS
    k = 3.3629 if body == 0 else 8.41
    swe.swe_set_topo(east_lon, lat, 0.0)
    jd0 = swe.swe_julday(year, month, day, 0.0, 1) + t0 / 24.0

    def sep(jd):
        x, y, r_s, r_p = relative_place(jd, planet, True)
        return math.hypot(x, y), 959.63 / r_s, k / r_p

    def f_ext(jd):
        s, ss, sb = sep(jd)
        return s - (ss + sb)

    def f_int(jd):
        s, ss, sb = sep(jd)
        return s - (ss - sb)

    # Least distance by golden-section search over +-6 h.
    lo, hi = jd0 - 0.25, jd0 + 0.25
    g = (math.sqrt(5) - 1) / 2
    for _ in range(80):
        a, b = hi - g * (hi - lo), lo + g * (hi - lo)
        if sep(a)[0] < sep(b)[0]:
            hi = b
        else:
            lo = a
    jdm = (lo + hi) / 2

    def root(f, a, b):
        fa = f(a)
        if fa * f(b) > 0:
            return None
        for _ in range(60):
            m = (a + b) / 2
            if fa * f(m) <= 0:
                b = m
            else:
                a, fa = m, f(m)
        return (a + b) / 2

    res = {"JDM": jdm}
    for name, f, a, b in (("JD0", f_ext, jdm - 0.3, jdm), ("JD1", f_int, jdm - 0.3, jdm),
                          ("JD2", f_int, jdm, jdm + 0.3), ("JD3", f_ext, jdm, jdm + 0.3)):
        res[name] = root(f, a, b)
    s, ss, sb = sep(jdm)
    res.update(LAD=s, sSun=ss, sBody=sb)
    for key in ("JD0", "JD1", "JD2", "JD3", "JDM"):
        if res[key] is not None:
            res[key] -= swe.swe_deltat(res[key])
    return res


def main(argv):
    mode, body, year, month, day, t0 = argv[1], int(argv[2]), int(argv[3]), int(argv[4]), int(argv[5]), int(argv[6])
    if mode == "elements":
        for key, value in elements(body, year, month, day, t0).items():
            print(f"{key} {value!r}")
    elif mode == "local":
        for key, value in local_contacts(body, year, month, day, t0, float(argv[7]), float(argv[8])).items():
            print(f"{key} {value!r}")
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
