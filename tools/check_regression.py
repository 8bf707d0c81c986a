#!/usr/bin/python3
# Compares the chart's regression fit (quorvane-cli table ... --regression) with two
# independent least-squares solutions over the same column written as JSON by
# quorvane-cli: numpy.polyfit (SVD of the column-scaled Vandermonde matrix, double
# precision) and the normal equations solved in 60-digit decimal arithmetic (exact
# enough to be the reference). Prints the number of agreeing digits of each.
# Licence: the project's own. Needs python3-numpy.
#
#   tools/check_regression.py --cli build/bin/quorvane-cli --catalogue FILE \
#       --type apsides --body moon --from -2999 --to 3000 --x 0 --y 3 --degree 2 \
#       --epoch 0 --unit days
import argparse
import decimal
import json
import math
import re
import subprocess

import numpy

UNITS = {"days": 1.0, "years": 365.25, "centuries": 36525.0}


def epoch_to_jd(year):
    # JD of January 1, 0:00 of a whole astronomical year: Julian calendar before 1583,
    # Gregorian from 1583 (Meeus, Astronomical Algorithms, chapter 7).
    y, m = int(year) - 1, 13
    b = 0 if y + 1 < 1583 else 2 - y // 100 + (y // 100) // 4
    return math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + 1 + b - 1524.5


def exact_fit(t, y, degree):
    # Normal equations in 60-digit decimals; the inputs are exact binary doubles.
    decimal.getcontext().prec = 60
    D = decimal.Decimal
    tt = [D(float(v)) for v in t]
    yy = [D(float(v)) for v in y]
    n = degree + 1
    powers = [D(len(tt))] + [sum(v ** k for v in tt) for k in range(1, 2 * n - 1)]
    m = [[powers[i + j] for j in range(n)] + [sum((v ** i if i else 1) * w for v, w in zip(tt, yy))] for i in range(n)]
    for c in range(n):
        for r in range(c + 1, n):
            f = m[r][c] / m[c][c]
            m[r] = [a - f * b for a, b in zip(m[r], m[c])]
    x = [D(0)] * n
    for r in reversed(range(n)):
        x[r] = (m[r][n] - sum(m[r][j] * x[j] for j in range(r + 1, n))) / m[r][r]
    return [float(v) for v in x]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cli", required=True)
    p.add_argument("--catalogue", required=True)
    p.add_argument("--type", required=True)
    p.add_argument("--body")
    p.add_argument("--from", dest="start", default="1900")
    p.add_argument("--to", dest="stop", default="2000")
    p.add_argument("--x", type=int, required=True)
    p.add_argument("--y", type=int, required=True)
    p.add_argument("--degree", type=int, default=2)
    p.add_argument("--epoch", type=float, default=2000)
    p.add_argument("--unit", default="centuries")
    a = p.parse_args()
    table = [a.cli, "table", "--type", a.type, "--from", a.start, "--to", a.stop, "--catalogue", a.catalogue,
             "--yes", "--no-progress"] + (["--body", a.body] if a.body else [])
    data = json.loads(subprocess.run(table + ["--format", "json"], check=True, capture_output=True,
                                     text=True).stdout)
    columns = {c["id"]: c for c in data["columns"]}
    xs, ys = columns[a.x]["values"], columns[a.y]["values"]
    pairs = [(x, y) for x, y in zip(xs, ys) if x is not None and y is not None]
    if columns[a.x]["quantity"] != "JD":  # the seasons table's years
        pairs = [(epoch_to_jd(x), y) for x, y in pairs]
    epoch, unit = epoch_to_jd(a.epoch), UNITS[a.unit]
    t = numpy.array([(x - epoch) / unit for x, _ in pairs])
    y = numpy.array([y for _, y in pairs])
    reference = numpy.polyfit(t, y, a.degree)[::-1]  # A0, A1, A2
    fit = subprocess.run(table + ["--regression", str(a.y), "--degree", str(a.degree), "--epoch",
                                  str(a.epoch), "--unit", a.unit], check=True, capture_output=True,
                         text=True).stdout
    ours = [float(re.search(r"^A%d = (\S+)$" % k, fit, re.M).group(1)) for k in range(3)]
    print(fit, end="")
    exact = exact_fit(t, y, a.degree)
    for name, ref_set in (("60-digit normal equations", exact), ("numpy.polyfit", reference)):
        print("%s over %d rows:" % (name, len(pairs)))
        for k in range(a.degree + 1):
            ref = ref_set[k]
            rel = abs(ours[k] - ref) / abs(ref) if ref else abs(ours[k])
            digits = -math.log10(rel) if rel > 0 else 16.0
            print("  A%d = %.17g   relative difference %.2e (%.1f digits)" % (k, ref, rel, digits))


if __name__ == "__main__":
    main()
