#!/usr/bin/env python3
"""Compares two rise/culmination/set tables written by `quorvane-cli table --type riseset
--format json` (for instance before and after a change of the calculator): for every time
column the events must pair up one to one, and the largest difference is printed in
seconds, with the number of events whose time shown (to the minute for rise and set, to the
second for culmination) differs.

Usage: compare_rcs_tables.py BEFORE.json AFTER.json
Exit code 1 when the events do not pair up or a difference exceeds 1 second.
"""
import json
import sys


def shown(jd, precision):
    """The instant as its cell shows it: precision 4 to the minute, 5 to the second."""
    unit = 1440 if precision == 4 else 86400
    return round((jd + 0.5) * unit)


def main():
    before, after = (json.load(open(p)) for p in sys.argv[1:3])
    bad = False
    for cb, ca in zip(before["columns"], after["columns"]):
        if cb["quantity"] != "JD" or cb["id"] == 0:
            continue
        vb, va = cb["values"], ca["values"]
        if len(vb) != len(va):
            print(f"{cb['description']}: {len(vb)} events before, {len(va)} after")
            bad = True
            continue
        worst = max((abs(a - b) * 86400 for a, b in zip(vb, va)), default=0.0)
        changed = sum(shown(a, cb["precision"]) != shown(b, cb["precision"])
                      for a, b in zip(vb, va))
        print(f"{cb['description']:<28} {len(vb):5d} events, largest difference {worst:.4f} s, "
              f"{changed} shown differently")
        bad = bad or worst > 1.0
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
