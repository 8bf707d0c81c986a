#!/usr/bin/env python3
"""Turns the lunar theory tables and the IAU 1980 nutation table into C++ arrays.

Usage: gen_moon_tables.py <output.cpp> <data folder>

Reads from the data folder (src/ephemeris/data/):
  moon_LR.txt, moon_LB.txt, moon_LRT.txt, moon_BT.txt, moon_LRT2.txt, moon_BT2.txt
      Moshier's lunar series (ELP-2000 type fitted to DE404), "integer table" format;
  moon_explicit_list1.txt, moon_explicit_list2.txt
      the explicit perturbation terms of the same theory;
  nutation_iau1980.txt
      the IAU 1980 nutation series, also in the "integer table" format.

The "integer table" reader (read_integer_table) is generic: any file of the form
  # comments / ROWS n / COLS w / LAYOUT names / KIND k / TPOW p / n rows of w integers / END
can be turned into an array with emit_integer_table, so other tables of that form can reuse
this script. (The planetary tables have their own layout and generator,
tools/gen_planet_tables.py.)

The output defines the arrays declared in src/ephemeris/LunarTables.h and
src/ephemeris/NutationTable.h. Every file is checked against the row count and width
it declares; a malformed file stops the build with a message.
"""
import os
import sys


class TableError(Exception):
    pass


def data_lines(path):
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if text:
                yield n, text


def read_integer_table(path):
    header = {}
    rows = []
    ended = False
    for n, text in data_lines(path):
        key = text.split()[0]
        if key in ("ROWS", "COLS", "KIND", "TPOW"):
            header[key] = int(text.split()[1])
        elif key == "LAYOUT":
            header[key] = text.split()[1:]
        elif key == "END":
            ended = True
            break
        else:
            try:
                rows.append([int(v) for v in text.split()])
            except ValueError:
                raise TableError(f"{path}:{n}: not a row of integers: {text!r}")
            if len(rows[-1]) != header.get("COLS", -1):
                raise TableError(f"{path}:{n}: {len(rows[-1])} values, COLS says {header.get('COLS')}")
    if not ended:
        raise TableError(f"{path}: no END line")
    if len(rows) != header.get("ROWS", -1):
        raise TableError(f"{path}: {len(rows)} rows, ROWS says {header.get('ROWS')}")
    return header, rows


def check_multipliers(src, rows, limits):
    """The engine tabulates sines and cosines of multiples only up to these limits."""
    for n, r in enumerate(rows, 1):
        for k, limit in zip(r, limits):
            if abs(k) > limit:
                raise TableError(f"{src}: row {n}: multiplier {k} beyond the tabulated {limit}")


def emit_integer_table(out, name, header, rows, source):
    out.write(f"// {source}: {header['ROWS']} rows, columns {' '.join(header.get('LAYOUT', []))}\n")
    out.write(f"const int {name}[{header['ROWS']}][{header['COLS']}] = {{\n")
    for r in rows:
        out.write("    {" + ", ".join(str(v) for v in r) + "},\n")
    out.write("};\n\n")


TARGETS = {"l": "ltL", "l1": "ltL1", "l2": "ltL2", "l3": "ltL3", "B": "ltB", "lat": "ltLat", "dist": "ltDist"}
STAGES = {"T2": "lsT2", "T1": "lsT1", "T0": "lsT0"}


def coefficient(text, path, n):
    """A literal coefficient, or a reference zK / -zK to the secular coefficients."""
    sign = 1
    t = text
    if t.startswith("-z"):
        sign, t = -1, t[1:]
    if t.startswith("z"):
        k = int(t[1:])
        if not 1 <= k <= 25:
            raise TableError(f"{path}:{n}: no secular coefficient {text}")
        return "0.0", sign * k
    try:
        float(t)
    except ValueError:
        raise TableError(f"{path}:{n}: bad coefficient {text!r}")
    if "." not in text and "e" not in text.lower():
        text += ".0"
    return f"{text}", 0


