# Installing the desktop game (cmake --install build --prefix DIR):
#   bin/star-puzzle                         the program
#   share/star-puzzle/                      everything the game loads (Resources/)
#   share/applications/<id>.desktop         the desktop entry
#   share/metainfo/<id>.metainfo.xml        the AppStream description
#   share/icons/hicolor/<n>x<n>/apps/<id>.png  the icon in each size tools/make-pictures draws
#   share/doc/star-puzzle/LICENSE           our licence (the fonts' own sit beside them)
# The program finds its files at ../share/star-puzzle from its own folder.
include(GNUInstallDirs)

set(STAR_PUZZLE_APP_ID "org.vantelo.StarPuzzle")
set(STAR_PUZZLE_DESKTOP_DIR "${CMAKE_SOURCE_DIR}/app/desktop")

# Installed as a target, so that a stripped install (cmake --install --strip, the package)
# strips it, then given the game's name.
install(TARGETS game RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(CODE "file(RENAME \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/game\"
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/star-puzzle\")")
install(DIRECTORY "${PROJECT_RESOURCES_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/star-puzzle")
install(FILES "${STAR_PUZZLE_DESKTOP_DIR}/${STAR_PUZZLE_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${STAR_PUZZLE_DESKTOP_DIR}/${STAR_PUZZLE_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
file(GLOB STAR_PUZZLE_ICONS "${PROJECT_RESOURCES_DIR}/icon/*.png")
foreach(icon ${STAR_PUZZLE_ICONS})
  get_filename_component(size "${icon}" NAME_WE)
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${STAR_PUZZLE_APP_ID}.png")
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/star-puzzle")

include("${CMAKE_CURRENT_LIST_DIR}/Package.cmake")
