#!/usr/bin/env python3
"""Catalogue numbers of the eclipse canons (Table_08, Table_09) against NASA's canons.

Source of the reference numbers: Espenak & Meeus, "Five Millennium Canon of Solar
Eclipses: -1999 to +3000" (NASA/TP-2006-214141) and "Five Millennium Canon of Lunar
Eclipses: -1999 to +3000" (NASA/TP-2009-214172), works of the US government in the public
domain, read in either of their published text forms:
  - the solar catalogue as fixed-width text ("Cat. Canon Calendar ... " rows), or
  - comma-separated rows "Catalog Number,Calendar Date,Eclipse Time,Delta T (s),
    Lunation Number,..." (solar and lunar catalogues alike).
Any span of years may be given; the full canons give the marks of the whole range.

Usage:
  tools/canon_numbers.py measure CATALOGUE.db --solar FILE --lunar FILE [--minutes 5]
      For each canon: how many of NASA's eclipses have an eclipse of the catalogue within
      MINUTES (both TD), how many of those carry NASA's number, and from which year on
      every matched eclipse agrees.
  tools/canon_numbers.py marks CATALOGUE.db --solar FILE --lunar FILE [--every 400]
      Prints the reference marks of src/catalogue/CanonNumberMarks.cpp for the span the
      files cover: every eclipse that only one side has (NASA's number, or 0 for an
      eclipse NASA does not list) and, every EVERY of NASA's eclipses, one that both have.
      Eclipses are paired by lunation number.
"""
import argparse
import csv
import re
import sqlite3
import sys

MONTHS = {m: i + 1 for i, m in enumerate(
    ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"])}


def julian_day(year, month, day, hours):
    """Julian day of a calendar date (astronomical year; Julian calendar before
    1582 October 15, Gregorian from then on)."""
    if month <= 2:
        year -= 1
        month += 12
    gregorian = (year, month, day) >= (1582, 10, 15)
    b = 0
    if gregorian:
        a = year // 100
        b = 2 - a + a // 4
    return (int(365.25 * (year + 4716)) + int(30.6001 * (month + 1)) + day + b - 1524.5
            + hours / 24.0)


def hours_of(text):
    h, m, s = (int(x) for x in text.split(":"))
    return h + m / 60.0 + s / 3600.0


def read_canon(path):
    """[(catalogue number, lunation, JD TD)] of a NASA canon file."""
    rows = []
    with open(path, newline="") as f:
        first = f.readline()
        f.seek(0)
        if first.startswith("Catalog Number"):
            for r in csv.DictReader(f):
                year, month, day = r["Calendar Date"].split()
                rows.append((int(r["Catalog Number"]), int(r["Lunation Number"]),
                             julian_day(int(year), MONTHS[month[:3].lower()], int(day),
                                        hours_of(r["Eclipse Time"]))))
        else:
            pattern = re.compile(r"^\s*(\d+)\s+\d+\s+(-?\d+)\s+(\w{3})\s+(\d+)\s+"
                                 r"(\d\d:\d\d:\d\d)\s+-?\d+\s+(-?\d+)\s")
            for line in f:
                m = pattern.match(line)
                if m:
                    rows.append((int(m.group(1)), int(m.group(6)),
                                 julian_day(int(m.group(2)), MONTHS[m.group(3).lower()],
                                            int(m.group(4)), hours_of(m.group(5)))))
    if not rows:
        sys.exit(f"{path}: no canon rows")
    return rows


def read_catalogue(db, table):
    """[(catalogue number, lunation, JD TD)] of a catalogue table, in date order."""
    return [tuple(r) for r in db.execute(f"SELECT CatNo, LunaNum, JD FROM {table} ORDER BY JD")]


def year_of(jd):
    return int((jd - 1721058.5) / 365.2425)  # near enough to name the year


def measure(name, nasa, ours, minutes):
    import bisect
    jds = [r[2] for r in ours]
    matched = same = 0
    disagreeing = []
    for number, _, jd in nasa:
        i = bisect.bisect_left(jds, jd)
        near = [r for r in ours[max(0, i - 1):i + 1] if abs(r[2] - jd) * 1440 <= minutes]
        if not near:
            continue
        matched += 1
        if near[0][0] == number:
            same += 1
        else:
            disagreeing.append(jd)
    span = f"{year_of(nasa[0][2])}..{year_of(nasa[-1][2])}"
    print(f"{name} {span}: {len(nasa)} in NASA's canon, {matched} matched within "
          f"{minutes:g} min, {same} with NASA's number")
    if disagreeing:
        after = [r[2] for r in nasa if r[2] > max(disagreeing)]
        since = year_of(after[0]) if after else "none"
        print(f"  last disagreement {year_of(max(disagreeing))}; all agree from {since} on")
    else:
        print(f"  all matched eclipses agree over {span}")


def marks(name, nasa, ours, every):
    nasa_by_k = {k: n for n, k, _ in nasa}
    ours_k = {k for _, k, _ in ours}
    lo, hi = min(nasa_by_k), max(nasa_by_k)
    out = []
    for i, (n, k, _) in enumerate(nasa):
        if k not in ours_k:
            out.append((k, n, "NASA only"))
        elif i == 0 or i % every == 0 or i == len(nasa) - 1:
            out.append((k, n, "both"))
    for _, k, jd in ours:
        if lo <= k <= hi and k not in nasa_by_k:
            out.append((k, 0, f"ours only ({year_of(jd)})"))
    print(f"// {name}")
    for k, n, what in sorted(out):
        print(f"    {{{k}, {n}}},  // {what}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("command", choices=["measure", "marks"])
    ap.add_argument("catalogue")
    ap.add_argument("--solar", required=True)
    ap.add_argument("--lunar", required=True)
    ap.add_argument("--minutes", type=float, default=5)
    ap.add_argument("--every", type=int, default=400)
    a = ap.parse_args()
    db = sqlite3.connect(f"file:{a.catalogue}?mode=ro", uri=True)
    for name, table, path in (("solar", "Table_08", a.solar), ("lunar", "Table_09", a.lunar)):
        nasa, ours = read_canon(path), read_catalogue(db, table)
        if a.command == "measure":
            measure(name, nasa, ours, a.minutes)
        else:
            marks(name, nasa, ours, a.every)


if __name__ == "__main__":
    main()
