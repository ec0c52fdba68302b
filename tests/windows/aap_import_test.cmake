# aap_import_test.cmake - aap-import.exe under wine, run as a user runs it
# from a console folder, one case per test (tests/windows/CMakeLists.txt):
#
#   demo_sqlite, demo_jet  the demo company, in each form, from period 5: the
#                          CSV files and the summary equal the ones the Linux
#                          host's tests check (tests/host/expected/);
#   accented               the Jet form in a folder named "Café": the path
#                          reaches the module in the ANSI code page and comes
#                          back in the output as UTF-8;
#   refused                a 13-period company: the module's message box is
#                          read, closed and reported as the Linux host reports
#                          the module's line, with the same exit status;
#   damaged                a damaged Jet file: the module's notes on standard
#                          error explain it, as on Linux;
#   outputs                the SQLite output put in place, two companies in
#                          one run with the SHA-256 of each file in its
#                          summary, and the workbook refused (this build has
#                          no libxlsxwriter);
#   check                  --check hands over to aap-check.exe beside it.
#
# cmake -DCASE=... -DWINE_RUN=... -DAAP_IMPORT=... -DSQL_TO_SQLITE=...
#       -DSOURCE_DIR=... -DDEMO_SCRIPT=... -DWORK=... -P aap_import_test.cmake

set(expected ${SOURCE_DIR}/tests/host/expected/demo-period5)
set(csv_files company.csv parts.csv codes.csv entries.csv lines.csv trial-balance.csv)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs aap-import.exe in WORK; sets status, out and err.
function(import)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${WINE_RUN} ${AAP_IMPORT} ${ARGN}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error
    TIMEOUT 100)
  set(status "${result}" PARENT_SCOPE)
  set(out "${output}" PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
endfunction()

function(expect_equal what actual wanted)
  if(NOT actual STREQUAL wanted)
    message(FATAL_ERROR "${CASE}: ${what}:\n[${actual}]\nwanted:\n[${wanted}]")
  endif()
endfunction()

function(expect_demo_output folder)
  foreach(name ${csv_files})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                            ${WORK}/${folder}/${name} ${expected}/${name}
                    RESULT_VARIABLE different)
    if(different)
      message(FATAL_ERROR "${CASE}: ${folder}/${name} differs from ${expected}/${name}")
    endif()
  endforeach()
endfunction()

# The failure's last line, and nothing written.
function(expect_failure last_line)
  expect_equal("exit status" "${status}" "1")
  expect_equal("standard output" "${out}" "")
  string(FIND "${err}" "${last_line}\n" at REVERSE)
  string(LENGTH "${err}" length)
  string(LENGTH "${last_line}\n" tail)
  math(EXPR end "${at} + ${tail}")
  if(at LESS 0 OR NOT end EQUAL length)
    message(FATAL_ERROR "${CASE}: the last line is not [${last_line}]:\n${err}")
  endif()
  if(EXISTS ${WORK}/out)
    message(FATAL_ERROR "${CASE}: out was written")
  endif()
endfunction()

if(CASE STREQUAL "demo_sqlite" OR CASE STREQUAL "demo_jet")
  # Named demo.db in both forms: the path is part of company.csv.
  if(CASE STREQUAL "demo_sqlite")
    file(COPY_FILE ${SOURCE_DIR}/tests/data/jet/demo.db ${WORK}/demo.db)
  else()
    file(COPY_FILE ${SOURCE_DIR}/tests/data/jet/demo.mdb ${WORK}/demo.db)
  endif()
  import(--start-period 5 --output out demo.db)
  expect_equal("exit status" "${status}" "0")
  expect_equal("standard error" "${err}" "")
  file(READ ${expected}/summary.txt summary)
  expect_equal("summary" "${out}" "${summary}")
  expect_demo_output(out)
elseif(CASE STREQUAL "accented")
  file(MAKE_DIRECTORY "${WORK}/Café")
  file(COPY_FILE ${SOURCE_DIR}/tests/data/jet/demo.mdb "${WORK}/Café/demo.db")
  import(--quiet --start-period 5 --output "Café/out" "Café/demo.db")
  expect_equal("exit status" "${status}" "0")
  expect_equal("standard error" "${err}" "")
  file(STRINGS "${WORK}/Café/out/company.csv" company ENCODING UTF-8)
  list(GET company 1 row)
  file(STRINGS ${expected}/company.csv wanted)
  list(GET wanted 1 wanted_row)
  string(REPLACE "demo.db" "Café/demo.db" wanted_row "${wanted_row}")
  expect_equal("company.csv" "${row}" "${wanted_row}")
