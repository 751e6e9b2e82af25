# The fuzz targets of the account service's request parsing: the form body and the strict UTF-8
# check of the text in it. Both are plain C++ with no library behind them. Included by the
# standalone bounded build and, under clang, by the main build's fuzz/.
get_filename_component(ARCSHOT_FUZZ_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(accountd_dir ${ARCSHOT_FUZZ_ROOT}/server)

function(arcshot_server_fuzz_target name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Werror
    -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_include_directories(${name} PRIVATE ${accountd_dir})
endfunction()

arcshot_server_fuzz_target(fuzz_formfields ${ARCSHOT_FUZZ_ROOT}/fuzz/formfields/FormFieldsFuzzer.cpp
  ${accountd_dir}/FormFields.cpp)
arcshot_server_fuzz_target(fuzz_utf8 ${ARCSHOT_FUZZ_ROOT}/fuzz/utf8/Utf8Fuzzer.cpp
  ${accountd_dir}/Utf8Text.cpp)
