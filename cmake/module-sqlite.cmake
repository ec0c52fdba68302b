# module-sqlite.cmake - the module's own SQLite (aap_module_sqlite), included
# from the top CMakeLists.txt on every platform.
#
# The module (and aap-check, and the test programs that link the engine)
# links a static SQLite of its own, built from the amalgamation that
# tools/sqlite-amalgamation.sh makes from Debian's source package, so that
# settings SQLite keeps for the whole process are the module's to choose and
# nothing a host configures reaches it.  In the Linux module its symbols stay
# inside AAPVantrel.so (the version script exports the ten AAP_ functions
# alone), so a host's own SQLite, aap-import's included, is never mixed with
# it.  On Windows, where there is no SQLite package to link, the same library
# is every program's SQLite (SQLite::SQLite3); on Linux aap-import and the
# tools keep Debian's libsqlite3.
#
# The amalgamation lives in a cache folder outside the clone (AAP_CACHE_DIR),
# made once per machine and reused by later builds.

if(DEFINED ENV{AAP_CACHE_DIR})
  set(aap_cache_default "$ENV{AAP_CACHE_DIR}")
else()
  execute_process(COMMAND id -u OUTPUT_VARIABLE aap_uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(aap_uid STREQUAL "0")
    set(aap_cache_default /var/cache/aapvantrel)
  else()
    set(aap_cache_default "$ENV{HOME}/.cache/aapvantrel")
  endif()
endif()
set(AAP_CACHE_DIR "${aap_cache_default}" CACHE PATH
    "Folder for SQLite's amalgamation (and wine's prefix), outside the clone")

execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/tools/sqlite-amalgamation.sh ${AAP_CACHE_DIR}
  OUTPUT_VARIABLE AAP_SQLITE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE aap_sqlite_result)
if(NOT aap_sqlite_result EQUAL 0)
  message(FATAL_ERROR "Cannot make SQLite's amalgamation (tools/sqlite-amalgamation.sh)")
endif()
file(STRINGS ${AAP_SQLITE_DIR}/sqlite3.h aap_sqlite_version_line
     REGEX "^#define SQLITE_VERSION +\"")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" AAP_SQLITE_VERSION "${aap_sqlite_version_line}")
message(STATUS "The module's SQLite: ${AAP_SQLITE_VERSION}, from its amalgamation in ${AAP_SQLITE_DIR}")

# Built with the options of Debian's libsqlite3 that change what a query
# does (threads allowed, LIKE never matches a blob, schema changes retried
# as often), without extension loading, and without memory statistics:
# nothing reads them, and keeping them takes about an eighth of an import's
# CPU (every allocation and free takes a process-wide lock to count).
# Optimised in every build type, and never instrumented: it is not the
# project's code.
add_library(aap_module_sqlite STATIC ${AAP_SQLITE_DIR}/sqlite3.c)
target_include_directories(aap_module_sqlite SYSTEM PUBLIC ${AAP_SQLITE_DIR})
target_compile_definitions(aap_module_sqlite PRIVATE
  SQLITE_THREADSAFE=1 SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_MAX_SCHEMA_RETRY=25
  SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(aap_module_sqlite PRIVATE -O2 -g0 -w)
set_target_properties(aap_module_sqlite PROPERTIES C_VISIBILITY_PRESET hidden)
if(NOT WIN32)
  # pread and pwrite, as Debian's build uses them: a page read or written in
  # one system call rather than a seek and a read.
  target_compile_definitions(aap_module_sqlite PRIVATE HAVE_PREAD=1 HAVE_PWRITE=1)
  find_package(Threads REQUIRED)
  target_link_libraries(aap_module_sqlite PUBLIC Threads::Threads m)
endif()
