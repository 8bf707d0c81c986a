#!/bin/sh
# Reference rise and set times of the Sun and the Moon at high latitudes from the Swiss
# Ephemeris (Astrodienst AG, AGPL-3.0; Debian packages libswe-dev and swe-standard-data,
# whose .se1 files are fitted to JPL DE431), for RiseSetSwissEphemerisTest.
#
# Compiles tools/swisseph_rise_set.c and writes tests/ephemeris/data/rise-set-swisseph.txt:
# 60, 70 and 80 deg N and S at 10 deg E through 2024, the centre crossing the true
# topocentric altitude -0.8333 deg (the almanacs' standard altitude of the Sun), the events
# of every 12th day of the year and of each day on which a body rises or sets three times
# (the last short nights before a polar day, grazing moonrises) and of November 27 (the
# Moon that shows for 15 minutes at 80 N, grazing the horizon). Usage, from the
# repository root:
#   apt-get install libswe-dev swe-standard-data
#   sh tools/make_rise_set_reference.sh
set -eu
out=tests/ephemeris/data/rise-set-swisseph.txt
tool=$(mktemp)
trap 'rm -f "$tool"' EXIT
cc -O2 -o "$tool" tools/swisseph_rise_set.c -lswe -lm
h0=-0.833333333333
mkdir -p "$(dirname "$out")"
{
  version=$(dpkg-query -W -f '${Version}' libswe-dev 2>/dev/null || echo unknown)
  echo "# Rise (r) and set (s) of the Sun and the Moon: the centre crosses the true"
  echo "# topocentric altitude $h0 deg (no refraction added: the threshold carries it)."
  echo "# Swiss Ephemeris $version (Debian libswe-dev) with the files of swe-standard-data"
  echo "# (JPL DE431) and its own Delta T; made by tools/make_rise_set_reference.sh."
  echo "# latitude east_longitude body kind date_time_UT JD_UT"
  for lat in 60 70 80 -60 -70 -80; do
    "$tool" "$lat" 10 2024 threshold "$h0" "$h0" |
      awk -v lat="$lat" '
        # The UT date of an instant as a day of 2024 (1 = January 1, JDN 2460311).
        { line[NR] = $0; day[NR] = int($4 + 0.5) - 2460310
          if (++count[$1 " " day[NR]] >= 3) busy[day[NR]] = 1 }
        END {
          for (i = 1; i <= NR; ++i) {
            # Every 12th day, and each day on which a body has three events (a short
            # night or a grazing crossing: rise, set and rise again), with all its events.
            # And November 27 (day 332): at 80 N the Moon shows for 15 minutes.
            if (day[i] % 12 == 1 || day[i] in busy || day[i] == 332) {
              split(line[i], f, " ")
              print lat, 10, f[1], f[2], f[3], f[4]
            }
          }
        }'
  done
} > "$out"
echo "wrote $out ($(grep -vc '^#' "$out") events)"
