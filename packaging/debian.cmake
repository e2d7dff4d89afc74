# The Debian package (make package): both programs with their data, the
# desktop's files, the man pages, the copyright file and the changelog; its
# dependencies are the libraries the programs link, found by dpkg-shlibdeps,
# and the drivers and font they load at run time.
set(BORVIK_MAINTAINER "Borvik developers <borvik@users.noreply.github.com>" CACHE STRING
  "The package's maintainer")

set(docdir ${CMAKE_INSTALL_DATADIR}/doc/borvik)
configure_file(copyright ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${docdir})
configure_file(changelog ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${PROJECT_BINARY_DIR}/packaging/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(borvik_changelog DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_dependencies(programs borvik_changelog)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME borvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Borvik developers")
set(CPACK_PACKAGE_CONTACT ${BORVIK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphic logs (columnar sections) of boreholes")
set(CPACK_PACKAGE_DESCRIPTION
"Borvik draws the graphic log of one borehole, for field and engineering
geologists. Layers are typed one at a time: depths, one or two
lithologies, the base, rock quality, weathering, sedimentary structures,
other features and samples. Each layer is checked, stored, and the whole
log is redrawn: a column whose width follows grain size, patterned by
lithology, with a depth or elevation axis, icons, sample marks and a
legend.

Logs are saved as CSV; Japan's boring exchange files (BEDnnnn.XML) are read
as logs; drawings are exported as PNG, and the whole log as PDF or SVG at
true scale. borvik-cli checks, converts and draws logs from scripts. The
user interface is Japanese.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BORVIK_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: Mesa's EGL and
# its software driver for the PNG export, the font of the PDF and SVG text.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl-mesa0, libgl1-mesa-dri, fonts-ipafont-gothic")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
