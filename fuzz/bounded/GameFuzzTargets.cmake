# The fuzz targets of the game's data parsers: level files, the user record and the leaderboard
# replies. Included by the standalone bounded build and, under clang, by the main build's fuzz/.
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)

get_filename_component(ARCSHOT_FUZZ_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(game_data ${ARCSHOT_FUZZ_ROOT}/game/data)

function(arcshot_game_fuzz_target name)
  add_executable(${name} ${ARGN} ${ARCSHOT_FUZZ_ROOT}/engine/base/JsonRead.cpp
    ${game_data}/FormEncoding.cpp)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Werror
    -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignore.txt)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_include_directories(${name} PRIVATE ${ARCSHOT_FUZZ_ROOT} ${ARCSHOT_FUZZ_ROOT}/engine
    ${RAPIDJSON_INCLUDE_DIR})
endfunction()

arcshot_game_fuzz_target(fuzz_levels ${ARCSHOT_FUZZ_ROOT}/fuzz/levels/LevelFuzzer.cpp
  ${game_data}/LevelFileParser.cpp ${game_data}/LevelCheck.cpp)
arcshot_game_fuzz_target(fuzz_userrecord ${ARCSHOT_FUZZ_ROOT}/fuzz/userrecord/UserRecordFuzzer.cpp
  ${game_data}/PlayerRecord.cpp)
arcshot_game_fuzz_target(fuzz_leaderboard
  ${ARCSHOT_FUZZ_ROOT}/fuzz/leaderboard/LeaderboardFuzzer.cpp ${game_data}/LeaderboardParser.cpp)
