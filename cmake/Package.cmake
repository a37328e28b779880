# The Debian package, built by `cpack -G DEB` (scripts/package.sh): freqwriter_VERSION_ARCH.deb
# with the version of project(), the release facts of cmake/Install.cmake and the files under
# packaging/.
set(FW_PKG_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(FW_PKG_DOC ${CMAKE_INSTALL_DATAROOTDIR}/doc/freqwriter)
set(CPACK_PACKAGE_CONTACT "The freqwriter developers <freqwriter@users.noreply.github.com>")

# What Debian expects beside every package: the copyright file, a changelog and, where a check
# does not apply, lintian's overrides.
install(FILES ${FW_PKG_DIR}/copyright DESTINATION ${FW_PKG_DOC})
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d ${FW_RELEASE_DATE}
    OUTPUT_VARIABLE FW_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(FW_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog)
configure_file(${FW_PKG_DIR}/changelog.in ${FW_CHANGELOG} @ONLY)
fw_gzip_file(${FW_CHANGELOG} ${FW_CHANGELOG}.gz)
add_custom_target(package_changelog ALL DEPENDS ${FW_CHANGELOG}.gz)
install(FILES ${FW_CHANGELOG}.gz DESTINATION ${FW_PKG_DOC})
install(FILES ${FW_PKG_DIR}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME freqwriter)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME freqwriter)
set(CPACK_PACKAGE_VENDOR "The freqwriter developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming tool for a 16-channel handheld two-way radio")
file(READ ${FW_PKG_DIR}/description CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FW_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Chinese interface needs CJK glyphs; the window program loads Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${FW_PKG_DIR}/postinst ${FW_PKG_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
