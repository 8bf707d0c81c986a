#!/usr/bin/env python3
"""Compares two event catalogues (qvt.db) table by table.

Usage: tools/compare_catalogues.py BEFORE.db AFTER.db [--tables Table_04,...]

Rows are paired within each group (body and event type) in the order of their first
instant column. For each column the largest difference is printed: instants (columns
whose name starts with JD, and the season columns) in seconds, other numbers in the
catalogue's stored unit, texts and integers as a count of rows that differ. Rows present
in one catalogue only (an event found or lost) are counted per group. Exit status 1 when
the row counts differ, else 0: the figures are for a person to judge.
"""
import argparse
import math
import sqlite3
import sys

# Group columns and the instant that orders the rows within a group.
LAYOUT = {
    "Table_04": (["BODY", "Type"], "JD"),
    "Table_05": ([], "YEAR"),
    "Table_06": (["Type"], "JD"),
    "Table_08": ([], "JD"),
    "Table_09": ([], "JD"),
    "Table_10": (["BODY"], "JDC"),
    "Table_11": (["BODY"], "JDSup"),
    "Table_12": ([], "JDE"),
    "Table_13": (["Body", "Series"], "JD0"),
    "Table_14": ([], "JD0"),
    "Table_15": (["Body", "Event"], "JD"),
}


def is_instant(column):
    return column.upper().startswith("JD") and column != "JD0_T0"


def rows_by_group(db, table, groups, order):
    cur = db.execute(f"SELECT * FROM {table}")
    names = [d[0] for d in cur.description]
    out = {}
    for row in cur:
        rec = dict(zip(names, row))
        key = tuple(rec[g] for g in groups)
        out.setdefault(key, []).append(rec)
    for key in out:
        out[key].sort(key=lambda r: (r[order] is None, r[order] if r[order] is not None else 0))
    return names, out


def pair(a_rows, b_rows, order):
    """Pairs rows whose ordering instants lie within half a day; the rest are unpaired."""
    i = j = 0
    pairs, only_a, only_b = [], 0, 0
    while i < len(a_rows) and j < len(b_rows):
        ta, tb = a_rows[i][order], b_rows[j][order]
        if ta is None or tb is None or abs(ta - tb) < 0.5:
            pairs.append((a_rows[i], b_rows[j]))
            i += 1
            j += 1
        elif ta < tb:
            only_a += 1
            i += 1
        else:
            only_b += 1
            j += 1
    return pairs, only_a + len(a_rows) - i, only_b + len(b_rows) - j


def compare_table(before, after, table):
    groups, order = LAYOUT[table]
    names, a = rows_by_group(before, table, groups, order)
    _, b = rows_by_group(after, table, groups, order)
    worst = {}  # column -> (difference, group, instant)
    mismatch = {}
    nulls = {}
    lost = found = 0
    count_a = sum(len(v) for v in a.values())
    count_b = sum(len(v) for v in b.values())
    for key in sorted(set(a) | set(b), key=str):
        pairs, only_a, only_b = pair(a.get(key, []), b.get(key, []), order)
        lost += only_a
        found += only_b
        for ra, rb in pairs:
            for c in names:
                va, vb = ra[c], rb[c]
                if va is None or vb is None:
                    if (va is None) != (vb is None):
                        nulls[c] = nulls.get(c, 0) + 1
                    continue
                if isinstance(va, str) or isinstance(vb, str) or c in groups:
                    if va != vb:
                        mismatch[c] = mismatch.get(c, 0) + 1
                    continue
                if isinstance(va, int) and isinstance(vb, int) and not is_instant(c):
                    if va != vb:
                        mismatch[c] = mismatch.get(c, 0) + 1
                    d = abs(va - vb)
                else:
                    d = abs(float(va) - float(vb))
                    if is_instant(c) or (table == "Table_05" and c.startswith("JD")):
                        d *= 86400.0
                if math.isnan(d):
                    continue
                if d > worst.get(c, (-1,))[0]:
                    worst[c] = (d, key, ra[order])
    print(f"{table}: {count_a} rows before, {count_b} after; "
          f"{lost} only before, {found} only after")
    for c in names:
        parts = []
        if c in worst and worst[c][0] > 0:
            d, key, t = worst[c]
            unit = " s" if is_instant(c) else ""
            parts.append(f"max |d| {d:.6g}{unit} (group {key}, at {t})")
        if c in mismatch:
            parts.append(f"{mismatch[c]} rows differ")
        if c in nulls:
            parts.append(f"{nulls[c]} rows null in one only")
        if parts:
            print(f"  {c}: " + "; ".join(parts))
    return count_a == count_b


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--tables", default="")
    args = ap.parse_args()
    before = sqlite3.connect(args.before)
    after = sqlite3.connect(args.after)
    have = {r[0] for r in before.execute("SELECT name FROM sqlite_master WHERE type='table'")}
    tables = args.tables.split(",") if args.tables else sorted(t for t in LAYOUT if t in have)
    same = True
    for t in tables:
        same &= compare_table(before, after, t)
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
