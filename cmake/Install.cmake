# Desktop integration of the window program: a menu entry, a scalable icon and the AppStream
# metadata in the standard places under the install prefix, named by the application id.
set(FW_APP_ID io.github.freqwriter.FreqWriter)
# The release that project(VERSION) names: its date, and where the project lives. The AppStream
# metadata and the Debian package take them from here.
set(FW_RELEASE_DATE 2026-12-12)
set(FW_HOMEPAGE https://github.com/freqwriter/freqwriter)
set(FW_SCREENSHOT_BASE https://raw.githubusercontent.com/freqwriter/freqwriter/main/docs)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/${FW_APP_ID}.metainfo.xml.in
    ${CMAKE_CURRENT_BINARY_DIR}/${FW_APP_ID}.metainfo.xml @ONLY)
if(TARGET freqwriter)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/${FW_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/freqwriter.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${FW_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

if(TARGET radiosim)
    install(TARGETS radiosim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The device rule for the usual programming cables: access for the user at the screen, and
# ModemManager told to keep away. udev reads rules from lib/udev/rules.d under the prefix it was
# built with (/usr/lib/udev/rules.d on Debian), never from a multiarch folder.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/70-freqwriter.rules
    DESTINATION lib/udev/rules.d)

include(${CMAKE_CURRENT_LIST_DIR}/Manual.cmake)
