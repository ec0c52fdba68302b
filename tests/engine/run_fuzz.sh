#!/bin/sh
# run_fuzz.sh <seconds> - fuzzes the Jet SQL front end
# (tests/engine/fuzz/jet_sql_fuzz.cpp) with libFuzzer for a bounded time,
# through tests/run_fuzz.sh (which says where the build and the findings go).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../run_fuzz.sh" jet_sql_fuzz "${1:-60}" "$here/fuzz/corpus" -- \
  -dict="$here/fuzz/jet_sql.dict" -timeout=10 -rss_limit_mb=2048 -max_len=2048
