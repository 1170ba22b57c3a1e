# What `cmake --install` and the package put where: the programs in bin/, everything they only
# read under share/, and nothing a user writes (each user's table is made on first start in
# that user's own data folder).
include(GNUInstallDirs)
set(SPENDRAKE_APP_ID example.spendrake.Spendrake)
set(SPENDRAKE_DESKTOP ${PROJECT_SOURCE_DIR}/resources/desktop)

install(TARGETS spendrake spendrake-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Relocations resolved at start and then made read-only, as the system's programs have them.
foreach(program spendrake spendrake-cli)
  target_link_options(${program} PRIVATE -Wl,-z,relro,-z,now)
endforeach()
# The programs find their share folder beside bin/ (see DataFolder), so the install can move.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/Reports DESTINATION ${CMAKE_INSTALL_DATADIR}/spendrake)

# The menu entry, its icon in every usual size and the software centre's description.
install(FILES ${SPENDRAKE_DESKTOP}/${SPENDRAKE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${SPENDRAKE_DESKTOP}/${SPENDRAKE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${SPENDRAKE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${SPENDRAKE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SPENDRAKE_DESKTOP}/spendrake.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${SPENDRAKE_DESKTOP}/icons/spendrake-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME spendrake.png)
endforeach()
install(FILES ${SPENDRAKE_DESKTOP}/spendrake-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME spendrake-cli)
install(FILES ${SPENDRAKE_DESKTOP}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/spendrake)

# Manual pages and the package's change log, with the version filled in and compressed as the
# system's are (-n: the same bytes on every build).
function(spendrake_compressed template output)
  configure_file(${template} ${output} @ONLY)
  add_custom_command(OUTPUT ${output}.gz COMMAND gzip -9nkf ${output} DEPENDS ${output})
  set_property(GLOBAL APPEND PROPERTY spendrake_compressed_files ${output}.gz)
endfunction()
foreach(page spendrake spendrake-cli)
  spendrake_compressed(${PROJECT_SOURCE_DIR}/resources/man/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
spendrake_compressed(${SPENDRAKE_DESKTOP}/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/spendrake)
get_property(compressed_files GLOBAL PROPERTY spendrake_compressed_files)
add_custom_target(compressed_documents ALL DEPENDS ${compressed_files})

# `make package`: a Debian package whose library dependencies are read from the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spendrake)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvane Software")
set(CPACK_PACKAGE_CONTACT "Orvane Software <support@spendrake.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print reports of your bank transactions")
set(CPACK_PACKAGE_DESCRIPTION "Spendrake imports the CSV transaction export of an online
personal-finance service into a table of your own, narrows it by account,
date range and saved criteria, and previews, prints and exports a grouped
Transaction Report. spendrake-cli writes the same reports from a command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.spendrake.example)
# The report's texts are measured with Arial's metrics, which these fonts have.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
