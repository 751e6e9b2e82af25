# The browser build's libraries: built for wasm from their Debian sources by scripts/web into
# ARCSHOT_WEB_PREFIX, and named as the desktop's targets so that the engine and the game link
# them with the same lines. What the browser itself provides (GL, fetch, storage) has no library.
set(ARCSHOT_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the wasm libraries")
set(ARCSHOT_RES_DIR "" CACHE PATH "A generated resource folder (a native build's res/)")
if(NOT EXISTS "${ARCSHOT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "ARCSHOT_WEB_PREFIX has no wasm libraries: build with scripts/web")
endif()
if(NOT EXISTS "${ARCSHOT_RES_DIR}/fonts/faces.txt")
  message(FATAL_ERROR "ARCSHOT_RES_DIR is not a generated resource folder: build with scripts/web")
endif()
find_package(Threads REQUIRED)

set(web_include ${ARCSHOT_WEB_PREFIX}/include)
function(arcshot_web_library name)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${ARCSHOT_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_include};${web_include}/SDL2;${web_include}/freetype2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

arcshot_web_library(PkgConfig::SDL2 SDL2)
arcshot_web_library(PkgConfig::SDL2_IMAGE SDL2_image)
arcshot_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
arcshot_web_library(PkgConfig::FREETYPE freetype)
arcshot_web_library(PkgConfig::TINYXML2 tinyxml2)
arcshot_web_library(PkgConfig::SQLITE3 sqlite3)
arcshot_web_library(PkgConfig::ZLIB z)
foreach(none GLES2 FONTCONFIG PNG LIBSECRET CURL OPENSSL)
  arcshot_web_library(PkgConfig::${none})
endforeach()
set(RAPIDJSON_INCLUDE_DIR ${web_include})
set(CHIPMUNK_INCLUDE_DIR ${web_include})
set(CHIPMUNK_LIBRARY ${ARCSHOT_WEB_PREFIX}/lib/libchipmunk.a)
