# Installation into the freedesktop places, and the Debian package.
include(GNUInstallDirs)

set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop_dir}/org.example.Cartwerk.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/org.example.Cartwerk.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_dir}/org.example.Cartwerk.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${desktop_dir}/org.example.Cartwerk.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

set(CPACK_PACKAGE_NAME cartwerk)
set(CPACK_PACKAGE_VENDOR "The Cartwerk developers")
set(CPACK_PACKAGE_CONTACT "Cartwerk developers <dev@cartwerk.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Edit, convert and search Nintendo 64 cartridge images")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://cartwerk.example.org/")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The Qt libraries come from dpkg-shlibdeps; the offscreen-free desktop needs
# the platform plugins and the font the layouts are measured for. The suffix
# sorter that BPS patches are made with and liblzma, which unpacks xdelta
# patches, are named as well: dpkg-shlibdeps finds them too, and the package
# test holds both to it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-extra, libdivsufsort3, liblzma5")
# The emulator's database, which the Database group and identify read when
# it is installed; a font with Japanese, which the Text Finder shows.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "mupen64plus-data, fonts-noto-cjk | fonts-ipafont-gothic")
include(CPack)
