# The manual page for every install, and with NUMCARD_DEBIAN_PACKAGE what a Debian package
# adds to the install: the copyright in the machine-readable format, the changelog, and
# CPack's DEB generator (`cpack -G DEB`, driven by scripts/package-deb).
#
# The version is the project's; the release date is the one the AppStream file gives for
# that version, so a release is named in one place and dated in one place.

file(READ ${CMAKE_SOURCE_DIR}/packaging/numcard.metainfo.xml NUMCARD_METAINFO)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
if(NUMCARD_METAINFO MATCHES "<release version=\"${version_pattern}\" date=\"([0-9]+-[0-9]+-[0-9]+)\"")
  set(NUMCARD_RELEASE_DATE ${CMAKE_MATCH_1})
elseif(NUMCARD_DEBIAN_PACKAGE)
  message(FATAL_ERROR "packaging/numcard.metainfo.xml has no <release> for ${PROJECT_VERSION}: "
    "add one (version and date) before packaging this version")
else()
  set(NUMCARD_RELEASE_DATE unreleased)
endif()

# gzip -n: no name or time stamp in the archive, so the same page gives the same bytes.
find_program(NUMCARD_GZIP gzip REQUIRED)
function(numcard_gzipped_file input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${NUMCARD_GZIP} -9nc ${input} > ${output}
    DEPENDS ${input} VERBATIM)
endfunction()

# The page names where this install puts the licences, whatever its prefix.
if(IS_ABSOLUTE "${CMAKE_INSTALL_DOCDIR}")
  set(NUMCARD_DOC_INSTALL_DIR "${CMAKE_INSTALL_DOCDIR}")
else()
  set(NUMCARD_DOC_INSTALL_DIR "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/numcard.6.in ${CMAKE_BINARY_DIR}/packaging/numcard.6 @ONLY)
numcard_gzipped_file(${CMAKE_BINARY_DIR}/packaging/numcard.6 ${CMAKE_BINARY_DIR}/packaging/numcard.6.gz)
set(packaging_outputs ${CMAKE_BINARY_DIR}/packaging/numcard.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/numcard.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(NUMCARD_DEBIAN_PACKAGE)
  set(NUMCARD_DEBIAN_MAINTAINER "numcard developers <numcard@example.org>"
    CACHE STRING "The Maintainer of the Debian package: a name and an e-mail address")
  execute_process(COMMAND date -u -R -d "${NUMCARD_RELEASE_DATE} 12:00:00"
    OUTPUT_VARIABLE NUMCARD_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in
    ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
  numcard_gzipped_file(${CMAKE_BINARY_DIR}/packaging/changelog
    ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  list(APPEND packaging_outputs ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright
                ${CMAKE_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME numcard)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_CONTACT "${NUMCARD_DEBIAN_MAINTAINER}")
  set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic card battle game for children")
  # CPack keeps the lines as they are: each under 80 characters.
  string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Build an expression from number cards 0 to 9 and the four operators to"
    "attack, and answer an attack by continuing its expression. Both sides start"
    "with 25 hit points; a side whose points leave 1..49 loses. Every pick and"
    "every value is read aloud in Japanese."
    "."
    "Play against six computer personalities, against another player at one"
    "screen or over the network, and build your own deck in the deck editor.")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # numcard_VERSION_ARCH.deb
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Depends: what dpkg-shlibdeps finds the program linked against, nothing guessed.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  include(CPack)
endif()

add_custom_target(packaging_files ALL DEPENDS ${packaging_outputs})
# The manual page is installed with the game: building the game makes it, so an
# install after building only the game (as scripts/test does) finds it.
add_dependencies(numcard packaging_files)
