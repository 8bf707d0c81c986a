#!/usr/bin/env python3
"""Generates the Delta T data of the program: the 401 yearly values of the built-in
table (a C++ source) and the two shipped Delta T table files.

Usage: generate_delta_t.py [<repository root> [<shared folder>]]
       (defaults: the folder above tools/, and <repository root>/../shared)

Sources
  * JPL Horizons, TDB-UT column of a Moon ephemeris every 10 days, 1500-01-01 ..
    2499-12-28 (DE431mx, file reference/jpl/delta-t-1500-2500-horizons.txt of the
    shared folder). Before 1962 it is TDB-UT1, from 1962 on TDB-UTC (so it steps at
    every leap second), and after the last known leap second it stays constant.
  * The decade rows of the built-in table (1620 124.0 s ... 2020 69.30 s) and its
    documented lowest value, -6.64 s in 1893: fixed data of the program.
  * Observed Delta T = TT - UT1 at January 1.0 of 1962..2020, tools/delta-t-observed.txt
    (the Astronomical Almanac's table and the U.S. Naval Observatory's deltat.data from
    the IERS Earth orientation parameters; sources in that file's header).
  * Morrison, L.V. & Stephenson, F.R. 2004, J. Hist. Astron. 35, 327: the long-term
    parabola Delta T = -20 + 32 t^2 s, t = (year - 1820)/100, which Horizons documents
    for dates outside its tabulated span.
  * Espenak, F. & Meeus, J. 2006, Five Millennium Canon of Solar Eclipses,
    NASA/TP-2006-214141: the piecewise polynomials for Delta T, plus the correction
    c = -0.000012932 (y - 1955)^2 s with which the canons adapt them to the lunar
    secular acceleration of ELP-2000/82 (-25.858"/cy^2).

Outputs (paths relative to the repository root)
  src/time/DeltaTInternalValues.cpp   the built-in yearly values 1620..2020 in 0.01 s
  data/DeltaT/JPL HORIZONS            yearly Delta T -2999..3000 (the default table file)
  data/DeltaT/Espenak-Meeus 2006      yearly Delta T -2999..3000 of the canons' model

Built-in table: from 1962 on each year's value is the observed TT - UT1 (the fixed
decade rows win where they fall; they equal the observed values rounded to 0.01 s except
2020, 69.30 s against 69.36 s observed). Before 1962 each year's value is the Horizons
value (TDB - UT1 there) at January 1.0 plus a correction that meets the fixed rows and
the first observed years exactly. The correction is interpolated between the
fixed rows by a monotone cubic (Fritsch-Carlson), so it adds no wiggles of its own. The
documented minimum of 1893 is matched to the minimum of the Horizons curve (1895) by
mapping the years between the neighbouring decade rows linearly onto the Horizons years,
so the curve keeps its shape and 1893 stays the lowest value.

Table files: one entry per year at January 1.0, "year : seconds". The format holds at
most 6000 entries, so the files cover -2999 (the first year the program allows) to 3000.
"JPL HORIZONS" takes Horizons between 1500 and 2500 and the Morrison & Stephenson parabola
outside, shifted by a constant so that it meets the Horizons values at both ends (the
same rule the program applies to continue its built-in table beyond 2020).
"""
import bisect
import math
import os
import re
import sys

