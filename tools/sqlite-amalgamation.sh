#!/usr/bin/env bash
# sqlite-amalgamation.sh CACHE_FOLDER - makes SQLite's amalgamation
# (sqlite3.c, sqlite3.h) for the module's own SQLite (cmake/module-sqlite.cmake),
# on Linux and in the 32-bit Windows build.  Prints the folder that holds the
# two files.
#
# The source is Debian's sqlite3 source package at a pinned version, the
# same one Debian 12's libsqlite3 is built from (upstream 3.40.1 with
# Debian's fixes), fetched with `apt-get source` (tools/install-deps.sh
# adds the deb-src entry it needs); `make sqlite3.c` in its tree
# makes the amalgamation, whose checksums are pinned below.  The result is
# kept in CACHE_FOLDER/sqlite-VERSION, outside the clone, so a later build
# (or CI run) on the same machine reuses it; nothing of it enters the
# repository.
set -euo pipefail

debian_version=3.40.1-2+deb12u2
sqlite_c_sha256=9103996659b43b18d2fddac6c86ccf74b00afed17ada2275433be2fd01607f4a
sqlite_h_sha256=9222d6a9e53903389cc09b103b55f786074b5cc8cb0f52a494d54eddf27559ef

if (($# != 1)); then
  echo "usage: tools/sqlite-amalgamation.sh CACHE_FOLDER" >&2
  exit 2
fi
target=$1/sqlite-$debian_version

matches() {  # matches <file> <sha256>
  [[ -f $1 ]] && [[ $(sha256sum "$1" | cut -d' ' -f1) == "$2" ]]
}

if matches "$target/sqlite3.c" "$sqlite_c_sha256" && matches "$target/sqlite3.h" "$sqlite_h_sha256"; then
  echo "$target"
  exit 0
fi

for tool in apt-get dpkg-source tclsh cc make; do
  if ! command -v "$tool" >/dev/null; then
    echo "sqlite-amalgamation: $tool is missing; run tools/install-deps.sh" >&2
    exit 1
  fi
done

mkdir -p "$1"
work=$(mktemp -d "$1/.sqlite-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "sqlite-amalgamation: making SQLite's amalgamation from Debian's sqlite3 $debian_version" >&2
if ! (cd "$work" && apt-get source --only-source "sqlite3=$debian_version") >"$work/source.log" 2>&1; then
  tail -n 5 "$work/source.log" >&2
  echo "sqlite-amalgamation: cannot get Debian's source package sqlite3 $debian_version" \
    "(tools/install-deps.sh adds the deb-src entry; if Debian has moved on to a" \
    "newer version, update the pin in tools/sqlite-amalgamation.sh)" >&2
  exit 1
fi
tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*' | head -n 1)
if ! (cd "$tree" && ./configure --disable-tcl && make sqlite3.c) >"$work/make.log" 2>&1; then
  tail -n 20 "$work/make.log" >&2
  echo "sqlite-amalgamation: make sqlite3.c failed" >&2
  exit 1
fi
if ! matches "$tree/sqlite3.c" "$sqlite_c_sha256" || ! matches "$tree/sqlite3.h" "$sqlite_h_sha256"; then
  echo "sqlite-amalgamation: the amalgamation made from sqlite3 $debian_version does not have" \
    "the pinned checksums; refusing it" >&2
  exit 1
fi
mkdir -p "$work/out"
cp "$tree/sqlite3.c" "$tree/sqlite3.h" "$work/out/"
rm -rf "$target"
mv "$work/out" "$target"
echo "$target"
