# The game's data has Japanese file names. The tools that pack them (cpack's
# libarchive, zip) and Wine, which turns Unix names into Windows ones, read them
# through the locale: under C or POSIX (a fresh machine or container often has
# no LANG) cpack cannot read them and zip stores them unmarked, so Windows shows
# them garbled. C.UTF-8 is built into Debian 12's C library. Source this file.
if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then
  export LC_ALL=C.UTF-8
fi