FIXED_ROWS = {
    1620: 124.0, 1630: 85.0, 1640: 62.0, 1650: 48.0, 1660: 37.0, 1670: 26.0, 1680: 16.0,
    1690: 10.0, 1700: 9.0, 1710: 10.0, 1720: 11.0, 1730: 11.0, 1740: 12.0, 1750: 13.0,
    1760: 15.0, 1770: 16.0, 1780: 17.0, 1790: 17.0, 1800: 13.7, 1810: 12.5, 1820: 12.0,
    1830: 7.5, 1840: 5.7, 1850: 7.1, 1860: 7.88, 1870: 1.61, 1880: -5.4, 1890: -5.87,
    1900: -2.72, 1910: 10.46, 1920: 21.16, 1930: 24.02, 1940: 24.33, 1950: 29.15,
    1960: 33.15, 1970: 40.18, 1980: 50.54, 1990: 56.86, 2000: 63.83, 2010: 66.07,
    2020: 69.30,
}
LOWEST_YEAR, LOWEST_VALUE = 1893, -6.64
FIRST_YEAR, LAST_YEAR = 1620, 2020
FILE_FIRST_YEAR, FILE_LAST_YEAR = -2999, 3000
MONTHS = {m: i + 1 for i, m in enumerate("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split())}


def julian_day(year, month, day):
    """JD of 0:00 of a date, Julian calendar before 1582-10-15 (Meeus, Astronomical
    Algorithms, ch. 7); astronomical year numbers."""
    y, m = year, month
    if m <= 2:
        y, m = y - 1, m + 12
    b = 0
    if (year, month, day) >= (1582, 10, 15):
        a = math.floor(y / 100)
        b = 2 - a + math.floor(a / 4)
    return math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + day + b - 1524.5


def read_horizons(path):
    """(JD of UT, TDB-UT in seconds) rows between $$SOE and $$EOE."""
    rows, inside = [], False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("$$SOE"):
                inside = True
            elif line.startswith("$$EOE"):
                break
            elif inside:
                m = re.match(r"\s*(\d{4})-(\w{3})-(\d{2}) 00:00", line)
                if not m:
                    raise SystemExit("unexpected Horizons line: " + line)
                jd = julian_day(int(m.group(1)), MONTHS[m.group(2)], int(m.group(3)))
                rows.append((jd, float(line.split()[-1])))
    if len(rows) < 36000:
        raise SystemExit("Horizons file looks truncated: %d rows" % len(rows))
    return rows


class Horizons:
    def __init__(self, rows):
        self.rows = rows
        self.jds = [r[0] for r in rows]

    def at_year(self, year):
        """Delta T at January 1.0 of a (possibly fractional) year. From 1962 on the
        column is TDB-UTC, constant between leap seconds, which fall on January 1 or
        July 1: the first sample on or after the instant is then the value at it (linear
        interpolation across a leap second would smear the step). Earlier, linear
        interpolation between the 10-day samples."""
        whole = math.floor(year)
        x = julian_day(whole, 1, 1) + (year - whole) * (julian_day(whole + 1, 1, 1) - julian_day(whole, 1, 1))
        i = bisect.bisect_left(self.jds, x)
        if i >= len(self.rows):
            # The span ends at 2500 January 1 with the last sample 4 days earlier; the
            # series is constant there (no leap seconds after 2017).
            if x - self.jds[-1] > 10:
                raise ValueError("year %s beyond the Horizons span" % year)
            return self.rows[-1][1]
        if self.jds[i] == x or year >= 1962:
            return self.rows[i][1]
        (x0, v0), (x1, v1) = self.rows[i - 1], self.rows[i]
        return v0 + (v1 - v0) * (x - x0) / (x1 - x0)


def pchip_slopes(xs, ys):
    """Fritsch-Carlson slopes of a monotone piecewise cubic Hermite interpolant."""
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    d = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    m[0], m[-1] = d[0], d[-1]
    for i in range(1, n - 1):
        if d[i - 1] * d[i] > 0:
            w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])
    return m


def pchip(xs, ys, ms, x):
    i = min(max(bisect.bisect_right(xs, x) - 1, 0), len(xs) - 2)
    h = xs[i + 1] - xs[i]
    t = (x - xs[i]) / h
    h00, h10 = 2 * t**3 - 3 * t**2 + 1, t**3 - 2 * t**2 + t
    h01, h11 = -2 * t**3 + 3 * t**2, t**3 - t**2
    return h00 * ys[i] + h10 * h * ms[i] + h01 * ys[i + 1] + h11 * h * ms[i + 1]


def observed_values(root):
    """{year: TT - UT1 at January 1.0} of the observed list, 1962..2020."""
    sys.path.insert(0, os.path.join(root, "tools"))
    import make_delta_t_observed as observed  # the list's own reader
    values = observed.read_values(os.path.join(root, "tools", "delta-t-observed.txt"))
    listed = {observed.FIRST_LISTED_YEAR + i: v for i, v in enumerate(values)}
    return {y: v for y, v in listed.items() if y <= LAST_YEAR}


