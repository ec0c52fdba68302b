# windows-build.cmake - what the 32-bit Windows build adds (included from the
# top CMakeLists.txt when cross-building with cmake/mingw-w64-i686.cmake):
#
#   - SQLite: the module's own (cmake/module-sqlite.cmake) for every
#     program (SQLite::SQLite3);
#   - aap-import's header-only libraries (CLI11, nlohmann-json) from
#     Debian's headers;
#   - with the tests, the wine wrapper through which CTest runs every test
#     program, and GoogleTest cross-built from Debian's source;
#   - the package: cpack makes AAPVantrel-<version>-win32.zip with the DLL,
#     aap-import.exe, the README, the licence and the notices.
#
# Wine's prefix lives beside SQLite's amalgamation in the cache folder outside
# the clone (AAP_CACHE_DIR), made once per machine and reused by later builds.

# Floating point in SSE2 registers, as on x86-64 Linux: the i686 default,
# the x87 unit, keeps 80-bit intermediates, and an amount rounded twice can
# end one unit in the last place away from the Linux module's and host's
# (2205.6625 did).  Every processor that runs a supported Windows has SSE2.
add_compile_options(-msse2 -mfpmath=sse)

# SQLite: the module's own (cmake/module-sqlite.cmake), built with the
# floating-point options above, is every program's SQLite here.
include(${PROJECT_SOURCE_DIR}/cmake/module-sqlite.cmake)
add_library(SQLite::SQLite3 ALIAS aap_module_sqlite)

# aap-import's header-only libraries, CLI11 and nlohmann-json, from the
# headers Debian's packages install (they hold no compiled code): each
# folder is linked into a folder of the build tree, so that the rest of
# /usr/include stays out of the cross build.
function(aap_header_only_library target folder)
  set(linked ${PROJECT_BINARY_DIR}/header-only)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/install-deps.sh --windows")
  endif()
  file(MAKE_DIRECTORY ${linked})
  file(CREATE_LINK /usr/include/${folder} ${linked}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${linked})
endfunction()
aap_header_only_library(CLI11::CLI11 CLI)
aap_header_only_library(nlohmann_json::nlohmann_json nlohmann)

# The DLL and the programs in one folder, where the test programs'
# LoadLibraryA finds the DLL as a host finds it beside itself.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME AAPVantrel)
set(CPACK_PACKAGE_FILE_NAME "AAPVantrel-${PROJECT_VERSION}-win32")
set(CPACK_STRIP_FILES ON)
include(CPack)

if(AAP_BUILD_TESTS)
  # Wine runs the test programs, headless, in a private prefix.
  set(AAP_WINE_PREFIX "${AAP_CACHE_DIR}/wine-prefix")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)

  # GoogleTest from the source Debian's googletest package installs.
  set(AAP_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source")
  if(NOT EXISTS ${AAP_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's source is missing: run tools/install-deps.sh --windows")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${AAP_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # (GoogleTest's own build defines the GTest:: names.)
endif()
