#!/usr/bin/env bash
# Installs the two peers of bench/peers/run.sh (run as root):
#  - the Swiss Ephemeris from Debian: the library and headers (libswe-dev) and the standard
#    set of ephemeris files, -5400..5400, derived from JPL DE431 (swe-standard-data);
#    swe-basic-data alone covers only 1800..2400, too short for the catalogue's years;
#  - astronomy-engine from npm, into bench/peers/node_modules (the version package.json pins).
# Also the small tools run.sh uses: a C compiler, sqlite3, /usr/bin/time and node.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ $(id -u) != 0 ]]; then
  echo "run as root: apt-get installs the Swiss Ephemeris" >&2
  exit 1
fi
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  libswe-dev swe-standard-data gcc libc6-dev sqlite3 time
command -v npm >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends nodejs npm
cd "$here"
npm ci --no-audit --no-fund
