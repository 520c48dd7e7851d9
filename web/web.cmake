# The game as a page: numcard.js and numcard.wasm, started by web/index.html.
# The game's loop blocks (announcements, fades, the number entry): Asyncify
# lets present() hand the page back to the browser once a frame. The data is
# packed beside it by scripts/web (file_packager), the settings folder kept in
# the browser's IndexedDB (web/pre.js).
set_target_properties(numcard PROPERTIES SUFFIX ".js")
target_link_options(numcard PRIVATE
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  -sLZ4=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sMAX_WEBGL_VERSION=2
  -sMIN_WEBGL_VERSION=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['numcard_page_needs']"
  --js-library ${CMAKE_SOURCE_DIR}/web/library.js
  -lidbfs.js
  -lGL
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set_property(TARGET numcard APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js
  ${CMAKE_SOURCE_DIR}/web/library.js)
