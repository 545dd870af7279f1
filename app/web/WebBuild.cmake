# The browser build (emcmake, from scripts/build-web): the engine's layers and the game core as
# the desktop build makes them, the browser program and its page, linked against the libraries
# scripts/build-web built for WebAssembly into STAR_PUZZLE_WEB_PREFIX. No pkg-config, no tests,
# benchmarks or tools (they run natively). Each library stands behind the target name the
# desktop build gets from pkg-config or CMake's packages, so the engine's CMake is the same here.
set(STAR_PUZZLE_WEB_PREFIX "" CACHE PATH "The folder scripts/build-web installed the libraries in")
set(STAR_PUZZLE_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is written")
if(NOT IS_DIRECTORY "${STAR_PUZZLE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "STAR_PUZZLE_WEB_PREFIX (\"${STAR_PUZZLE_WEB_PREFIX}\") holds no libraries; "
                      "build through scripts/build-web")
endif()
set(web_prefix "${STAR_PUZZLE_WEB_PREFIX}")
set(web_dir "${CMAKE_SOURCE_DIR}/app/web")

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# What Emscripten's C and C++ libraries lack and the engine uses (compat/LibraryGaps.h).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${web_dir}/compat/LibraryGaps.h>")

# web_library(TARGET LIBRARY... [INCLUDES dir...]): the prefix's static libraries as one target.
function(web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  foreach(lib ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${target} INTERFACE "${web_prefix}/lib/lib${lib}.a")
  endforeach()
  target_include_directories(${target} SYSTEM INTERFACE "${web_prefix}/include" ${arg_INCLUDES})
endfunction()
web_library(PkgConfig::SDL2 SDL2 INCLUDES "${web_prefix}/include/SDL2")
web_library(PkgConfig::SDL2_TTF SDL2_ttf harfbuzz freetype z
            INCLUDES "${web_prefix}/include/SDL2" "${web_prefix}/include/freetype2"
                     "${web_prefix}/include/harfbuzz")
web_library(PkgConfig::SDL2_MIXER SDL2_mixer INCLUDES "${web_prefix}/include/SDL2")
web_library(PkgConfig::SDL2_IMAGE SDL2_image INCLUDES "${web_prefix}/include/SDL2")
web_library(PkgConfig::FRIBIDI fribidi INCLUDES "${web_prefix}/include/fribidi")
web_library(PkgConfig::LIBTHAI thai datrie)
web_library(PkgConfig::LIBPNG png16 z)
web_library(SQLite::SQLite3 sqlite3)
web_library(pugixml::pugixml pugixml)
# Without threads in the page, Threads::Threads is empty.
add_library(Threads::Threads INTERFACE IMPORTED)
# nlohmann-json is headers only: the build machine's copy serves, seen through a folder of its
# own (the machine's whole include folder would hide the WebAssembly C library's headers).
find_path(NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/json-include")
file(CREATE_LINK "${NLOHMANN_JSON_INCLUDE}/nlohmann" "${CMAKE_BINARY_DIR}/json-include/nlohmann"
     SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
                           "${CMAKE_BINARY_DIR}/json-include")

set(PROJECT_RESOURCES_DIR "${CMAKE_SOURCE_DIR}/Resources")
add_subdirectory(engine)
add_subdirectory(Classes)

# The page's program: the browser entry, with the desktop program's command line and its
# development host, which draws the stand-ins for ads, ratings and rewarded videos.
add_executable(star-puzzle "${web_dir}/WebMain.cpp" "${web_dir}/WebPage.cpp"
                           "${web_dir}/TestHook.cpp" "${web_dir}/compat/Arc4random.cpp"
                           "${CMAKE_SOURCE_DIR}/app/desktop/DesktopHost.cpp"
                           "${CMAKE_SOURCE_DIR}/app/desktop/CommandLine.cpp")
target_include_directories(star-puzzle PRIVATE "${web_dir}" "${CMAKE_SOURCE_DIR}/app/desktop")
target_compile_definitions(star-puzzle PRIVATE STAR_PUZZLE_VERSION="${PROJECT_VERSION}")
target_link_libraries(star-puzzle PRIVATE game_core engine_sdl)
set_target_properties(star-puzzle PROPERTIES SUFFIX ".js")
target_link_options(star-puzzle PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's audio and event code calls these helpers of Emscripten's JavaScript library.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-functions.json"
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
  "--pre-js=${web_dir}/pre.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/Resources@/Resources")
set_property(TARGET star-puzzle APPEND PROPERTY LINK_DEPENDS "${web_dir}/pre.js")

# The served folder: the page, the program, its WebAssembly and its one data bundle.
add_custom_target(web_site ALL
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${STAR_PUZZLE_WEB_SITE}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${web_dir}/index.html" "${STAR_PUZZLE_WEB_SITE}/index.html"
  COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE_DIR:star-puzzle>/star-puzzle.js"
          "$<TARGET_FILE_DIR:star-puzzle>/star-puzzle.wasm"
          "$<TARGET_FILE_DIR:star-puzzle>/star-puzzle.data" "${STAR_PUZZLE_WEB_SITE}/"
  DEPENDS star-puzzle "${web_dir}/index.html"
  VERBATIM)
