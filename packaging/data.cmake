# The program's own data: the built-in textures and everything in data/ but
# the files that belong to the desktop. Each built program has it beside it,
# where it is found from any working folder, and an install puts the same
# files in share/borvik. Files added later are picked up by the globs.
set(borvik_desktop_files borvik.desktop borvik-mime.xml io.github.borvik.borvik.metainfo.xml.in)

file(GLOB_RECURSE data_files RELATIVE ${PROJECT_SOURCE_DIR}/data CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/*)
list(REMOVE_ITEM data_files ${borvik_desktop_files})
list(TRANSFORM data_files PREPEND data/)
file(GLOB_RECURSE texture_files RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/TEX/*)
# A README describes the source folder, not the installed one.
set(program_data ${data_files} ${texture_files})
list(FILTER program_data EXCLUDE REGEX "(^|/)README\\.md$")

set(staged_data)
foreach(file ${program_data})
  # data/exchange/names.csv lands as exchange/names.csv, TEX/ stays TEX/.
  string(REGEX REPLACE "^data/" "" relative ${file})
  get_filename_component(folder ${relative} DIRECTORY)
  set(staged ${PROJECT_BINARY_DIR}/${relative})
  add_custom_command(OUTPUT ${staged}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${file} ${staged}
    DEPENDS ${PROJECT_SOURCE_DIR}/${file} VERBATIM)
  list(APPEND staged_data ${staged})
  install(FILES ${PROJECT_SOURCE_DIR}/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/borvik/${folder})
endforeach()

add_custom_target(borvik_data DEPENDS ${staged_data})
add_dependencies(borvik-cli borvik_data)
add_dependencies(programs borvik-cli)
if(TARGET borvik)
  add_dependencies(borvik borvik_data)
  add_dependencies(borvik-screenshots borvik_data)
  add_dependencies(programs borvik)
endif()
