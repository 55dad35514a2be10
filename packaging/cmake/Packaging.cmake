# SPDX-License-Identifier: GPL-3.0-or-later
# Installs MARVEK GENERAL the way a desktop application is installed: the program, the
# player's guide and, on freedesktop systems, the menu entry with its launcher, the icons, the
# AppStream metainfo and the manual page, each in the place GNUInstallDirs names. Also describes the Debian
# package that CPack builds from the same install.
include_guard(GLOBAL)

set(MARVEK_APP_ID io.github.marvek.MarvekGeneral)
set(MARVEK_PROGRAM_NAME marvek-general)
# The guide is program data (the read-me panel opens it), not optional documentation:
# /usr/share/doc is often left out of minimal systems.
set(MARVEK_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/marvek-general)
set(MARVEK_INSTALL_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/marvek-general)
set(MARVEK_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET ${MARVEK_PROGRAM_NAME})
  install(TARGETS ${MARVEK_PROGRAM_NAME}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)
endif()

# With the pictures the guide shows of the history window.
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.html ${PROJECT_SOURCE_DIR}/docs/screenshot-history.png
  ${PROJECT_SOURCE_DIR}/docs/screenshot-history-career.png
  DESTINATION ${MARVEK_INSTALL_DATADIR})

if(UNIX AND NOT APPLE)
  # The menu entry starts the program through a launcher that gives it a per-user data
  # directory; the launcher finds the program relative to itself.
  set(launcher_name marvek-general-launcher)
  file(RELATIVE_PATH MARVEK_LAUNCHER_TO_PROGRAM
    ${CMAKE_INSTALL_FULL_LIBEXECDIR}/marvek-general
    ${CMAKE_INSTALL_FULL_BINDIR}/${MARVEK_PROGRAM_NAME})
  configure_file(${MARVEK_PACKAGING_DIR}/marvek-general-launcher.in
    ${PROJECT_BINARY_DIR}/packaging/${launcher_name} @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/${launcher_name}
    DESTINATION ${MARVEK_INSTALL_LIBEXECDIR})

  set(MARVEK_LAUNCHER_PATH ${CMAKE_INSTALL_FULL_LIBEXECDIR}/marvek-general/${launcher_name})
  if(MARVEK_LAUNCHER_PATH MATCHES "[ \t\"'\\\\]")
    message(FATAL_ERROR "The launcher path '${MARVEK_LAUNCHER_PATH}' needs quoting in the "
                        "menu entry; choose an install prefix without blanks or quotes.")
  endif()
  configure_file(${MARVEK_PACKAGING_DIR}/${MARVEK_APP_ID}.desktop.in
    ${PROJECT_BINARY_DIR}/packaging/${MARVEK_APP_ID}.desktop @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${MARVEK_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  install(FILES ${MARVEK_PACKAGING_DIR}/${MARVEK_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The manual page, compressed as Debian keeps manual pages: gzip -9n, with no name or time
  # inside, so that two builds give the same bytes.
  find_program(MARVEK_GZIP gzip REQUIRED)
  set(man_page_source ${PROJECT_SOURCE_DIR}/docs/marvek-general.1)
  set(man_page ${PROJECT_BINARY_DIR}/packaging/marvek-general.1)
  add_custom_command(OUTPUT ${man_page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${man_page_source} ${man_page}
    COMMAND ${MARVEK_GZIP} -9 -n -f ${man_page}
    DEPENDS ${man_page_source}
    VERBATIM)
  add_custom_target(marvek_man_page ALL DEPENDS ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # Debian's machine-readable copyright file, where every package keeps its licence.
  install(FILES ${MARVEK_PACKAGING_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/marvek-general)

  install(FILES ${MARVEK_PACKAGING_DIR}/icons/${MARVEK_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${MARVEK_PACKAGING_DIR}/icons/${size}x${size}/${MARVEK_APP_ID}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()

# The Debian package. The menu entry names the launcher by its configured absolute path, so
# the package installs under the same prefix (scripts/package configures /usr).
set(CPACK_PACKAGE_NAME marvek-general)
set(CPACK_PACKAGE_VENDOR "The MARVEK GENERAL developers")
set(CPACK_PACKAGE_CONTACT "The MARVEK GENERAL developers <maintainers@marvek-general.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "campaign record and hall of fame for the MARVEK wargames")
set(CPACK_PACKAGE_DESCRIPTION
  "A single-window companion for players of the turn-based wargames MARVEK I and MARVEK II.
After each battle the player records the scenario and its outcome; the program keeps the
counters, medals and campaign score, follows the war phases, decides the war outcome,
computes a final score and keeps a hall of fame for each game.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by the library scan: the window's font, Qt's display plugins, which Qt itself
# only recommends, and the SQLite driver of Qt SQL that the campaign history loads as a plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins, libqt6sql6-sqlite")
# Opens the player's guide in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
