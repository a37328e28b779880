# Desktop integration of the window program: a menu entry and a scalable icon in the standard
# places under the install prefix.
if(TARGET freqwriter)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/freqwriter.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/freqwriter.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
# The device rule for the usual programming cables: access for the user at the screen, and
# ModemManager told to keep away. udev reads /usr/lib and /usr/local/lib rule folders alike.
# Relative, so it lands in PREFIX/lib/udev/rules.d and follows --prefix and DESTDIR.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/70-freqwriter.rules DESTINATION lib/udev/rules.d)
