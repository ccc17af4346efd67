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
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${Q_DEPS})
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

# A benchmark program under tools/: built into build/bench and run by `make bench`
# (never by ctest). Arguments after the target are passed when the benchmark runs.
function(quardo_benchmark target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  set_property(GLOBAL APPEND PROPERTY QUARDO_BENCHMARKS ${target})
  set_property(GLOBAL PROPERTY QUARDO_BENCHMARK_ARGS_${target} "${ARGN}")
endfunction()

# The `bench` target: runs every registered benchmark one after the other.
function(quardo_add_bench_target)
  get_property(_benches GLOBAL PROPERTY QUARDO_BENCHMARKS)
  set(_cmds)
  foreach(_b ${_benches})
    get_property(_args GLOBAL PROPERTY QUARDO_BENCHMARK_ARGS_${_b})
    list(APPEND _cmds COMMAND ${CMAKE_COMMAND} -E echo "== ${_b}" COMMAND $<TARGET_FILE:${_b}> ${_args})
  endforeach()
  if(_benches)
    add_custom_target(bench ${_cmds} DEPENDS ${_benches} USES_TERMINAL
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  else()
    add_custom_target(bench COMMAND ${CMAKE_COMMAND} -E echo "no benchmarks")
  endif()
endfunction()
