#!/usr/bin/env python3
"""Moon polynomials of a lunar eclipse (the RA, DEC and R columns of catalogue table
Table_14) fitted to the Swiss Ephemeris (JPL DE431), and reference topocentric places of
the Moon for a site.

RA and DEC are the Moon's apparent geocentric right ascension and declination of date in
degrees, R its geocentric distance in AU, as quadratics in hours from the instant of
greatest eclipse (TD), fitted by least squares to half-hourly samples over +-3 hours.

Usage:
  lunar_eclipse_polynomials_from_swisseph.py poly YEAR MONTH DAY HH MM SS
  lunar_eclipse_polynomials_from_swisseph.py place JD_UT EAST_LON LAT
"poly" takes the instant of greatest eclipse (TD, as in the NASA canon); "place" prints
the Moon's topocentric azimuth (from the south through the west) and unrefracted
altitude in degrees and its topocentric distance in AU at a UT instant.
"""
import ctypes
import math
import sys

from transit_elements_from_swisseph import (SEFLG_EQUATORIAL, SEFLG_SWIEPH, SEFLG_TOPOCTR,
                                            polyfit, swe, unwrap_degrees)

SE_MOON = 1
SE_EQU2HOR = 1

swe.swe_azalt.argtypes = [ctypes.c_double, ctypes.c_int32, ctypes.POINTER(ctypes.c_double),
                          ctypes.c_double, ctypes.c_double, ctypes.POINTER(ctypes.c_double),
                          ctypes.POINTER(ctypes.c_double)]


def moon(jd_td, topocentric=False):
    xx = (ctypes.c_double * 6)()
    err = ctypes.create_string_buffer(256)
    flags = SEFLG_SWIEPH | SEFLG_EQUATORIAL | (SEFLG_TOPOCTR if topocentric else 0)
    rc = swe.swe_calc(jd_td, SE_MOON, flags, xx, err)
    if rc < 0 or not (rc & SEFLG_SWIEPH):
        raise RuntimeError("Swiss Ephemeris did not use its data files: " + err.value.decode())
    return xx[0], xx[1], xx[2]


def polynomials(year, month, day, hh, mm, ss):
    jd = swe.swe_julday(year, month, day, hh + mm / 60.0 + ss / 3600.0, 1)
    ts = [-3.0 + 0.5 * i for i in range(13)]
    samples = [moon(jd + t / 24.0) for t in ts]
    ra = unwrap_degrees([s[0] for s in samples])
    out = {"JD0": jd}
    for name, values in (("RA", ra), ("DEC", [s[1] for s in samples]), ("R", [s[2] for s in samples])):
        for i, c in enumerate(polyfit(ts, values, 2)):
            out[f"{name}{i}"] = c
    return out


def place(jd_ut, east_lon, lat):
    swe.swe_set_topo(east_lon, lat, 0.0)
    ra, dec, dist = moon(jd_ut + swe.swe_deltat(jd_ut), topocentric=True)
    geopos = (ctypes.c_double * 3)(east_lon, lat, 0.0)
    xin = (ctypes.c_double * 3)(ra, dec, dist)
    xaz = (ctypes.c_double * 3)()
    swe.swe_azalt(jd_ut, SE_EQU2HOR, geopos, 0.0, 0.0, xin, xaz)
    return {"Azimuth": xaz[0], "Altitude": xaz[1], "Distance": dist}


def main(argv):
    if argv[1] == "poly":
        result = polynomials(*[int(a) for a in argv[2:8]])
    elif argv[1] == "place":
        result = place(float(argv[2]), float(argv[3]), float(argv[4]))
    else:
        raise SystemExit(__doc__)
    for key, value in result.items():
        print(f"{key} {value!r}")


if __name__ == "__main__":
    main(sys.argv)
