#!/usr/bin/env bash
# Side-by-side speed of the event-catalogue families: quorvane-cli against two public
# astronomy libraries, astronomy-engine (JavaScript, on node) and the Swiss Ephemeris (C,
# with the .se1 files derived from JPL DE431). Every job is a whole process, timed with
# /usr/bin/time; the figure is the median of RUNS runs of its CPU time (user + system),
# which a loaded machine disturbs less than the wall-clock time (shown too).
#
#   bench/peers/run.sh [QUORVANE_CLI]        (default: build/bin/quorvane-cli)
#
# Environment:
#   RUNS=N          runs of each job, the median is shown (default 3; RUNS=1 for a quick look)
#   FAMILIES="..."  a subset of: apsides-nodes seasons phases solar-eclipses lunar-eclipses
#                   outer-phenomena inner-phenomena transits moon-rcs
#   SWE_EPHE=DIR    the Swiss Ephemeris files (default /usr/share/libswe/ephe)
#   KEEP=1          keep the work folder (catalogues, outputs) and print where it is
#
# Nothing here is part of the build or the tests. bench/peers/install.sh installs the peers.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
cli=${1:-$repo/build/bin/quorvane-cli}
runs=${RUNS:-3}
ephe=${SWE_EPHE:-/usr/share/libswe/ephe}
all_families="apsides-nodes seasons phases solar-eclipses lunar-eclipses outer-phenomena inner-phenomena transits moon-rcs"
families=${FAMILIES:-$all_families}

# ---- what each family is on our side -------------------------------------------------
ours_table() {
  case $1 in
    apsides-nodes) echo Table_04 ;;
    seasons) echo Table_05 ;;
    phases) echo Table_06 ;;
    solar-eclipses) echo Table_08 ;;
    lunar-eclipses) echo Table_09 ;;
    outer-phenomena) echo Table_10 ;;
    inner-phenomena) echo Table_11 ;;
    transits) echo Table_13 ;;
    moon-rcs) echo rcs ;;
    *) echo "unknown family: $1" >&2; exit 2 ;;
  esac
}
for f in $families; do ours_table "$f" >/dev/null; done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "RUNS must be a positive whole number" >&2; exit 2; }

# ---- are the peers there? --------------------------------------------------------------
missing=()
[[ -x $cli ]] || missing+=("our program $cli (build it: cmake --build build --target quorvane-cli)")
command -v node >/dev/null || missing+=("node")
[[ -f $here/node_modules/astronomy-engine/package.json ]] || missing+=("astronomy-engine (npm, in bench/peers/node_modules)")
[[ -f /usr/include/swephexp.h ]] || missing+=("the Swiss Ephemeris library (Debian: libswe-dev)")
[[ -f $ephe/seplm30.se1 && -f $ephe/semo_24.se1 ]] || missing+=("the Swiss Ephemeris files -3000..3000 in $ephe (Debian: swe-standard-data)")
command -v cc >/dev/null || missing+=("a C compiler (cc)")
command -v sqlite3 >/dev/null || missing+=("sqlite3")
[[ -x /usr/bin/time ]] || missing+=("/usr/bin/time (Debian: time)")
if ((${#missing[@]})); then
  echo "The comparison needs:" >&2
  printf '  - %s\n' "${missing[@]}" >&2
  echo "Install the peers with (as root): bash bench/peers/install.sh" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/qv-peers.XXXXXX")
if [[ ${KEEP:-0} == 1 ]]; then echo "work folder: $work"; else trap 'rm -rf "$work"' EXIT; fi

cc -O2 -o "$work/swe_jobs" "$here/swe_jobs.c" -lswe -lm
export SWE_SPANS=$here/spans.conf

# The rise/set table reads the catalogue file only to open it: a one-year one will do.
"$cli" catalogue build --tables Table_05 --from 2000 --to 2000 --out "$work/rcs-catalogue.db" \
  --no-progress --jobs 1 >/dev/null 2>&1

# ---- timing ------------------------------------------------------------------------------
# run_timed NAME CMD...: runs CMD `runs` times (stdout to $work/NAME.out), and sets
# cpu and wall to the medians in seconds.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
run_timed() {
  local name=$1; shift
  : >"$work/$name.cpu"; : >"$work/$name.wall"
  for ((r = 0; r < runs; ++r)); do
    if ! /usr/bin/time -f "%e %U %S" -o "$work/$name.time" "$@" >"$work/$name.out" 2>"$work/$name.err"; then
      echo "failed: $*" >&2; cat "$work/$name.err" >&2; exit 1
    fi
    awk '{ printf "%.2f\n", $2 + $3 }' "$work/$name.time" >>"$work/$name.cpu"
    awk '{ printf "%.2f\n", $1 }' "$work/$name.time" >>"$work/$name.wall"
  done
  cpu=$(median <"$work/$name.cpu"); wall=$(median <"$work/$name.wall")
}

ours_cmd() {
  local table; table=$(ours_table "$1")
  if [[ $table == rcs ]]; then
    echo "$cli" table --type rcs --body Moon --observer 52.52,13.405 --months 2011-01:120 \
      --catalogue "$work/rcs-catalogue.db" --format csv --output "$work/ours-$1.csv" --yes --no-progress
  else
    echo "$cli" catalogue build --tables "$table" --from -2999 --to 3000 \
      --out "$work/ours-$1.db" --no-progress --jobs 1
  fi
}

echo "Timing $families"
echo "(median of $runs run(s) each; load average at start: $(cut -d' ' -f1-3 /proc/loadavg))"
echo "Spans: every peer job covers the same years as ours (spans.conf); no job is shortened"
echo "and no time is scaled."
declare -A t_cpu t_wall
for f in $families; do
  for who in ours ae swe; do
    case $who in
      ours) rm -f "$work/ours-$f.db" "$work/ours-$f.csv"; run_timed "ours-$f" $(ours_cmd "$f") ;;
      ae) run_timed "ae-$f" node "$here/ae_jobs.js" "$f" ;;
      swe) run_timed "swe-$f" "$work/swe_jobs" "$f" "$ephe" ;;
    esac
    t_cpu[$who,$f]=$cpu; t_wall[$who,$f]=$wall
    printf '  %-16s %-5s cpu %7.2f s  wall %7.2f s\n' "$f" "$who" "$cpu" "$wall"
  done
