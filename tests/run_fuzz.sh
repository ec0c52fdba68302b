#!/bin/sh
# run_fuzz.sh TARGET SECONDS [SEED_DIR ...] [-- LIBFUZZER_OPTION ...] - builds
# the libFuzzer target TARGET with clang and runs it for a bounded time on
# its corpus (kept in the build folder) and the seed folders.  Exit status 0
# when the fuzzer found nothing; otherwise the fuzzer's status, with the
# input that failed left under the build folder (TARGET_artifacts).
#
# Used by tests/engine/run_fuzz.sh and tests/jet/run_fuzz.sh, which name the
# target, its seeds and its options.
#
# Environment: FUZZ_BUILD_DIR (default <repo>/build-fuzz), FUZZ_SOURCE_DIR
# (the CMake project to configure; default the repository), CC/CXX (default
# clang-14/clang++-14), FUZZ_JOBS (parallel fuzzing jobs, default 1).
set -eu

usage() { echo "usage: $0 TARGET SECONDS [SEED_DIR ...] [-- LIBFUZZER_OPTION ...]" >&2; exit 2; }
[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
case $seconds in
  ''|*[!0-9]*) usage ;;
esac
seeds=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  seeds="$seeds $1"
  shift
done
[ $# -gt 0 ] && shift  # the --; what is left goes to the fuzzer

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
source_dir=${FUZZ_SOURCE_DIR:-$root}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
cc=${CC:-clang-14}
cxx=${CXX:-clang++-14}
jobs=${FUZZ_JOBS:-1}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build" -G Ninja -DAAP_FUZZ=ON -DAAP_BUILD_TESTS=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
fi
cmake --build "$build" --target "$target"

fuzzer=$(find "$build" -name "$target" -type f -perm -u+x | head -n 1)
if [ -z "$fuzzer" ]; then
  echo "run_fuzz.sh: $target was not built" >&2
  exit 1
fi

corpus="$build/${target}_corpus"
artifacts="$build/${target}_artifacts"
mkdir -p "$corpus" "$artifacts"

parallel=""
if [ "$jobs" -gt 1 ]; then
  # Several fuzzing processes; each writes its log (fuzz-N.log) here.
  parallel="-jobs=$jobs -workers=$jobs"
fi

status=0
cd "$build"
# shellcheck disable=SC2086  # $seeds and $parallel are lists of words
"$fuzzer" "$corpus" $seeds -max_total_time="$seconds" -artifact_prefix="$artifacts/" \
  -print_final_stats=1 $parallel "$@" || status=$?

if [ "$status" -ne 0 ]; then
  echo "run_fuzz.sh: the fuzzer failed (status $status); inputs in $artifacts:" >&2
  ls -l "$artifacts" >&2 || true
fi
exit "$status"
