#!/usr/bin/env bash
# The import benchmark: imports synthetic companies of several sizes with aap-import and
# compares each import with the floor, the sqlite3 shell running the module's own queries
# on the same file, and with the import of the company's Jet twin (the same tables and
# rows in a Jet file, written by sqlite-to-jet); then imports the large Jet company and
# compares it with its SQLite twin and with mdb-export writing the tables the import
# reads. Prints wall and CPU seconds, journal lines per second, peak resident memory and
# the ratios to the floor, then the targets met or missed. Figures are medians over the
# runs; the Jet company, its SQLite twin and mdb-export are run in turn, round after
# round. On a machine shared with other work the CPU seconds are the steadier measure.
#
#   bench/run.sh [--sizes 10000,100000,1000000] [--build DIR] [--work DIR] [--runs N]
#                [--seed N] [--keyed] [--jet FILE | --no-jet]
#
# Not part of the test suite. Needs the targets make-company, sqlite-to-jet, module-queries,
# aap-import, AAPVantrel and aap-import-runtime built in DIR (default: build), and sqlite3,
# mdb-export and /usr/bin/time (Debian packages sqlite3, mdbtools, time). Companies and
# their Jet twins are written once into the work folder (default:
# $TMPDIR/aapvantrel-bench) and reused while the generator and the writer are unchanged.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sizes=10000,100000,1000000
build=$repo/build
work=${TMPDIR:-/tmp}/aapvantrel-bench
runs=3
seed=1
keyed=
jet=$repo/../shared/fixtures/large/large.mdb

usage() { sed -n '2,18p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit "${1:-0}"; }
while (($#)); do
    case $1 in
        --sizes) sizes=$2; shift 2 ;;
        --build) build=$(cd "$2" && pwd); shift 2 ;;
        --work) work=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --keyed) keyed=--keyed; shift ;;
        --jet) jet=$2; shift 2 ;;
        --no-jet) jet=; shift ;;
        -h|--help) usage 0 ;;
        *) echo "run.sh: unknown argument $1" >&2; usage 2 ;;
    esac
done

make_company=$build/tools/make-company
sqlite_to_jet=$build/tools/sqlite-to-jet
import=$build/host/aap-import
for program in "$make_company" "$sqlite_to_jet" "$import"; do
    [[ -x $program ]] || { echo "run.sh: $program is missing; build it: ninja -C $build make-company sqlite-to-jet aap-import AAPVantrel aap-import-runtime" >&2; exit 2; }
done
for tool in sqlite3 /usr/bin/time ${jet:+mdb-export}; do
    command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (Debian packages sqlite3, mdbtools, time)" >&2; exit 2; }
done
mkdir -p "$work"
sqlite() { sqlite3 -batch -noheader -list "$@"; }

# One run of a command, its figures appended to the lists of `key` in $work/runs: wall
# and CPU seconds (user + system, children included) and peak RSS in KB.
# Usage: run_once KEY STDIN STDOUT command...
run_once() {
    local key=$1 input=$2 output=$3
    shift 3
    local start end kb user system
    start=$(date +%s%N)
    if ! /usr/bin/time -f '%M %U %S' -o "$work/usage" "$@" <"$input" >"$output" 2>"$work/stderr"; then
        echo "run.sh: failed: $*" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
    end=$(date +%s%N)
    read -r kb user system < <(tail -n 1 "$work/usage")
    mkdir -p "$work/runs"
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }' >>"$work/runs/$key.wall"
    awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f\n", u + s }' >>"$work/runs/$key.cpu"
    echo "$kb" >>"$work/runs/$key.rss"
}

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# The figures of `key` so far: the median wall and CPU seconds and the highest peak RSS.
# Sets $wall, $cpu and $rss_kb.
figures() {
    wall=$(median "$work/runs/$1.wall")
    cpu=$(median "$work/runs/$1.cpu")
    rss_kb=$(sort -g "$work/runs/$1.rss" | tail -n 1)
}

# One measurement over $runs runs of one command.  Usage: measure STDIN STDOUT command...
# Sets $wall, $cpu (medians, seconds) and $rss_kb (highest).
measure() {
    local key=run$((++measured)) r
    for ((r = 0; r < runs; r++)); do run_once "$key" "$@"; done
    figures "$key"
}
measured=0

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# Results kept for the targets: name=value lines.
results=$work/results
: >"$results"
rm -rf "$work/runs"
note() { echo "$1=$2" >>"$results"; }
value() { awk -F= -v k="$1" '$1 == k { v = $2 } END { print v }' "$results"; }

