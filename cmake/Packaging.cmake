# `cpack` in the build folder makes a Debian package of what `cmake --install` installs,
# or on Windows a ZIP of it. The Debian package's library dependencies are found by
# dpkg-shlibdeps (package dpkg-dev). The desktop's MIME and application databases are
# refreshed by the dpkg triggers of shared-mime-info and desktop-file-utils, so the
# package needs no scripts of its own.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
set(CPACK_PACKAGE_NAME quorbel)
set(CPACK_PACKAGE_VENDOR Quorbel)
set(CPACK_PACKAGE_CONTACT "Quorbel maintainers <quorbel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Viewer and extractor for GTA Vice City texture dictionaries")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorbel lists the textures of a .txd texture dictionary, shows each mipmap level in colour or as its alpha channel, and saves textures as BMP, JPEG or Targa files, one at a time or in a batch. quorbel-cli does the same from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
include(CPack)

# The Windows ZIP against the install, when cross-compiled (`ctest -L package`): it must
# hold the program and the README, and the program must run from it alone.
if(WIN32 AND CMAKE_HOST_UNIX AND QUORBEL_BUILD_TESTS AND TARGET quorbel-cli)
  add_test(NAME windows_zip_contents
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows_zip_contents.sh ${PROJECT_BINARY_DIR} ${CMAKE_OBJDUMP}
                   ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(windows_zip_contents PROPERTIES LABELS package TIMEOUT 300)
endif()
