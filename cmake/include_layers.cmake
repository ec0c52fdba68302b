# include_layers.cmake - the layer rules of the tree, held against every
# project #include of its code.
#
# The layers, each allowed to include only itself and those listed for it:
#
#   layer        folder                                   may also include
#   records      include/aap/ (the records header)        -
#   windows1252  include/aap/windows1252_code_points.h    -
#   engine       src/db/engine/ (SQL front end in sql/,   windows1252
#                the Jet reader in jet/)
#   db           src/db/                                  engine, records, windows1252
#   company      src/company/                             db and what db may
#   journal      src/journal/                             company and what company may
#   check        src/check/                               company and what company may
#   plugin       src/plugin/                              journal and what journal may
#   host         host/                                    records, windows1252
#
# The host reaches the module only through the ten exports, loaded at run
# time.  The engine knows nothing of accounting or of the host, so it may not
# include the records.  Tests, tools and the benchmark may include any layer.
#
# Each quoted include is resolved as the compiler would (beside the including
# file, then under src/, include/ and host/), and the file it finds decides its
# layer; includes that resolve to no file of the tree (a system header
# written in quotes) are not the check's business.  Every wrong-way include is
# listed, and the script fails when there is one.
#
# Run by the build (target aap_include_layers, top CMakeLists.txt), or by hand:
#   cmake -DSOURCE_DIR=<checkout> -P cmake/include_layers.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "include_layers.cmake needs -DSOURCE_DIR=<checkout>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" REALPATH)

set(allowed_records records)
set(allowed_windows1252 windows1252)
set(allowed_engine engine windows1252)
set(allowed_db db engine records windows1252)
set(allowed_company company db engine records windows1252)
set(allowed_journal journal company db engine records windows1252)
set(allowed_check check company db engine records windows1252)
set(allowed_plugin plugin journal company db engine records windows1252)
set(allowed_host host records windows1252)

# The layer of a file of the tree, from its folder ("" when it is in none).
function(layer_of path out)
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${path}")
  set(layer "")
  if(relative STREQUAL "include/aap/windows1252_code_points.h")
    set(layer windows1252)
  elseif(relative MATCHES "^include/aap/")
    set(layer records)
  elseif(relative MATCHES "^src/db/engine/")
    set(layer engine)
  elseif(relative MATCHES "^src/(db|company|journal|check|plugin)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(relative MATCHES "^host/")
    set(layer host)
  elseif(relative MATCHES "^(tests|tools|bench|demo)/")
    set(layer ${CMAKE_MATCH_1})
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

set(violations "")
set(files_checked 0)
file(GLOB_RECURSE sources LIST_DIRECTORIES false
  "${SOURCE_DIR}/include/*.h"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
  "${SOURCE_DIR}/host/*.h" "${SOURCE_DIR}/host/*.cpp")
foreach(source IN LISTS sources)
  layer_of("${source}" source_layer)
  if(source_layer STREQUAL "")
    continue()
  endif()
  math(EXPR files_checked "${files_checked} + 1")
  get_filename_component(source_dir "${source}" DIRECTORY)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    set(found "")
    foreach(root "${source_dir}" "${SOURCE_DIR}/src" "${SOURCE_DIR}/include" "${SOURCE_DIR}/host")
      if(EXISTS "${root}/${included}" AND NOT IS_DIRECTORY "${root}/${included}")
        get_filename_component(found "${root}/${included}" REALPATH)
        break()
      endif()
    endforeach()
    if(found STREQUAL "")
      continue()
    endif()
    layer_of("${found}" included_layer)
    if(NOT included_layer IN_LIST allowed_${source_layer})
      file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
      if(included_layer STREQUAL "")
        set(included_layer "outside every layer")
      endif()
      list(APPEND violations "${where}: ${source_layer} includes \"${included}\" (${included_layer})")
    endif()
  endforeach()
endforeach()

if(files_checked EQUAL 0)
  message(FATAL_ERROR "include_layers: no source files under ${SOURCE_DIR}")
endif()
if(violations)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "Includes that run against the layers:\n  ${listed}")
endif()
message(STATUS "include_layers: ${files_checked} files, every include within its layer's reach")
