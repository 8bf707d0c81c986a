#!/usr/bin/env python3
"""Rise and set of the Sun and the Moon from `quorvane-cli riseset` against the Swiss
Ephemeris (tools/swisseph_rise_set.c, compiled by tools/make_rise_set_reference.sh), for
one place and one year, in two conventions:

  matched   both find the instant the centre's true topocentric altitude crosses
            -0.8333 deg (ours in the critical-altitude mode, with the critical apparent
            altitude whose Bennett refraction gives that threshold): the ephemerides and
            the searches alone are compared.
  almanac   ours as the program runs by default (the centre 0.25 deg below the refracted
            horizon, refraction of the observer's weather) against the almanacs' upper
            limb 34' below the horizon with the true semidiameter: the conventions are
            compared as well.

  almanac convention
            ours with --convention almanac (the upper limb 34' below a level horizon,
            whatever the weather and the height) against the almanacs' upper limb.
  sea horizon
            ours in the dip mode (the program's horizon lowered by the dip for the
            height) against the almanacs' upper limb: shows what the sea horizon adds.

Events are paired by kind (Sun/Moon, rise/set) with the nearest one within 30 minutes.
Printed per convention: days with an event, events paired, share within 1 minute, the
largest difference, and the events found by one side only (listed).

Usage: compare_rise_set_swisseph.py CLI SWISS_TOOL LAT LON_EAST YEAR [--weather T P]
                                    [--height M]
With --height both sides take the observer at that height (default 0).
CLI is the quorvane-cli program, SWISS_TOOL the compiled reference tool.
"""
import math
import subprocess
import sys

THRESHOLD_DEG = -50.0 / 60.0  # the almanacs' standard altitude of the Sun's centre


def bennett_deg(pressure, temperature, altitude_deg):
    """BennettRefraction of the engine, in degrees."""
    argument = altitude_deg + 7.31 / (altitude_deg + 4.4)
    return ((pressure / 1010.0) * (283.0 / (temperature + 273.0)) / 60.0 /
            math.tan(math.radians(argument)))


def critical_for(threshold_deg, pressure, temperature):
    """The critical apparent altitude whose true altitude is threshold_deg."""
    lo, hi = threshold_deg, threshold_deg + 2.0
    for _ in range(100):
        mid = (lo + hi) / 2
        if mid - bennett_deg(pressure, temperature, mid) < threshold_deg:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def julian_day(year, month, day):
    if month <= 2:
        year, month = year - 1, month + 12
    a = year // 100
    return (math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day +
            2 - a + a // 4 - 1524.5)


def ours(cli, lat, lon, year, extra, height=0.0):
    days = int(julian_day(year + 1, 1, 1) - julian_day(year, 1, 1))
    events = []
    for body in ("Sun", "Moon"):
        out = subprocess.run([cli, "riseset", "--body", body, "--lat", str(lat), "--lon", str(lon),
                              "--height", str(height), "--from", f"{year:04d}-01-01", "--days", str(days), "--format",
                              "csv"] + extra, check=True, capture_output=True, text=True).stdout
        for line in out.splitlines()[1:]:
            f = line.split(",")
            for kind, at in (("r", 2), ("s", 10)):
                count = int(f[at])
                if count >= 1:
                    events.append((body, kind, float(f[at + 1])))
                if count == 2:
                    events.append((body, kind, float(f[at + 1]) + float(f[at + 3])))
    return events


def swiss(tool, lat, lon, year, convention, height=0.0):
    args = [tool, str(lat), str(lon), str(year), convention]
    if convention == "threshold":
        args += [str(THRESHOLD_DEG), str(THRESHOLD_DEG)]
    args += ["--height", str(height)]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return [(b, k, float(jd)) for b, k, _, jd in (line.split() for line in out.splitlines())]


def compare(name, mine, theirs, year):
    jd0, jd1 = julian_day(year, 1, 1), julian_day(year + 1, 1, 1)
    mine = [e for e in mine if jd0 <= e[2] < jd1]
    theirs = [e for e in theirs if jd0 <= e[2] < jd1]
    diffs, only_mine, only_theirs = [], [], []
    for body in ("Sun", "Moon"):
        for kind in ("r", "s"):
            a = sorted(e[2] for e in mine if e[0] == body and e[1] == kind)
            b = sorted(e[2] for e in theirs if e[0] == body and e[1] == kind)
            used = set()
            for jd in a:
                best = min(range(len(b)), key=lambda i: abs(b[i] - jd), default=None)
                if best is None or best in used or abs(b[best] - jd) > 30 / 1440:
                    only_mine.append((body, kind, jd))
                    continue
                used.add(best)
                diffs.append((abs(b[best] - jd) * 86400, body, kind, jd))
            only_theirs += [(body, kind, b[i]) for i in range(len(b)) if i not in used]
    days = {math.floor(e[2] + 0.5) for e in mine + theirs}
    within = sum(d[0] <= 60 for d in diffs)
    worst = max(diffs, default=(0, "", "", 0))
    print(f"{name}: {len(days)} days, {len(diffs)} events paired, "
          f"{100.0 * within / max(len(diffs), 1):.1f} % within 1 min, largest "
          f"{worst[0]:.1f} s ({worst[1]} {worst[2]} JD {worst[3]:.5f}), "
          f"only ours {len(only_mine)}, only reference {len(only_theirs)}")
    for label, events in (("only ours", only_mine), ("only reference", only_theirs)):
        for body, kind, jd in events:
            print(f"    {label}: {body} {kind} JD {jd:.5f}")


def main():
    if len(sys.argv) < 6:
        print(__doc__)
        return 2
    cli, tool, lat, lon, year = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(
        sys.argv[4]), int(sys.argv[5])
    temperature, pressure = 20.0, 1010.0  # the observer's default weather
    if "--weather" in sys.argv:
        i = sys.argv.index("--weather")
        temperature, pressure = float(sys.argv[i + 1]), float(sys.argv[i + 2])
    height = float(sys.argv[sys.argv.index("--height") + 1]) if "--height" in sys.argv else 0.0
    weather = ["--temperature", str(temperature), "--pressure", str(pressure)]
    critical = critical_for(THRESHOLD_DEG, pressure, temperature)
    matched = ours(cli, lat, lon, year, weather + ["--mode", "critical", "--critical",
                                                  f"{critical:.12f}"], height)
    where = f"{lat:+.2f} {lon:+.2f} {height:.0f} m {year}"
    compare(f"{where} matched", matched, swiss(tool, lat, lon, year, "threshold", height), year)
    reference = swiss(tool, lat, lon, year, "almanac", height)
    compare(f"{where} almanac", ours(cli, lat, lon, year, weather, height), reference, year)
    compare(f"{where} almanac convention", ours(cli, lat, lon, year, ["--convention", "almanac"], height),
            reference, year)
    compare(f"{where} sea horizon", ours(cli, lat, lon, year, weather + ["--mode", "dip"], height),
            reference, year)
    return 0


if __name__ == "__main__":
    sys.exit(main())
