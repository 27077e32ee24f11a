# Install rules for the game with its content, and the .deb package cpack builds from them:
#   cmake --install build/release --prefix /usr/local   # PREFIX/bin/splatduel, PREFIX/share/splatduel/content
#   (cd build/release && cpack -G DEB)                  # splatduel_VERSION_ARCH.deb
# An installed game finds its content beside it (app/ContentLocation.h).
include(GNUInstallDirs)

install(TARGETS splatduel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION ${CMAKE_INSTALL_DATADIR}/splatduel/content
        COMPONENT game)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/splatduel.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/splatduel.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT game)

set(CPACK_PACKAGE_NAME "splatduel")
set(CPACK_PACKAGE_VENDOR "Splat Studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Splat Duel: a 3D throwing duel")
# The version the player sees (content/project.json) is the package's.
file(READ "${CMAKE_SOURCE_DIR}/content/project.json" splat_project)
string(JSON splat_version GET "${splat_project}" version)
set(CPACK_PACKAGE_VERSION "${splat_version}")
set(CPACK_PACKAGE_CONTACT "Splat Studio <support@splatstudio.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# The shared libraries the game links, found by dpkg-shlibdeps (SDL2, OpenAL, Bullet, FreeType, ...).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libgl1, libgl1-mesa-dri, fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk")
include(CPack)
