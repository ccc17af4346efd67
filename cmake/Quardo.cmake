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

# One test program per test folder, linking the libraries under test.
function(quardo_tests name)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${Q_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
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
