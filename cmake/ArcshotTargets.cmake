# Warning and sanitizer flags for our own targets (never for third-party code).
function(arcshot_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(ARCSHOT_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC documents that sanitizer instrumentation produces false maybe-uninitialized reports.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

if(ARCSHOT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# One test executable per folder of tests: every *.cpp in DIR, linked with LIBS and GoogleTest.
function(arcshot_test_dir name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  arcshot_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ARCSHOT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ARCSHOT_BINARY_DIR="${PROJECT_BINARY_DIR}"
    ARCSHOT_RES_DIR="${ARCSHOT_RES_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ARCSHOT_TEST=1")
endfunction()
