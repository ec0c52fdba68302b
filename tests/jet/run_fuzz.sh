#!/bin/sh
# run_fuzz.sh <seconds> - fuzzes the Jet reader
# (tests/jet/fuzz/jet_reader_fuzz.cpp) with libFuzzer for a bounded time,
# through tests/run_fuzz.sh (which says where the build and the findings go).
#
# Seeds: the Jet files of tests/data/jet (fixtures and kept regression
# inputs) and the small shared samples (../shared/fixtures/jet-samples,
# read in place when present).  A run on the fuzzer's own corpus takes
# minutes to reach the inputs' deeper pages, so a long run (an hour) is the
# one that counts; CI runs a short one for what it can catch quickly.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seeds="$build/jet_reader_fuzz_seeds"
mkdir -p "$seeds"
for file in "$here"/../data/jet/*.mdb "$here"/../data/jet/regressions/*.mdb \
            "$root"/../shared/fixtures/jet-samples/jackcess-overflowTest*.mdb \
            "$root"/../shared/fixtures/jet-samples/jackcess-fixedNumericTestV2000.mdb \
            "$root"/../shared/fixtures/jet-samples/ucanaccess-*.mdb; do
  [ -f "$file" ] && cp -f "$file" "$seeds/"
done
exec "$here/../run_fuzz.sh" jet_reader_fuzz "${1:-60}" "$seeds" -- \
  -timeout=10 -rss_limit_mb=2048 -max_len=400000
