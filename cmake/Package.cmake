# A Debian package of the installed game: cmake --build build --target package writes
# build/star-puzzle_<version>_<arch>.deb. Its dependencies come from the libraries the program
# links (dpkg-shlibdeps) and those it opens.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "star-puzzle")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Star Puzzle developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Three puzzle games on ten by ten boards")
set(CPACK_PACKAGE_DESCRIPTION
    "A classic mode (tap groups of touching stars of one colour), a lines mode (walk a ball along a free path; lines of five vanish) and a block mode (drag pieces onto a grid; full rows and columns clear) behind one main menu.")
set(CPACK_PACKAGE_CONTACT "The Star Puzzle developers <star-puzzle@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the program opens when first needed (cmake/MediaLibraries.cmake).
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${ENGINE_MEDIA_PACKAGES}")
# The program without its debugging symbols (the build keeps them).
set(CPACK_STRIP_FILES ON)
include(CPack)
