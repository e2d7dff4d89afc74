# What the desktop needs to list and start the window: its entry, its icon
# in the theme's sizes, the AppStream metainfo software centres read, and
# the file types it opens.
if(NOT BORVIK_GUI)
  return()
endif()

install(FILES ${PROJECT_SOURCE_DIR}/data/borvik.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/borvik-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME borvik.png)
endforeach()

# The addresses of the homepage and the screenshots are the build's.
set(metainfo io.github.borvik.borvik.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/data/${metainfo}.in ${PROJECT_BINARY_DIR}/packaging/${metainfo} @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${PROJECT_SOURCE_DIR}/data/borvik-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME borvik.xml)
