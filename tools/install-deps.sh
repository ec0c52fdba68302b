#!/usr/bin/env bash
# install-deps.sh - installs the Debian 12 packages the project needs.  Run as
# root (or with sudo available); packages already present are not fetched
# again.
#
#   tools/install-deps.sh            what building the module, aap-import and
#                                    the demo company needs, Debian's sqlite3
#                                    source package included (a deb-src entry
#                                    of its own), from which
#                                    tools/sqlite-amalgamation.sh makes the
#                                    module's own SQLite
#   tools/install-deps.sh --tests    that, plus what the test suite needs
#   tools/install-deps.sh --fuzz     that, plus clang and its sanitizer and
#                                    libFuzzer runtime (tests/engine/run_fuzz.sh)
#   tools/install-deps.sh --bench    that, plus the programs bench/run.sh runs
#   tools/install-deps.sh --windows  that, plus what building the 32-bit Windows
#                                    module and running its tests under wine
#                                    needs: the i386 architecture, the MinGW-w64
#                                    i686 cross compilers, wine and GoogleTest's
#                                    source
#
# Options may be combined.
set -euo pipefail

build_packages=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev
  libcli11-dev nlohmann-json3-dev
  # libxlsxwriter's pkg-config file asks for -lz, which its package does not
  # bring.
  libxlsxwriter-dev zlib1g-dev help2man
  # aap-import's SHA-256 of the company file (OpenSSL's libcrypto).
  libssl-dev
  # What making SQLite's amalgamation from Debian's source needs
  # (tools/sqlite-amalgamation.sh: dpkg-source, tclsh, a C compiler, make).
  dpkg-dev tcl gcc make xz-utils
)
# nm (binutils) reads the module's exports; mdbtools' mdb-export is the
# reading that the Jet reader is compared with (tests/jet); sqlite3 builds
# test companies; python3-openpyxl reads aap-import's workbooks back
# (tests/host/read_workbook.py).
test_packages=(libgtest-dev libgmock-dev binutils mdbtools sqlite3 python3-openpyxl)
fuzz_packages=(clang libclang-rt-dev)
bench_packages=(sqlite3 mdbtools time)
# The Windows build: cross compilers (the posix thread model: the win32 one
# has no std::mutex), wine for the tests and GoogleTest's source to
# cross-build.
windows_packages=(g++-mingw-w64-i686-posix wine wine32:i386 googletest)

packages=("${build_packages[@]}")
windows=0
for option in "$@"; do
  case "$option" in
    --tests) packages+=("${test_packages[@]}") ;;
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    --bench) packages+=("${bench_packages[@]}") ;;
    --windows)
      packages+=("${windows_packages[@]}")
      windows=1
      ;;
    *)
      echo "usage: tools/install-deps.sh [--tests] [--fuzz] [--bench] [--windows]" >&2
      exit 2
      ;;
  esac
done

run_as_root=()
if [[ $(id -u) -ne 0 ]]; then
  run_as_root=(sudo)
fi
need_update=0

if ((windows)); then
  # wine32 is an i386 package.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "adding the i386 architecture (for wine32)" >&2
    "${run_as_root[@]}" dpkg --add-architecture i386
    need_update=1
  fi
fi

# Source packages from the archive the machine already uses, for
# `apt-get source sqlite3` (tools/sqlite-amalgamation.sh): its entries
# again, as deb-src, in a file of their own.
if ! compgen -G '/etc/apt/sources.list.d/aapvantrel-deb-src.*' >/dev/null; then
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sources=/etc/apt/sources.list.d/aapvantrel-deb-src.sources
    entries=$(sed -E 's/^Types:.*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)
  else
    sources=/etc/apt/sources.list.d/aapvantrel-deb-src.list
    entries=$(sed -nE 's/^deb([[:space:]])/deb-src\1/p' /etc/apt/sources.list)
  fi
  echo "adding $sources (Debian source packages, for SQLite's source)" >&2
  printf '%s\n' "$entries" | "${run_as_root[@]}" tee "$sources" >/dev/null
  need_update=1
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  if ((need_update)); then "${run_as_root[@]}" apt-get update -qq; fi
  exit 0
fi

echo "installing: ${missing[*]}" >&2
"${run_as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