printf '%-16s %-25s %8s %8s %10s %8s %7s %7s\n' company run "wall s" "cpu s" "lines/s" \
    "peak MB" "x wall" "x cpu"
row() {  # company run lines floor_wall floor_cpu
    printf '%-16s %-25s %8s %8s %10s %8s %7s %7s\n' "$1" "$2" "$wall" "$cpu" \
        "$(awk -v n="$3" -v s="$wall" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }')" \
        "$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')" "$(ratio "$wall" "$4")" \
        "$(ratio "$cpu" "$5")"
}

# The journal lines an import delivers: those of entries from the current year, period 1.
imported_lines() {
    sqlite "$1" "SELECT count(*) FROM GL_JournalDetail d JOIN GL_JournalEntry e
                 ON d.Batch = e.Batch AND d.Entry = e.Entry
                 WHERE e.UpdateBeginningBalance = 0 AND e.FiscalYear >= (SELECT FiscalYear FROM GL_ControlInformation);"
}

# Floor and imports of one SQLite company file.
bench_sqlite_company() {
    local name=$1 file=$2 key=$3
    local lines floor floor_cpu
    lines=$(imported_lines "$file")
    "$repo/bench/floor-queries.sh" "$file" 1 "$build/bench/module-queries" >"$work/floor-$key.sql"
    cat "$file" >/dev/null  # into the page cache

    measure "$work/floor-$key.sql" /dev/null sqlite3 "$file"
    floor=$wall floor_cpu=$cpu
    note "floor.$key" "$wall"
    note "floorcpu.$key" "$cpu"
    row "$name" "floor: sqlite3 queries" "$lines" "$floor" "$floor_cpu"

    measure /dev/null /dev/null "$import" --quiet --format jsonl --output - "$file"
    note "import.$key" "$wall"
    note "importcpu.$key" "$cpu"
    note "lines.$key" "$lines"
    note "rss.$key.null" "$rss_kb"
    row "$name" "import jsonl > /dev/null" "$lines" "$floor" "$floor_cpu"

    measure /dev/null /dev/null "$import" --quiet --format jsonl --output "$work/out-$key.jsonl" "$file"
    note "rss.$key.jsonl" "$rss_kb"
    row "$name" "import jsonl > file" "$lines" "$floor" "$floor_cpu"

    rm -rf "$work/out-$key"
    measure /dev/null /dev/null "$import" --quiet --format csv --output "$work/out-$key" "$file"
    note "rss.$key.csv" "$rss_kb"
    row "$name" "import csv > folder" "$lines" "$floor" "$floor_cpu"
    rm -rf "$work/out-$key" "$work/out-$key.jsonl"
}

# The import of a SQLite company's Jet twin, against the floor of the SQLite company.
bench_jet_twin() {
    local name=$1 file=$2 key=$3
    cat "$file" >/dev/null
    measure /dev/null /dev/null "$import" --quiet --format jsonl --output - "$file"
    note "jetimport.$key" "$wall"
    note "jetimportcpu.$key" "$cpu"
    note "rss.$key.jet" "$rss_kb"
    row "$name" "Jet twin import jsonl" "$(value "lines.$key")" "$(value "floor.$key")" \
        "$(value "floorcpu.$key")"
}

generator_id=$(sha256sum "$make_company" | cut -c1-12)
writer_id=$(sha256sum "$sqlite_to_jet" | cut -c1-12)
IFS=, read -r -a size_list <<<"$sizes"
for size in "${size_list[@]}"; do
    file=$work/company-$size-seed$seed${keyed:+-keyed}-$generator_id.db
    if [[ ! -f $file ]]; then
        "$make_company" --quiet --lines "$size" --seed "$seed" $keyed "$file"
    fi
    jet_twin=${file%.db}-jet-$writer_id.mdb
    if [[ ! -f $jet_twin ]]; then
        "$sqlite_to_jet" --quiet "$file" "$jet_twin"
    fi
    bench_sqlite_company "$size lines" "$file" "$size"
    bench_jet_twin "$size lines" "$jet_twin" "$size"
done

