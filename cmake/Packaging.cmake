# The installed Linux program and its Debian package: `cmake --install`, `cpack -G DEB`
# (scripts/package.sh). The package holds the dashboard, the simulator stand-in under a name
# that never shadows a real simulator, the desktop entry, the icon, the AppStream metainfo and
# the licences of the program, of the bundled font, of the web server built in and of the script
# in its page.
set(TACHLYN_ID org.tachlyn.Tachlyn)
# The day the version in project() was released; both change together.
set(TACHLYN_RELEASE_DATE 2026-12-16)
# Installing builds only what it installs (scripts/package.sh names the targets), not every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS tachlyn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS $<TARGET_FILE:standin> DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME tachlyn-standin)

set(linux_dir ${PROJECT_SOURCE_DIR}/resources/linux)
install(FILES ${linux_dir}/${TACHLYN_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${linux_dir}/${TACHLYN_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${TACHLYN_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${TACHLYN_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the lit light switch of the strip, as on Windows: the SVG itself and PNGs of the
# sizes desktops look for.
set(icon_svg ${PROJECT_SOURCE_DIR}/resources/art/light-switch-on.svg)
set(icons_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${icons_dir}/scalable/apps RENAME ${TACHLYN_ID}.svg)
find_program(TACHLYN_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_pngs "")
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  set(png ${PROJECT_BINARY_DIR}/icons/${size}/${TACHLYN_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}
    COMMAND ${TACHLYN_RSVG_CONVERT} --format=png --width=${size} --height=${size}
            --output=${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  install(FILES ${png} DESTINATION ${icons_dir}/${size}x${size}/apps)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(tachlyn_icons DEPENDS ${icon_pngs})

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/fonts/OFL.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME DSEG7-font-OFL.txt)
# cpp-httplib (MIT) is built into the program, from its Debian source package.
include(${CMAKE_CURRENT_LIST_DIR}/LibrarySources.cmake)
tachlyn_library_source(cpp_httplib_dir cpp-httplib LICENSE)
install(FILES ${cpp_httplib_dir}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME cpp-httplib-LICENSE.txt)
# NoSleep.js (MIT) is built into the second screen's page, from npm (resources/web).
install(FILES ${PROJECT_BINARY_DIR}/resources/web/npm/node_modules/nosleep.js/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME NoSleep.js-LICENSE.txt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tachlyn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tachlyn developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dashboard strip for the racing simulator Live for Speed")
set(CPACK_PACKAGE_DESCRIPTION
    "One borderless strip across the screen above the taskbar with the car's live gauges and the
race standings, fed by the simulator's InSim and OutGauge datagrams. It starts the simulator,
arranges both windows, keeps its headlights on and closes it on quit. The simulator stand-in
tachlyn-standin plays a scripted drive and race for trying it out.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
# The package installs where the program was told it would be installed (build_info.h).
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages also bring the Qt plugins loaded at run time: the X11 platform comes
# with libqt6gui6, the SVG reader with libqt6svg6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
