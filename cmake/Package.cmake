# The Debian package: cpack -G DEB in the build folder (docs/install.md). The package installs
# what cmake --install installs, under /usr. The libraries' packages come from dpkg-shlibdeps; the
# font, fontconfig's settings and the dialog program are named here, since the game finds them at
# run time.
set(CPACK_PACKAGE_NAME mirubane)
set(CPACK_PACKAGE_VENDOR "Mirubane developers")
set(CPACK_PACKAGE_CONTACT "Mirubane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block breaking joined with bullet-curtain shooting")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer the bounce bar, launch balls and break the blocks on a 25 x 22 grid while the blocks\n\
fire bullet patterns back. 50 stages with an advisor, 30 quests, levels, an ending roll and a\n\
stage editor. The game's texts are in Japanese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-ipafont-gothic, fonts-comfortaa, zenity")
include(CPack)
