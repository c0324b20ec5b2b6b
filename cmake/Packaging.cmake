# `cpack` in the build folder makes a Debian package of what `cmake --install` installs.
# Its library dependencies are found by dpkg-shlibdeps (package dpkg-dev). The desktop's
# MIME and application databases are refreshed by the dpkg triggers of shared-mime-info
# and desktop-file-utils, so the package needs no scripts of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorbel)
set(CPACK_PACKAGE_VENDOR Quorbel)
set(CPACK_PACKAGE_CONTACT "Quorbel maintainers <quorbel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Viewer and extractor for GTA Vice City texture dictionaries")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorbel lists the textures of a .txd texture dictionary, shows each mipmap level in colour or as its alpha channel, and saves textures as BMP, JPEG or Targa files, one at a time or in a batch. quorbel-cli does the same from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
include(CPack)
