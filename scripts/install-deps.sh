#!/usr/bin/env bash
# Installs the Debian packages Quorvane needs to build, test and run.
# Idempotent: when every package is already present it only checks and exits.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config zlib1g-dev python3
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev libqt6sql6-sqlite
  libsqlite3-dev libpugixml-dev libxlsxwriter-dev
  python3-openpyxl python3-icalendar
  xvfb xauth fonts-dejavu-core poppler-utils
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: missing packages (${missing[*]}) and not root; run as root or install sudo" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
