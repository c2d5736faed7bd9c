# cmake --install: the runnable tree (the base folder, holding the program folder Alma with
# the demo carrier) under <prefix>/lib/kest, the workbench's desktop entry and icon, and the
# command AlmaDesk in <prefix>/bin. Build the tree (the default target) first.
include(GNUInstallDirs)
# A fixed place under the prefix, whatever the platform calls its library folder.
set(KEST_INSTALL_BASE lib/kest)
# What runs leave in a tree that was run in place is no part of an installation.
install(DIRECTORY ${KEST_BASE_DIR}/ DESTINATION ${KEST_INSTALL_BASE} USE_SOURCE_PERMISSIONS
  PATTERN "Temp*.ACD" EXCLUDE PATTERN "TEMPPROP*.DAT" EXCLUDE PATTERN "*.ERR" EXCLUDE PATTERN "*.er2" EXCLUDE
  PATTERN "*.Prt" EXCLUDE PATTERN "KestApps.*" EXCLUDE PATTERN "illustration.pdf" EXCLUDE)
install(FILES ${KEST_PROG_DIR}/Icons/almadesk.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
configure_file(${CMAKE_CURRENT_LIST_DIR}/install_desktop_entry.cmake.in
  ${CMAKE_BINARY_DIR}/install_desktop_entry.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/install_desktop_entry.cmake)