elseif(CASE STREQUAL "refused")
  file(READ ${DEMO_SCRIPT} sql)
  string(REPLACE "('Harrow Valley Arts Alliance', 1997, 12, 5)"
                 "('Harrow Valley Arts Alliance', 1997, 13, 5)" thirteen "${sql}")
  if(thirteen STREQUAL sql)
    message(FATAL_ERROR "the demo's script no longer holds the company's row")
  endif()
  file(WRITE ${WORK}/thirteen.sql "${thirteen}")
  execute_process(COMMAND ${WINE_RUN} ${SQL_TO_SQLITE} thirteen.sql thirteen.db
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE made TIMEOUT 100)
  expect_equal("aap-sql-to-sqlite's exit status" "${made}" "0")
  import(--output out thirteen.db)
  expect_equal("standard error"
               "${err}"
               "Orvelle: 13-period accounting is not currently supported.\naap-import: the module refused the company; out was left as it was\n")
  expect_failure("aap-import: the module refused the company; out was left as it was")
elseif(CASE STREQUAL "damaged")
  file(COPY_FILE ${SOURCE_DIR}/tests/data/jet/regressions/demo-reader-crash-1.mdb
       ${WORK}/damaged.mdb)
  import(--output out damaged.mdb)
  expect_failure("aap-import: damaged.mdb looks like a Jet file but cannot be read: The Jet database 'damaged.mdb' is damaged (table 'MSysObjects'): it refers to page 6, but the file has pages 1 to 5; out was left as it was")
elseif(CASE STREQUAL "outputs")
  file(COPY_FILE ${SOURCE_DIR}/tests/data/jet/demo.mdb ${WORK}/demo.mdb)
  file(COPY_FILE ${SOURCE_DIR}/tests/data/jet/demo.db ${WORK}/demo.db)
  import(--quiet --format sqlite --output demo-out.db demo.mdb)
  expect_equal("exit status" "${status}" "0")
  expect_equal("standard error" "${err}" "")
  file(READ ${WORK}/demo-out.db header LIMIT 16 HEX)
  expect_equal("the SQLite output's header (hex)" "${header}"
               "53514c69746520666f726d6174203300")  # "SQLite format 3\0"
  file(GLOB left ${WORK}/.*aap-import-tmp)
  expect_equal("temporary files left" "${left}" "")
  import(--quiet --output many demo.db demo.mdb)
  expect_equal("exit status" "${status}" "0")
  foreach(file many/demo/lines.csv many/demo_2/lines.csv many/summary.json)
    if(NOT EXISTS ${WORK}/${file})
      message(FATAL_ERROR "${CASE}: ${file} was not written:\n${err}")
    endif()
  endforeach()
  # Each company's summary holds the SHA-256 of its file (through CNG).
  foreach(company demo.db:demo demo.mdb:demo_2)
    string(REPLACE ":" ";" company "${company}")
    list(GET company 0 file)
    list(GET company 1 folder)
    file(READ ${WORK}/many/${folder}/summary.json summary)
    string(JSON digest GET "${summary}" company sha256)
    file(SHA256 ${WORK}/${file} wanted)
    expect_equal("the SHA-256 of ${file} in ${folder}/summary.json" "${digest}" "${wanted}")
  endforeach()
  import(--format xlsx --output out demo.db)
  expect_failure("aap-import: this build of aap-import has no workbook output (--format xlsx); use --format sqlite, csv or jsonl; out was left as it was")
elseif(CASE STREQUAL "check")
  file(COPY_FILE ${SOURCE_DIR}/tests/data/jet/demo.mdb ${WORK}/demo.mdb)
  import(--check demo.mdb)
  expect_equal("exit status" "${status}" "0")
  string(FIND "${out}" "Everything the import reads will import as intended." at)
  if(at LESS 0)
    message(FATAL_ERROR "${CASE}: no verdict in:\n${out}\n${err}")
  endif()
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()
