# The build inside an Android app (Gradle's externalNativeBuild with the NDK's toolchain; see
# docs/android.md). No pkg-config, no desktop program, tools, tests or benchmarks: the engine, the
# game core and the JNI library only. SDL2 and the other libraries come from the app's own build
# (SDL's Android project and the app's prebuilt libraries); each is named by a cache variable
# that holds its CMake target, and stands behind the same target name the desktop build gets
# from pkg-config, so the engine's CMake is the same for both.
set(STAR_PUZZLE_ANDROID_DEPENDENCIES "" CACHE FILEPATH
    "A CMake file of the app's that adds SDL2 and the other libraries (add_subdirectory, imported targets)")
if(STAR_PUZZLE_ANDROID_DEPENDENCIES)
  include("${STAR_PUZZLE_ANDROID_DEPENDENCIES}")
endif()
set(ENGINE_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(ENGINE_BUILD_BENCH OFF CACHE BOOL "" FORCE)

set(ANDROID_SDL2_TARGET "SDL2::SDL2" CACHE STRING "SDL2's target in the app's build")
set(ANDROID_SDL2_IMAGE_TARGET "SDL2_image::SDL2_image" CACHE STRING "SDL2_image's target")
set(ANDROID_SDL2_TTF_TARGET "SDL2_ttf::SDL2_ttf" CACHE STRING "SDL2_ttf's target (with HarfBuzz)")
set(ANDROID_SDL2_MIXER_TARGET "SDL2_mixer::SDL2_mixer" CACHE STRING "SDL2_mixer's target")
set(ANDROID_FRIBIDI_TARGET "fribidi" CACHE STRING "FriBidi's target")
set(ANDROID_LIBTHAI_TARGET "thai" CACHE STRING "libthai's target (with libdatrie)")
set(ANDROID_LIBPNG_TARGET "png_static" CACHE STRING "libpng's target")
foreach(name SDL2 SDL2_IMAGE SDL2_TTF SDL2_MIXER FRIBIDI LIBTHAI LIBPNG)
  if(NOT TARGET "${ANDROID_${name}_TARGET}")
    message(FATAL_ERROR "No target ${ANDROID_${name}_TARGET} for ${name}: add the library to the "
                        "app's build, or set ANDROID_${name}_TARGET to its target")
  endif()
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::${name} INTERFACE "${ANDROID_${name}_TARGET}")
endforeach()
# SQLite3, nlohmann_json and pugixml by their CMake packages, as on the desktop (the app's build
# puts their prefixes on CMAKE_PREFIX_PATH or CMAKE_FIND_ROOT_PATH).
include("${CMAKE_CURRENT_LIST_DIR}/Packages.cmake")

set(PROJECT_RESOURCES_DIR "${CMAKE_SOURCE_DIR}/Resources")
add_subdirectory(engine)
add_subdirectory(Classes)
add_subdirectory(app/android)