def built_in_values(hz, observed):
    """The 401 values 1620..2020 in hundredths of a second."""
    # The year of the Horizons curve that each fixed row is matched to.
    horizons_min = min(range(1890, 1901), key=hz.at_year)
    anchors = dict(FIXED_ROWS)
    anchors[LOWEST_YEAR] = LOWEST_VALUE
    for y, v in observed.items():
        if y in FIXED_ROWS:
            if abs(round(100 * v) - round(100 * FIXED_ROWS[y])) > 1:
                print("note: fixed row %d %.2f s, observed %.4f s" % (y, FIXED_ROWS[y], v))
        else:
            anchors[y] = v
    years = sorted(anchors)
    matched = [horizons_min if y == LOWEST_YEAR else y for y in years]
    residuals = [anchors[y] - hz.at_year(my) for y, my in zip(years, matched)]
    slopes = pchip_slopes(years, residuals)

    values = []
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        i = min(max(bisect.bisect_right(years, y) - 1, 0), len(years) - 2)
        f = (y - years[i]) / (years[i + 1] - years[i])
        horizons_year = matched[i] + f * (matched[i + 1] - matched[i])
        values.append(round(100 * (hz.at_year(horizons_year) + pchip(years, residuals, slopes, y))))

    for y, v in FIXED_ROWS.items():
        assert values[y - FIRST_YEAR] == round(100 * v), y
    for y, v in observed.items():
        assert y in FIXED_ROWS or values[y - FIRST_YEAR] == round(100 * v), y
    lowest = min(range(len(values)), key=values.__getitem__)
    assert (lowest + FIRST_YEAR, values[lowest]) == (LOWEST_YEAR, round(100 * LOWEST_VALUE)), lowest
    assert all(-32768 <= v <= 32767 for v in values)
    return values


def morrison_stephenson_2004(year):
    t = (year - 1820) / 100
    return -20 + 32 * t * t


def horizons_file_values(hz):
    first, last = 1500, 2500
    below = hz.at_year(first) - morrison_stephenson_2004(first)
    above = hz.at_year(last) - morrison_stephenson_2004(last)
    out = []
    for y in range(FILE_FIRST_YEAR, FILE_LAST_YEAR + 1):
        if y < first:
            v = morrison_stephenson_2004(y) + below
        elif y > last:
            v = morrison_stephenson_2004(y) + above
        else:
            v = hz.at_year(y)
        out.append((y, v))
    return out


def espenak_meeus_2006(y):
    """Delta T in seconds of NASA/TP-2006-214141 at decimal year y, with the canons'
    correction for the lunar secular acceleration (-25.858"/cy^2)."""
    if y < -500:
        u = (y - 1820) / 100
        dt = -20 + 32 * u**2
    elif y < 500:
        u = y / 100
        dt = (10583.6 - 1014.41 * u + 33.78311 * u**2 - 5.952053 * u**3 - 0.1798452 * u**4
              + 0.022174192 * u**5 + 0.0090316521 * u**6)
    elif y < 1600:
        u = (y - 1000) / 100
        dt = (1574.2 - 556.01 * u + 71.23472 * u**2 + 0.319781 * u**3 - 0.8503463 * u**4
              - 0.005050998 * u**5 + 0.0083572073 * u**6)
    elif y < 1700:
        t = y - 1600
        dt = 120 - 0.9808 * t - 0.01532 * t**2 + t**3 / 7129
    elif y < 1800:
        t = y - 1700
        dt = 8.83 + 0.1603 * t - 0.0059285 * t**2 + 0.00013336 * t**3 - t**4 / 1174000
    elif y < 1860:
        t = y - 1800
        dt = (13.72 - 0.332447 * t + 0.0068612 * t**2 + 0.0041116 * t**3 - 0.00037436 * t**4
              + 0.0000121272 * t**5 - 0.0000001699 * t**6 + 0.000000000875 * t**7)
    elif y < 1900:
        t = y - 1860
        dt = 7.62 + 0.5737 * t - 0.251754 * t**2 + 0.01680668 * t**3 - 0.0004473624 * t**4 + t**5 / 233174
    elif y < 1920:
        t = y - 1900
        dt = -2.79 + 1.494119 * t - 0.0598939 * t**2 + 0.0061966 * t**3 - 0.000197 * t**4
    elif y < 1941:
        t = y - 1920
        dt = 21.20 + 0.84493 * t - 0.076100 * t**2 + 0.0020936 * t**3
    elif y < 1961:
        t = y - 1950
        dt = 29.07 + 0.407 * t - t**2 / 233 + t**3 / 2547
    elif y < 1986:
        t = y - 1975
        dt = 45.45 + 1.067 * t - t**2 / 260 - t**3 / 718
    elif y < 2005:
        t = y - 2000
        dt = (63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3 + 0.000651814 * t**4
              + 0.00002373599 * t**5)
    elif y < 2050:
        t = y - 2000
        dt = 62.92 + 0.32217 * t + 0.005589 * t**2
    elif y < 2150:
        u = (y - 1820) / 100
        dt = -20 + 32 * u**2 - 0.5628 * (2150 - y)
    else:
        u = (y - 1820) / 100
        dt = -20 + 32 * u**2
    return dt - 0.000012932 * (y - 1955) ** 2