done

# ---- the same events? ------------------------------------------------------------------
# The peers say, for each kind of event, how many they found in a window (the span less a
# year at each end) and where the same events are in our catalogue; count ours there.
ours_count() { # family table column where jd_from jd_to kind
  if [[ $2 == rcs ]]; then
    node "$here/rcs_count.js" "$work/ours-$1.csv" | awk -v k="$3" '$1 == k { print $2 }'
  else
    sqlite3 "$work/ours-$1.db" "SELECT count(*) FROM $2 WHERE ($4) AND $3 >= $5 AND $3 < $6"
  fi
}
jd_year() { awk -v jd="$1" 'BEGIN { printf "%.0f", (jd - 1721058.5) / 365.2425 }'; }

echo
echo "Events found over the same window (each span less one year at each end; TT)"
printf '%-16s %-36s %-12s %8s %8s %8s  %s\n' family kind window ours a-engine swisseph ""
for f in $families; do
  grep '^count|' "$work/ae-$f.out" | while IFS='|' read -r _ table column where j1 j2 n_ae label; do
    # The same kind from the Swiss Ephemeris job, by where it is in the catalogue.
    n_swe=$(awk -F'|' -v k="$table|$column|$where" '$2 "|" $3 "|" $4 == k { print $7 }' "$work/swe-$f.out")
    n_ours=$(ours_count "$f" "$table" "$column" "$where" "$j1" "$j2")
    if [[ $table == rcs ]]; then window="120 months"; else window="$(jd_year "$j1")..$(($(jd_year "$j2") - 1))"; fi
    mark=""
    [[ $n_ours == "$n_ae" && $n_ours == "$n_swe" ]] || mark="<- differs"
    printf '%-16s %-36s %-12s %8s %8s %8s  %s\n' "$f" "$label" "$window" "$n_ours" "$n_ae" "${n_swe:--}" "$mark"
  done
done | tee "$work/counts.txt"
mismatches=$(grep -c 'differs' "$work/counts.txt" || true)
echo "kinds with different counts: $mismatches (where they differ, by marginal events: README.md)"
grep -h '^info|' "$work"/swe-*.out | sort -u | awk -F'|' '{ n = split($2, p, "/"); files = files " " p[n]; de = $3 }
  END { if (files != "") print "Swiss Ephemeris files used (" de "):" files }'

# ---- the table ---------------------------------------------------------------------------
print_table() { # cpu|wall
  local -n t=t_$1
  printf '%-16s %10s %18s %17s %24s\n' family "ours s" "astronomy-engine s" "Swiss Ephemeris s" "ours / faster peer"
  for f in $families; do
    awk -v f="$f" -v o="${t[ours,$f]}" -v a="${t[ae,$f]}" -v s="${t[swe,$f]}" 'BEGIN {
      best = a < s ? a : s; name = a < s ? "astronomy-engine" : "Swiss Ephemeris"
      ratio = best > 0 ? sprintf("%.2f", o / best) : "-"
      printf "%-16s %10.2f %18.2f %17.2f %10s (%s)\n", f, o, a, s, ratio, name }'
  done
}
echo
echo "CPU time (user + system), median of $runs run(s); ours with --jobs 1"
print_table cpu
echo
echo "Wall-clock time, median of $runs run(s) (load average now: $(cut -d' ' -f1-3 /proc/loadavg))"
print_table wall
