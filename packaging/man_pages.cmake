# The man pages, written when the programs are built from their own help,
# compressed as Debian wants them.
find_program(GZIP_PROGRAM gzip REQUIRED)

function(borvik_man_page program)
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
  set(template ${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.1.in)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DTEMPLATE=${template}
            -DOUTPUT=${page} -P ${CMAKE_CURRENT_SOURCE_DIR}/man_page.cmake
    COMMAND ${GZIP_PROGRAM} -9nf ${page}
    DEPENDS ${program} ${template} ${CMAKE_CURRENT_SOURCE_DIR}/man_page.cmake
    COMMENT "Man page of ${program}" VERBATIM)
  add_custom_target(${program}_man_page DEPENDS ${page}.gz)
  add_dependencies(programs ${program}_man_page)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

borvik_man_page(borvik-cli)
if(BORVIK_GUI)
  borvik_man_page(borvik)
endif()