if [[ -n $jet ]]; then
    [[ -f $jet ]] || { echo "run.sh: no Jet company at $jet" >&2; exit 2; }
    twin=${jet%.mdb}.db
    lines=-
    if [[ -f $twin ]]; then
        bench_sqlite_company "$(basename "$twin")" "$twin" twin
        lines=$(value lines.twin)
    fi
    cat "$jet" >/dev/null
    tables="GL_ControlInformation GL_AcctPeriod AA_AccountParts AA_Rollups Account Fund Dept Region Group
            GL_SummaryCodeBlock GL_SumActualBalances GL_SumBudgetBalances GL_SumBudgetQuantities
            GL_JournalEntry GL_JournalDetail"
    # Paired, interleaved: each round imports the twin, imports the Jet company and runs
    # mdb-export over its tables, one after the other.
    for ((r = 0; r < runs; r++)); do
        [[ -f $twin ]] && run_once jet-twin /dev/null /dev/null "$import" --quiet --format jsonl --output - "$twin"
        run_once jet-import /dev/null /dev/null "$import" --quiet --format jsonl --output - "$jet"
        # shellcheck disable=SC2016
        run_once jet-export /dev/null /dev/null bash -c 'f=$1; shift; for t; do mdb-export "$f" "$t" || exit 1; done' \
            export "$jet" $tables
    done
    figures jet-export
    export_seconds=$wall export_cpu=$cpu
    note "export.jet" "$wall"
    note "exportcpu.jet" "$cpu"
    row "$(basename "$jet")" "mdb-export of its tables" "${lines/-/0}" "$export_seconds" "$export_cpu"
    if [[ -f $twin ]]; then
        figures jet-twin
        note "twin.jet" "$wall"
        note "twincpu.jet" "$cpu"
        row "$(basename "$twin")" "import, paired with Jet" "${lines/-/0}" "$export_seconds" "$export_cpu"
    fi
    figures jet-import
    note "import.jet" "$wall"
    note "importcpu.jet" "$cpu"
    note "rss.jet.null" "$rss_kb"
    note "rssjet" "$rss_kb"
    row "$(basename "$jet")" "import jsonl > /dev/null" "${lines/-/0}" "$export_seconds" "$export_cpu"
fi

# Targets, on wall and on CPU time.
echo
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print ((v != "" && v + 0 <= limit + 0) ? "met" : "MISSED") }'; }
target() {  # text limit wall_ratio cpu_ratio
    printf '%-52s wall %5s %-6s  cpu %5s %s\n' "$1" "$3" "$(verdict "$3" "$2")" "$4" "$(verdict "$4" "$2")"
}
largest=${size_list[-1]}
for size in "${size_list[@]}"; do
    ((size >= 1000000 || size == largest)) || continue
    target "import / floor at $size lines (<= 0.8)" 0.8 \
        "$(ratio "$(value "import.$size")" "$(value "floor.$size")")" \
        "$(ratio "$(value "importcpu.$size")" "$(value "floorcpu.$size")")"
done
if ((${#size_list[@]} > 1)); then
    # Against 100 thousand lines when measured (fixed costs weigh on smaller
    # companies), else against the size before the largest.
    previous=${size_list[-2]}
    for size in "${size_list[@]}"; do ((size == 100000 && size != largest)) && previous=$size; done
    per_line() { awk -v s="$(value "$1.$2")" -v n="$(value "lines.$2")" 'BEGIN { print s / n }'; }
    target "time per line at $largest / at $previous lines (<= 1.1)" 1.1 \
        "$(ratio "$(per_line import "$largest")" "$(per_line import "$previous")")" \
        "$(ratio "$(per_line importcpu "$largest")" "$(per_line importcpu "$previous")")"
fi
for size in "${size_list[@]}"; do
    target "Jet twin / SQLite import at $size lines (<= 1.1)" 1.1 \
        "$(ratio "$(value "jetimport.$size")" "$(value "import.$size")")" \
        "$(ratio "$(value "jetimportcpu.$size")" "$(value "importcpu.$size")")"
done
if [[ -n $jet ]]; then
    if [[ -n $(value twin.jet) ]]; then
        target "Jet import / import of its SQLite twin (<= 1.1)" 1.1 \
            "$(ratio "$(value import.jet)" "$(value twin.jet)")" \
            "$(ratio "$(value importcpu.jet)" "$(value twincpu.jet)")"
    fi
    target "Jet import / mdb-export of its tables (<= 0.6)" 0.6 \
        "$(ratio "$(value import.jet)" "$(value export.jet)")" \
        "$(ratio "$(value importcpu.jet)" "$(value exportcpu.jet)")"
fi
peak=$(awk -F= '$1 ~ /^rss\./ && $2 > m { m = $2 } END { printf "%.1f", m / 1024 }' "$results")
printf '%-52s %5s MB %s\n' "highest peak RSS of aap-import (< 48 MB)" "$peak" "$(verdict "$peak" 47.99)"
if [[ -n $jet ]]; then
    peak=$(awk -v k="$(value rssjet)" 'BEGIN { printf "%.1f", k / 1024 }')
    printf '%-52s %5s MB %s\n' "peak RSS of aap-import on the Jet company (< 48 MB)" "$peak" \
        "$(verdict "$peak" 47.99)"
fi
