# Manual pages: written in man markup under docs/man, with the version and release date filled in
# from this project, installed gzip-compressed (-n: no name or time stamp, so the same page
# always gives the same bytes).
function(fw_gzip_file input output)
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${input} ${output}
        DEPENDS ${input} VERBATIM)
endfunction()

file(GLOB FW_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/man/*.1)
if(NOT TARGET freqwriter)
    list(FILTER FW_MAN_PAGES EXCLUDE REGEX "/freqwriter\\.1$")
endif()
set(FW_MAN_GZ)
foreach(page ${FW_MAN_PAGES})
    get_filename_component(name ${page} NAME)
    set(filled ${CMAKE_CURRENT_BINARY_DIR}/man/${name})
    set(gz ${filled}.gz)
    configure_file(${page} ${filled} @ONLY)
    fw_gzip_file(${filled} ${gz})
    list(APPEND FW_MAN_GZ ${gz})
endforeach()
if(FW_MAN_GZ)
    add_custom_target(man_pages ALL DEPENDS ${FW_MAN_GZ})
    install(FILES ${FW_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
