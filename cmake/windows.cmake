# The Windows programs (included by the top CMakeLists.txt when WIN32).
#
# numcard.exe is a GUI program (no console window) carrying a version resource
# made from the project's version and, when the asset kit's picture is there
# and ImageMagick can convert it, the game's icon. Both programs take the C and
# C++ runtimes and winpthreads into themselves, so only the libraries' DLLs
# travel with them.
set_target_properties(numcard PROPERTIES WIN32_EXECUTABLE TRUE)
# -static takes every library it can as an archive (the C and C++ runtimes,
# winpthreads); giflib is an archive, the other libraries are DLLs linked through
# their import archives.
foreach(program numcard numcard-headless)
  target_link_options(${program} PRIVATE -static)
endforeach()

set(NUMCARD_RC_ICON "")
find_program(NUMCARD_ICON_CONVERT NAMES convert)
set(icon_source ${NUMCARD_DATA_DIR}/Graph/numcard.png)
if(NUMCARD_ICON_CONVERT AND EXISTS ${icon_source})
  set(icon ${CMAKE_BINARY_DIR}/numcard.ico)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${NUMCARD_ICON_CONVERT} ${icon_source} -define icon:auto-resize=256,64,48,32,16 ${icon}
    DEPENDS ${icon_source} VERBATIM)
  set(NUMCARD_RC_ICON "1 ICON \"${icon}\"")
  set_source_files_properties(${CMAKE_BINARY_DIR}/numcard.rc PROPERTIES OBJECT_DEPENDS ${icon})
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/numcard.rc.in ${CMAKE_BINARY_DIR}/numcard.rc @ONLY)
target_sources(numcard PRIVATE ${CMAKE_BINARY_DIR}/numcard.rc)
