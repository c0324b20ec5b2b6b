# Installs Quorbel like any desktop program, in the standard places under the prefix:
# the programs in bin/, the desktop entry, the MIME package that declares .txd files, the
# icon in the hicolor theme, and in share/doc/quorbel/ the notices of the libraries the
# programs carry (scripts/third-party-notices writes them). On Windows the programs, the
# README, the licence and the notices go into the one folder of the prefix, as a program
# folder holds them, with the pages of docs/ and their screenshots beside them, since the
# README is only their first page. Included at the end of the top-level CMakeLists.txt,
# when every target exists.
include(GNUInstallDirs)

if(WIN32)
  set(QUORBEL_PROGRAM_DIR .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES DESTINATION .)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs
          FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
else()
  set(QUORBEL_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorbel)
endif()

if(TARGET quorbel-cli)
  install(TARGETS quorbel-cli RUNTIME DESTINATION ${QUORBEL_PROGRAM_DIR})
endif()

if(TARGET quorbel)
  install(TARGETS quorbel RUNTIME DESTINATION ${QUORBEL_PROGRAM_DIR})
endif()

# The desktop files only make sense beside the viewer they start, on a desktop that reads
# them.
if(TARGET quorbel AND NOT WIN32)
  set(QUORBEL_DESKTOP_FILES ${PROJECT_SOURCE_DIR}/shell/desktop)
  install(FILES ${QUORBEL_DESKTOP_FILES}/quorbel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUORBEL_DESKTOP_FILES}/quorbel.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${QUORBEL_DESKTOP_FILES}/quorbel.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 48 128 256)
    install(FILES ${QUORBEL_DESKTOP_FILES}/quorbel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quorbel.png)
  endforeach()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
