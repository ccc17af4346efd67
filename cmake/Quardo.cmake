# Precompiled headers. Nearly every source file spends most of its compile time reading the
# same Qt and standard headers (and the test programs GoogleTest), so four small targets each
# precompile one set and every other target reuses one of them instead of parsing them again:
#
#   core     the standard library and Qt Core headers nearly every file includes
#   widgets  those and the widget headers, for the libraries and programs that link Widgets
#   tests    core and GoogleTest, for the test programs and the test support
#   tests_widgets  tests and the widget headers, for test programs of widget libraries
#
# A reusing target must define every macro its host was compiled with (GCC refuses the header
# otherwise, and -Winvalid-pch says so): each host links the fewest libraries its users all
# link. QUARDO_PCH=OFF builds without them (to check that every file includes what it uses).
# The sets stay small: a file pays for loading the whole set, so a header few files include
# costs more there than it saves.
set(QUARDO_PCH_CORE <cstdint> <functional> <optional> <stdexcept> <vector> <QByteArray> <QList>
    <QString> <QStringList>)
set(QUARDO_PCH_WIDGETS <QWidget>)
set(QUARDO_PCH_TESTS <gtest/gtest.h>)

function(quardo_pch_hosts)
  if(NOT QUARDO_PCH)
    return()
  endif()
  add_compile_options(-Winvalid-pch -Wno-error=invalid-pch)
  set(_empty ${CMAKE_BINARY_DIR}/pch/empty.cpp)
  file(CONFIGURE OUTPUT ${_empty} CONTENT "// The precompiled headers' own target has no code.\n")
  set(_headers_core ${QUARDO_PCH_CORE})
  set(_headers_widgets ${QUARDO_PCH_CORE} ${QUARDO_PCH_WIDGETS})
  set(_headers_tests ${QUARDO_PCH_CORE} ${QUARDO_PCH_TESTS})
  set(_headers_tests_widgets ${QUARDO_PCH_CORE} ${QUARDO_PCH_TESTS} ${QUARDO_PCH_WIDGETS})
  set(_link_core Qt6::Core)
  set(_link_widgets Qt6::Widgets)
  set(_link_tests Qt6::Core GTest::gtest)
  set(_link_tests_widgets Qt6::Widgets GTest::gtest)
  set(_kinds core tests)
  if(QUARDO_WIDGET_PCH)
    list(APPEND _kinds widgets tests_widgets)
  endif()
  foreach(_kind ${_kinds})
    add_library(quardo_pch_${_kind} OBJECT ${_empty})
    set_target_properties(quardo_pch_${_kind} PROPERTIES AUTOMOC OFF)
    target_link_libraries(quardo_pch_${_kind} PRIVATE ${_link_${_kind}})
    target_precompile_headers(quardo_pch_${_kind} PRIVATE ${_headers_${_kind}})
    if(_kind MATCHES "^tests")
      separate_arguments(_flags UNIX_COMMAND "${QUARDO_TEST_FLAGS}")
      target_compile_options(quardo_pch_${_kind} PRIVATE ${_flags})
    endif()
  endforeach()
endfunction()

