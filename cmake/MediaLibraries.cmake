# SDL_mixer and SDL_image on the desktop: opened when first needed rather than linked (a launch
# then loads neither, nor the some forty libraries behind them: decoders, synthesizers, sound
# servers, whose loading and relocation were a sixth of its instructions). The build names them
# by the run-time name (SONAME) of the library pkg-config links, so no file name lives in the
# code, and the Debian package depends on the packages that hold them, as it would on a linked
# library. ENGINE_LINK_MEDIA_LIBRARIES links them instead.
option(ENGINE_LINK_MEDIA_LIBRARIES "Link SDL_mixer and SDL_image instead of opening them" OFF)

# Sets `out` to the SONAME of the first of `libraries` matching `pattern`, and appends the
# Debian package that holds it to ENGINE_MEDIA_PACKAGES; empty when it cannot be told.
function(engine_run_time_name out libraries pattern)
  set(${out} "" PARENT_SCOPE)
  if(ENGINE_LINK_MEDIA_LIBRARIES OR NOT CMAKE_OBJDUMP)
    return()
  endif()
  foreach(library IN LISTS libraries)
    if(library MATCHES "${pattern}")
      execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${library}" OUTPUT_VARIABLE dump
                      RESULT_VARIABLE failed ERROR_QUIET)
      if(failed OR NOT dump MATCHES "SONAME +([^ \n]+)")
        return()
      endif()
      set(name "${CMAKE_MATCH_1}")
      get_filename_component(folder "${library}" REALPATH)
      get_filename_component(folder "${folder}" DIRECTORY)
      execute_process(COMMAND dpkg-query -S "${folder}/${name}" OUTPUT_VARIABLE owner
                      RESULT_VARIABLE failed ERROR_QUIET)
      if(NOT failed AND owner MATCHES "^([^:]+):")
        set(ENGINE_MEDIA_PACKAGES ${ENGINE_MEDIA_PACKAGES} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      endif()
      set(${out} "${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(ENGINE_MEDIA_PACKAGES "")
engine_run_time_name(ENGINE_SDL_IMAGE_NAME "${SDL2_IMAGE_LINK_LIBRARIES}" "SDL2_image")
engine_run_time_name(ENGINE_SDL_MIXER_NAME "${SDL2_MIXER_LINK_LIBRARIES}" "SDL2_mixer")

# Programs link SQLite and pugixml from their static archives, and the shipped program has the
# C++ runtime inside it: the dynamic loader then neither loads nor relocates three libraries
# whose own relocations were a third of a launch's symbol lookups (libstdc++'s and SQLite's are
# resolved at start). Shared objects (a test's probe library) keep the shared ones, the archives
# not being position-independent. Not with the sanitizers, which bring their own runtime.
option(ENGINE_STATIC_DEPENDENCIES "Link SQLite, pugixml and the game's C++ runtime statically" ON)
set(ENGINE_STATIC_RUNTIME_OPTIONS "")
set(ENGINE_SQLITE_TARGET SQLite::SQLite3)
set(ENGINE_PUGIXML_TARGET pugixml::pugixml)
if(ENGINE_STATIC_DEPENDENCIES AND NOT ENGINE_SANITIZE AND NOT ENGINE_FUZZ)
  find_library(ENGINE_SQLITE3_ARCHIVE NAMES libsqlite3.a)
  if(ENGINE_SQLITE3_ARCHIVE AND TARGET pugixml::static AND TARGET pugixml::shared)
    set(program "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
    add_library(engine_sqlite INTERFACE)
    target_link_libraries(engine_sqlite INTERFACE
                          "$<IF:${program},${ENGINE_SQLITE3_ARCHIVE};m,SQLite::SQLite3>")
    add_library(engine_pugixml INTERFACE)
    target_link_libraries(engine_pugixml INTERFACE
                          "$<IF:${program},pugixml::static,pugixml::shared>")
    set(ENGINE_SQLITE_TARGET engine_sqlite)
    set(ENGINE_PUGIXML_TARGET engine_pugixml)
    set(ENGINE_STATIC_RUNTIME_OPTIONS -static-libstdc++ -static-libgcc)
  endif()
endif()
