# Bounded fuzz runs as CTest tests: the game-data and request-parsing targets are built by clang
# in a separate small build (fuzz/bounded) and each runs for a fixed time; any crash, leak or
# sanitizer report fails its test. Without clang and libFuzzer the runs are skipped with a message.
#
# By hand:  ctest -R fuzz_           (or build fuzz/bounded yourself and run a target with a corpus)
set(ARCSHOT_FUZZ_SECONDS 20 CACHE STRING "Seconds each bounded fuzz run takes")

find_program(ARCSHOT_FUZZ_CLANGXX NAMES clang++ clang++-14)
if(NOT ARCSHOT_FUZZ_CLANGXX)
  message(STATUS "fuzz: no clang++, bounded fuzz runs skipped")
  return()
endif()
set(probe_dir ${CMAKE_BINARY_DIR}/fuzz-probe)
file(WRITE ${probe_dir}/probe.cpp
  "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n")
execute_process(COMMAND ${ARCSHOT_FUZZ_CLANGXX} -fsanitize=fuzzer,address,undefined
    ${probe_dir}/probe.cpp -o ${probe_dir}/probe
  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
if(NOT probe_result EQUAL 0)
  message(STATUS "fuzz: clang++ cannot link libFuzzer (libclang-rt-14-dev), bounded runs skipped")
  return()
endif()

# This folder is processed before the top level enables testing.
enable_testing()
set(bounded_build ${CMAKE_BINARY_DIR}/fuzz-bounded)
add_test(NAME fuzz_bounded_build
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE=${CMAKE_CURRENT_LIST_DIR} -DBUILD=${bounded_build}
    -DCXX=${ARCSHOT_FUZZ_CLANGXX} -DGENERATOR=${CMAKE_GENERATOR}
    -P ${CMAKE_CURRENT_LIST_DIR}/BuildBounded.cmake)
set_tests_properties(fuzz_bounded_build PROPERTIES FIXTURES_SETUP fuzz_bounded TIMEOUT 300)

foreach(target levels userrecord leaderboard formfields utf8)
  set(work ${bounded_build}/corpus-${target})
  file(MAKE_DIRECTORY ${work})
  set(seeds ${CMAKE_CURRENT_LIST_DIR}/../${target}/corpus)
  set(dict ${CMAKE_CURRENT_LIST_DIR}/../${target}/${target}.dict)
  # New inputs go to the work directory, so the committed seeds stay as they are.
  add_test(NAME fuzz_${target}
    COMMAND ${bounded_build}/fuzz_${target} -max_total_time=${ARCSHOT_FUZZ_SECONDS}
      -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 -dict=${dict} ${work} ${seeds})
  math(EXPR limit "${ARCSHOT_FUZZ_SECONDS} + 60")
  set_tests_properties(fuzz_${target} PROPERTIES FIXTURES_REQUIRED fuzz_bounded TIMEOUT ${limit})
endforeach()
