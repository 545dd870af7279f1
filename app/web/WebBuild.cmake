# The browser build (emcmake, from scripts/build-web): the engine with its SDL backend, the game
# and the page, linked against the libraries scripts/build-web built for WebAssembly into
# STAR_PUZZLE_WEB_PREFIX. No tests, benchmarks or tools: they run natively.
set(STAR_PUZZLE_WEB_PREFIX "" CACHE PATH "The folder scripts/build-web installed the libraries in")
set(STAR_PUZZLE_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is written")
if(NOT IS_DIRECTORY "${STAR_PUZZLE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "STAR_PUZZLE_WEB_PREFIX (\"${STAR_PUZZLE_WEB_PREFIX}\") holds no libraries; "
                      "build through scripts/build-web")
endif()
set(web_prefix "${STAR_PUZZLE_WEB_PREFIX}")

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# What Emscripten's C and C++ libraries lack and the engine uses (compat/LibraryGaps.h).
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/app/web/compat/LibraryGaps.h")

# The libraries as one interface target, in link order (users before what they use).
add_library(web_libraries INTERFACE)
target_include_directories(web_libraries SYSTEM INTERFACE
  "${web_prefix}/include/SDL2" "${web_prefix}/include" "${web_prefix}/include/freetype2"
  "${web_prefix}/include/harfbuzz" "${web_prefix}/include/fribidi")
# nlohmann-json is headers only: the build machine's copy serves, seen through a folder of its
# own (the machine's whole include folder would hide the WebAssembly C library's headers).
find_path(NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/json-include")
file(CREATE_LINK "${NLOHMANN_JSON_INCLUDE}/nlohmann" "${CMAKE_BINARY_DIR}/json-include/nlohmann"
     SYMBOLIC)
add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/json-include")
target_link_libraries(web_libraries INTERFACE web_json)
foreach(lib SDL2_ttf SDL2_mixer SDL2_image SDL2 harfbuzz freetype png16 z fribidi thai datrie
            sqlite3 pugixml)
  target_link_libraries(web_libraries INTERFACE "${web_prefix}/lib/lib${lib}.a")
endforeach()

# The engine, every source of its core and backends, as the native build compiles them.
file(GLOB_RECURSE WEB_ENGINE_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/engine/src/*.cpp" "${CMAKE_SOURCE_DIR}/engine/backends/*.cpp")
# A page cannot open shared libraries: the ones the engine opens at run time are linked, and
# found by name in a table of their functions.
if(EXISTS "${CMAKE_SOURCE_DIR}/engine/src/base/SharedLibrary.cpp")
  list(REMOVE_ITEM WEB_ENGINE_SOURCES "${CMAKE_SOURCE_DIR}/engine/src/base/SharedLibrary.cpp")
  list(APPEND WEB_ENGINE_SOURCES "${CMAKE_SOURCE_DIR}/app/web/compat/LinkedLibraries.cpp")
endif()
add_library(web_engine STATIC ${WEB_ENGINE_SOURCES})
target_include_directories(web_engine PUBLIC "${CMAKE_SOURCE_DIR}/engine/include"
                                             "${CMAKE_SOURCE_DIR}/engine/backends"
                                      PRIVATE "${CMAKE_SOURCE_DIR}/engine/src")
target_link_libraries(web_engine PUBLIC web_libraries)

file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Classes/*.cpp")
add_library(web_game STATIC ${WEB_GAME_SOURCES})
target_include_directories(web_game PUBLIC "${CMAKE_SOURCE_DIR}/Classes")
target_link_libraries(web_game PUBLIC web_engine)

# The page's program: the browser entry, with the desktop's development host drawing the
# stand-ins for ads, ratings and rewarded videos.
set(web_dir "${CMAKE_SOURCE_DIR}/app/web")
add_executable(star-puzzle "${web_dir}/WebMain.cpp" "${web_dir}/WebPage.cpp"
                           "${web_dir}/TestHook.cpp" "${CMAKE_SOURCE_DIR}/app/desktop/DesktopHost.cpp"
                           "${CMAKE_SOURCE_DIR}/app/desktop/CommandLine.cpp"
                           "${web_dir}/compat/Arc4random.cpp")
target_include_directories(star-puzzle PRIVATE "${web_dir}" "${CMAKE_SOURCE_DIR}/app/desktop")
target_link_libraries(star-puzzle PRIVATE web_game)
set_target_properties(star-puzzle PROPERTIES SUFFIX ".js")
target_link_options(star-puzzle PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's audio and event code calls these helpers of Emscripten's JavaScript library.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-functions.json" -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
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
