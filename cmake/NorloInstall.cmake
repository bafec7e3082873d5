# What `cmake --install` puts where (under CMAKE_INSTALL_PREFIX): the browser and
# the tools in bin/, the compression library in a library folder of its own (the
# programs look beside themselves first, then there), the sample archive with an
# INI beside the browser that names its folder, and the desktop entry and icon.
include(GNUInstallDirs)

set(NORLO_INSTALL_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/norlo-api-loader)
set(NORLO_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/norlo-api-loader)

foreach(program norlo-api-loader norlo-zip norlo-render norlo-search)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
if(TARGET norlo_ziplib)
  install(TARGETS norlo_ziplib LIBRARY DESTINATION ${NORLO_INSTALL_LIBRARY_DIR} NAMELINK_SKIP)
endif()

if(TARGET norlo-api-loader)
  install(FILES ${NORLO_BIN_DIR}/Norlo_API.zip DESTINATION ${NORLO_INSTALL_DATA_DIR} OPTIONAL)
  install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/norlo-api-loader.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(NORLO_INSTALL_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/norlo-api-loader.svg DESTINATION ${NORLO_INSTALL_ICON_DIR})
  # Where the installed browser finds its window icon, relative to its folder.
  file(RELATIVE_PATH norlo_icon_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${NORLO_INSTALL_ICON_DIR})
  set_property(TARGET norlo_app APPEND PROPERTY COMPILE_DEFINITIONS
               NORLO_INSTALLED_ICON_FROM_BIN="${norlo_icon_from_bin}")
  # The browser reads its INI beside itself; the installed one names the sample
  # archive's folder. An INI already there (the user's choice) is kept.
  install(CODE "
    set(ini \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/NORLOAPILoader.ini\")
    if(NOT EXISTS \"\${ini}\")
      file(WRITE \"\${ini}\" \"[APIPath]\\nAPIPath=\${CMAKE_INSTALL_PREFIX}/${NORLO_INSTALL_DATA_DIR}/\\n\")
    endif()")
endif()

# Where the installed programs find the library, relative to their own folder.
if(TARGET norlo_archive)
  file(RELATIVE_PATH norlo_library_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${NORLO_INSTALL_LIBRARY_DIR})
  set_property(TARGET norlo_archive APPEND PROPERTY COMPILE_DEFINITIONS
               NORLO_INSTALLED_LIBRARY_FROM_BIN="${norlo_library_from_bin}")
endif()