def write_table_file(path, title, notes, values):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="ascii", newline="\n") as f:
        f.write("! %s\n" % title)
        for n in notes:
            f.write("! %s\n" % n)
        f.write("! Generated by tools/generate_delta_t.py; format: year : Delta T [s]\n")
        for y, v in values:
            f.write("%d.0 : %.2f\n" % (y, v))
    os.replace(tmp, path)


def write_values_source(path, values):
    lines = []
    for i in range(0, len(values), 10):
        row = values[i:i + 10]
        lines.append("    " + ", ".join("%6d" % v for v in row) + ",  // %d" % (FIRST_YEAR + i))
    text = (
        "// Generated by tools/generate_delta_t.py: before 1962 the JPL Horizons TDB-UT series\n"
        "// (DE431mx) adjusted to the fixed decade rows of the built-in table, from 1962 the\n"
        "// observed TT - UT1 of tools/delta-t-observed.txt. Do not edit by hand.\n"
        '#include "time/DeltaTInternalValues.h"\n\n'
        "namespace qv {\n\n"
        "// Delta T at January 1.0 of the years 1620..2020, hundredths of a second.\n"
        "const std::array<std::int16_t, kInternalDeltaTValueCount> kInternalDeltaTValues = {{\n"
        + "\n".join(lines) + "\n}};\n\n}  // namespace qv\n"
    )
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="ascii") as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    shared = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "..", "shared"))
    hz = Horizons(read_horizons(os.path.join(shared, "reference", "jpl", "delta-t-1500-2500-horizons.txt")))

    write_values_source(os.path.join(root, "src", "time", "DeltaTInternalValues.cpp"),
                        built_in_values(hz, observed_values(root)))

    folder = os.path.join(root, "data", "DeltaT")
    os.makedirs(folder, exist_ok=True)
    write_table_file(
        os.path.join(folder, "JPL HORIZONS"),
        "JPL HORIZONS: Delta T = TDB - UT at January 1.0, years -2999..3000",
        ["1500..2500: JPL Horizons TDB-UT (DE431mx); TDB-UT1 before 1962, TDB-UTC after,",
         "constant after the last known leap second (2017).",
         "Outside: Morrison & Stephenson (2004) -20 + 32 t^2, t = (year - 1820)/100,",
         "shifted by a constant to meet the Horizons values at 1500 and 2500."],
        horizons_file_values(hz))
    write_table_file(
        os.path.join(folder, "Espenak-Meeus 2006"),
        "Espenak-Meeus 2006: Delta T at January 1.0, years -2999..3000",
        ["Polynomials of the Five Millennium Canon of Solar Eclipses (NASA/TP-2006-214141)",
         "plus the canons' correction -0.000012932 (y - 1955)^2 s."],
        [(y, espenak_meeus_2006(y)) for y in range(FILE_FIRST_YEAR, FILE_LAST_YEAR + 1)])


if __name__ == "__main__":
    main()
