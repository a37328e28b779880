# Desktop integration of the window program: a menu entry and a scalable icon in the standard
# places under the install prefix.
if(TARGET freqwriter)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/freqwriter.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/freqwriter.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
