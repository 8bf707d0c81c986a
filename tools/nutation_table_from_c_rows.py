#!/usr/bin/env python3
"""Converts the IAU 1980 nutation series, as published in C initialiser rows
   { nl, nl', nF, nD, nOm, S, S', C, C' }   (units 0.0001", rates per Julian century)
(the layout of the Explanatory Supplement 1992, table 3.222.1, as tabulated in the ERFA
library's nut80.c), into src/ephemeris/data/nutation_iau1980.txt.

The data file keeps the engine's layout: the leading term (Omega alone) is left out
because the engine adds it explicitly; the time rates are integers per T10 (units of
0.0001" per 1000 Julian years), i.e. ten times the per-century rates.

usage: nutation_table_from_c_rows.py ROWS.txt > src/ephemeris/data/nutation_iau1980.txt
"""
import re
import sys


def main() -> None:
    rows = []
    with open(sys.argv[1], encoding="utf-8") as f:
        for line in f:
            m = re.search(r"\{([^}]*)\}", line)
            if not m:
                continue
            fields = [s.strip() for s in m.group(1).split(",")]
            mult = [int(s) for s in fields[:5]]
            s, st, c, ct = (float(v) for v in fields[5:9])
            rows.append(mult + [round(s), round(st * 10), round(c), round(ct * 10)])
    if rows[0][:5] != [0, 0, 0, 0, 1]:
        sys.exit("first row must be the leading Omega term")
    rows = rows[1:]
    out = sys.stdout
    out.write("# IAU 1980 nutation series (Seidelmann 1982; Explanatory Supplement 1992, table 3.222.1)\n")
    out.write("# without the leading term in Omega, which the engine adds explicitly\n")
    out.write("# ROWS n / COLS w / LAYOUT names / KIND k / TPOW p, then n data rows of w integers\n")
    out.write("# units 0.0001\"; rates dlon_t, dobl_t per T10 (1000 Julian years)\n")
    out.write(f"ROWS {len(rows)}\nCOLS 9\nLAYOUT l lp F D Om dlon dlon_t dobl dobl_t\nKIND 0\nTPOW 0\n")
    for r in rows:
        out.write(" ".join(str(v) for v in r) + "\n")
    out.write("END\n")


if __name__ == "__main__":
    main()