def read_explicit_terms(path):
    rows = []
    declared = None
    ended = False
    for n, text in data_lines(path):
        f = text.split()
        if f[0] == "ROWS":
            declared = int(f[1])
            continue
        if f[0] == "END":
            ended = True
            break
        if len(f) != 17:
            raise TableError(f"{path}:{n}: {len(f)} fields, expected 17")
        term = int(f[0])
        if f[1] not in STAGES or f[2] not in TARGETS:
            raise TableError(f"{path}:{n}: unknown stage or target {f[1]} {f[2]}")
        tpow = int(f[3])
        mult = [int(v) for v in f[4:14]]
        try:
            float(f[14])
        except ValueError:
            raise TableError(f"{path}:{n}: bad phase {f[14]!r}")
        phase = f[14] if "." in f[14] or "e" in f[14].lower() else f[14] + ".0"
        cos_c, cos_z = coefficient(f[15], path, n)
        sin_c, sin_z = coefficient(f[16], path, n)
        rows.append((term, STAGES[f[1]], TARGETS[f[2]], tpow, mult, f"{phase}", cos_c, sin_c, cos_z, sin_z))
    if not ended or declared != len(rows):
        raise TableError(f"{path}: {len(rows)} rows, ROWS says {declared}, or END missing")
    return rows


def emit_explicit_terms(out, name, rows, source):
    out.write(f"// {source}: term, stage, target, power of T, multipliers of\n")
    out.write("// Venus Earth Mars Jupiter Saturn D M MP NF LP, phase (\"), cos, sin, z index of cos, sin\n")
    out.write(f"const TLunarExplicitTerm {name}[{len(rows)}] = {{\n")
    for (term, stage, target, tpow, mult, phase, cc, sc, cz, sz) in rows:
        out.write(f"    {{{term}, {stage}, {target}, {tpow}, {{{', '.join(str(m) for m in mult)}}}, "
                  f"{phase}, {cc}, {sc}, {cz}, {sz}}},\n")
    out.write("};\n\n")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_moon_tables.py <output.cpp> <data folder>")
    output, folder = sys.argv[1], sys.argv[2]
    try:
        parts = []
        for key, expected_kind in (("LR", 1), ("LB", 3), ("LRT", 1), ("BT", 4), ("LRT2", 2), ("BT2", 4)):
            src = f"moon_{key}.txt"
            header, rows = read_integer_table(os.path.join(folder, src))
            if header.get("KIND") != expected_kind:
                raise TableError(f"{src}: KIND {header.get('KIND')}, expected {expected_kind}")
            check_multipliers(src, rows, (6, 4, 5, 4))  # D, M, MP, NF
            parts.append((f"kMoon{key}", header, rows, src))
        list1 = read_explicit_terms(os.path.join(folder, "moon_explicit_list1.txt"))
        list2 = read_explicit_terms(os.path.join(folder, "moon_explicit_list2.txt"))
        nut_header, nut_rows = read_integer_table(os.path.join(folder, "nutation_iau1980.txt"))
        check_multipliers("nutation_iau1980.txt", nut_rows, (3, 2, 4, 4, 2))  # l, l', F, D, Omega
    except (OSError, TableError) as e:
        sys.exit(f"gen_moon_tables.py: {e}")

    tmp = output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as out:
        out.write("// Generated by tools/gen_moon_tables.py from src/ephemeris/data/. Do not edit.\n")
        out.write('#include "ephemeris/LunarTables.h"\n#include "ephemeris/NutationTable.h"\n\nnamespace qv {\n\n')
        for name, header, rows, src in parts:
            emit_integer_table(out, name, header, rows, src)
        emit_explicit_terms(out, "kMoonExplicitList1", list1, "moon_explicit_list1.txt")
        emit_explicit_terms(out, "kMoonExplicitList2", list2, "moon_explicit_list2.txt")
        emit_integer_table(out, "kNutationIAU1980", nut_header, nut_rows, "nutation_iau1980.txt")
        out.write("}  // namespace qv\n")
    os.replace(tmp, output)


if __name__ == "__main__":
    main()
