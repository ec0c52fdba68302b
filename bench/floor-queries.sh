#!/usr/bin/env bash
# Prints, as one SQLite script, the queries the converter module issues for a whole import
# of a company file: the control table, periods, account parts and rollups, the opening
# balances, the entry count and entry stream, the journal lines, every part table (the
# Prime part joined with the Derived parts its rollups hang off), the budget years and
# maxima, and the budget totals (the union of the two budget tables grouped by account,
# year and period, as one query with a subquery).
#
#   bench/floor-queries.sh COMPANY.db [START_PERIOD] [MODULE_QUERIES]
#
# START_PERIOD defaults to 1; MODULE_QUERIES is the module-queries program of a build
# (default: build/bench/module-queries), which prints the texts as the module issues
# them.  Its Jet SQL runs in SQLite as it is but for three things, rewritten here: a
# table opened whole becomes SELECT * FROM it, DISTINCTROW and the union's IN "path"
# go (the budget tables are read from the same file), and the union, which the module
# stores in its scratch database, becomes the subquery of the totals.  The entry total
# costs the module one pass to the end of the entries: here a count of the same rows.
#
# Running the script with `sqlite3 COMPANY.db < script > /dev/null` is the floor the
# benchmark compares an import with: what SQLite itself needs to deliver the same rows.
set -euo pipefail

db=${1:?usage: floor-queries.sh COMPANY.db [START_PERIOD] [MODULE_QUERIES]}
start_period=${2:-1}
repo=$(cd "$(dirname "$0")/.." && pwd)
module_queries=${3:-$repo/build/bench/module-queries}

"$module_queries" "$db" "$start_period" | awk '
    {
        gsub(/SELECT DISTINCTROW /, "SELECT ")
        gsub(/ IN "([^"]|"")*"/, "")
    }
    !/ / { print "SELECT * FROM " $0 ";"; next }
    / UNION SELECT / { union = $0; sub(/;$/, "", union); next }
    / FROM Budget / { sub(/ FROM Budget /, " FROM (" union ") "); print; next }
    /^SELECT \* FROM GL_JournalEntry WHERE / {
        count = $0
        sub(/^SELECT \* /, "SELECT count(*) ", count)
        sub(/ ORDER BY [^;]*;$/, ";", count)
        print count
    }
    { print }
'