# LLVM's linker where the compiler can use it (the Makefile installs it): the test programs
# carry the debug information of every library they link, which the default linker takes
# several times as long to write.
function(quardo_fast_linker)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QUARDO_HAVE_LLD)
  if(QUARDO_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endfunction()

# Lets target reuse the precompiled headers of one host (core, widgets, tests); a test
# program whose libraries link Widgets takes tests_widgets instead of tests. Test code (kind
# tests) is compiled with QUARDO_TEST_FLAGS. With QUARDO_WIDGET_PCH off, the widget libraries,
# programs and their test programs keep their plain flags and no precompiled headers.
function(quardo_use_pch target kind)
  set_property(TARGET ${target} PROPERTY QUARDO_PCH_KIND ${kind})
  if(kind STREQUAL "tests")
    get_target_property(_deps ${target} LINK_LIBRARIES)
    foreach(_d ${_deps})
      if(TARGET ${_d})
        get_target_property(_k ${_d} QUARDO_PCH_KIND)
        if(_k MATCHES "widgets" OR _d STREQUAL "Qt6::Widgets")
          set(kind tests_widgets)
        endif()
      endif()
    endforeach()
  endif()
  if(kind MATCHES "widgets" AND NOT QUARDO_WIDGET_PCH)
    return()
  endif()
  if(kind MATCHES "^tests")
    separate_arguments(_flags UNIX_COMMAND "${QUARDO_TEST_FLAGS}")
    target_compile_options(${target} PRIVATE ${_flags})
  endif()
  if(NOT QUARDO_PCH)
    return()
  endif()
  # A target without Qt's meta-object classes compiles an empty file of moc output, which
  # reading the precompiled headers would make the slowest of all.
  get_target_property(_sources ${target} SOURCES)
  set(_moc OFF)
  foreach(_s ${_sources})
    if(_s MATCHES "\\.h$")
      file(STRINGS ${_s} _hit REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(_hit)
        set(_moc ON)
        break()
      endif()
    endif()
  endforeach()
  if(NOT _moc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  target_precompile_headers(${target} REUSE_FROM quardo_pch_${kind})
endfunction()

# One library per source folder: every .cpp/.h in the folder belongs to it, so a new
# class needs no edit here.
function(quardo_library name)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT _src)
    # A folder whose classes are not written yet.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${Q_DEPS})
    if("Qt6::Widgets" IN_LIST Q_DEPS)
      set_property(TARGET ${name} PROPERTY QUARDO_PCH_KIND widgets)
    endif()
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${Q_DEPS})
  if("Qt6::Widgets" IN_LIST Q_DEPS)
    quardo_use_pch(${name} widgets)
  else()
    quardo_use_pch(${name} core)
  endif()
endfunction()

# One test program per test folder, linking the libraries under test:
#
#   quardo_tests(name DEPS libs... [SHARDS n] [PER_CASE gtest-filter] [LABEL label] [SANITIZED]
#                [DST_CASES gtest-filter])
#
# ctest runs the program as SHARDS processes (gtest's own sharding, 4 unless told), so a
# test case costs no process start of its own. The cases the filter PER_CASE names ("*" for
# all) run one process each instead and carry LABEL ("pty" unless told): they wait on a
# pseudo-terminal or another program rather than compute, and `make test` runs them at a
# higher parallelism. Test names are listed when ctest starts, not after each link.
#
# The cases DST_CASES names run once more, in one process, under a time zone with daylight
# saving time (Europe/Berlin), as the dates of a user's logs may fall on either side of a
# change; elsewhere the tests run in the machine's zone, often UTC.
#
# The programs' own files are compiled with QUARDO_TEST_FLAGS (the libraries they test keep
# the build type's flags), through quardo_use_pch.
#
# SANITIZED programs are the ones built and run again under the sanitizers; in that tree
# (QUARDO_SANITIZE) no other test program is defined. Every program defined belongs to the
# aggregate target `test_programs`.
function(quardo_tests name)
  cmake_parse_arguments(Q "SANITIZED" "SHARDS;PER_CASE;LABEL;DST_CASES" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  if(QUARDO_SANITIZE AND NOT Q_SANITIZED)
    return()
  endif()
  if(NOT Q_SHARDS)
    set(Q_SHARDS 4)
  endif()
  if(NOT Q_LABEL)
    set(Q_LABEL pty)
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${Q_DEPS} GTest::gtest GTest::gmock)
  quardo_use_pch(${name} tests)
  if(NOT TARGET test_programs)
    add_custom_target(test_programs)
  endif()
  add_dependencies(test_programs ${name})

  set(_env "QT_QPA_PLATFORM=offscreen")
  if(Q_DST_CASES)
    add_test(NAME ${name}.dst COMMAND ${name})
    set_tests_properties(${name}.dst PROPERTIES TIMEOUT 900
      ENVIRONMENT "${_env};TZ=Europe/Berlin;GTEST_FILTER=${Q_DST_CASES}")
  endif()
  set(_shardFilter "")
  if(Q_PER_CASE)
    gtest_discover_tests(${name}
      TEST_FILTER "${Q_PER_CASE}"
      NO_PRETTY_VALUES
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300 LABELS ${Q_LABEL})
    if(Q_PER_CASE STREQUAL "*")
      return()
    endif()
    set(_shardFilter "-${Q_PER_CASE}")
  endif()
  math(EXPR _last "${Q_SHARDS} - 1")
  foreach(_i RANGE ${_last})
    math(EXPR _n "${_i} + 1")
    set(_test "${name}.${_n}of${Q_SHARDS}")
    add_test(NAME ${_test} COMMAND ${name})
    set(_shardEnv ${_env} "GTEST_TOTAL_SHARDS=${Q_SHARDS}" "GTEST_SHARD_INDEX=${_i}")
    if(_shardFilter)
      list(APPEND _shardEnv "GTEST_FILTER=${_shardFilter}")
    endif()
    set_tests_properties(${_test} PROPERTIES ENVIRONMENT "${_shardEnv}" TIMEOUT 900)
  endforeach()
endfunction()

# A tool program under tools/ that users and tests run: built into build/tools with the tests,
# and one of the tools whose command line a test checks against docs/tools.md (tests/tools).
function(quardo_tool target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  set_property(GLOBAL APPEND PROPERTY QUARDO_TOOLS ${target})
endfunction()

# A target only the benchmarks need: left out of the default build, which `make test`
# compiles, but for the check of every file (QUARDO_CHECK_FILES), which builds it too.
function(quardo_bench_only target)
  if(NOT QUARDO_CHECK_FILES)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# A benchmark program under tools/: built into build/bench by `make bench` and run there
# (never by ctest, and not part of the default build: quardo_bench_only). Arguments after
# the target are passed when the benchmark runs.
function(quardo_benchmark target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  quardo_bench_only(${target})
  set_property(GLOBAL APPEND PROPERTY QUARDO_BENCHMARKS ${target})
  set_property(GLOBAL PROPERTY QUARDO_BENCHMARK_ARGS_${target} "${ARGN}")
endfunction()

# The `bench` target: quardo-benchrun runs every registered benchmark one after the other,
# offscreen, each also after one that missed its goals, then prints the table of every goal
# and figure (each benchmark reports its figures in result lines, tools/benchsupport/
# BenchResult) and fails when any missed. The benchmarks and their arguments are listed in
# bench/benchmarks.txt, one a line, separated by tabs.
function(quardo_add_bench_target)
  get_property(_benches GLOBAL PROPERTY QUARDO_BENCHMARKS)
  set(_list "")
  foreach(_b ${_benches})
    get_property(_args GLOBAL PROPERTY QUARDO_BENCHMARK_ARGS_${_b})
    string(APPEND _list "${_b}\t$<TARGET_FILE:${_b}>")
    foreach(_a ${_args})
      string(APPEND _list "\t${_a}")
    endforeach()
    string(APPEND _list "\n")
  endforeach()
  set(_listFile ${CMAKE_BINARY_DIR}/bench/benchmarks.txt)
  file(GENERATE OUTPUT ${_listFile} CONTENT "${_list}")
  add_custom_target(bench COMMAND $<TARGET_FILE:quardo-benchrun> ${_listFile}
    DEPENDS ${_benches} quardo-benchrun USES_TERMINAL WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
