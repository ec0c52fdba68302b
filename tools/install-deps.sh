#!/usr/bin/env bash
# install-deps.sh - installs the Debian 12 packages the project needs.  Run as
# root (or with sudo available); packages already present are not fetched
# again.
#
#   tools/install-deps.sh            what building the module, aap-import and
#                                    the demo company needs
#   tools/install-deps.sh --tests    that, plus what the test suite needs
#   tools/install-deps.sh --fuzz     that, plus clang and its sanitizer and
#                                    libFuzzer runtime (tests/engine/run_fuzz.sh)
#   tools/install-deps.sh --bench    that, plus the programs bench/run.sh runs
#
# Options may be combined.
set -euo pipefail

build_packages=(
  g++ cmake ninja-build
  libsqlite3-dev
  libcli11-dev nlohmann-json3-dev
)
# nm (binutils) reads the module's exports; mdbtools' mdb-export is the
# reading that the Jet reader is compared with (tests/jet); sqlite3 builds
# test companies.
test_packages=(libgtest-dev libgmock-dev binutils mdbtools sqlite3)
fuzz_packages=(clang libclang-rt-dev)
bench_packages=(sqlite3 mdbtools time)

packages=("${build_packages[@]}")
for option in "$@"; do
  case "$option" in
    --tests) packages+=("${test_packages[@]}") ;;
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    --bench) packages+=("${bench_packages[@]}") ;;
    *)
      echo "usage: tools/install-deps.sh [--tests] [--fuzz] [--bench]" >&2
      exit 2
      ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

run_as_root=()
if [[ $(id -u) -ne 0 ]]; then
  run_as_root=(sudo)
fi
echo "installing: ${missing[*]}" >&2
"${run_as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
