# shellcheck shell=bash
# Builds the libraries the cross builds link (SDL2, SDL2_image with libpng and
# zlib, SDL2_mixer with libogg and libvorbis(file), SDL2_ttf with freetype, and
# giflib) from Debian's source packages, for one of two targets:
#   web       Debian's emscripten (emcc, emar): static archives
#   windows   Debian's mingw-w64 (x86_64-w64-mingw32-gcc-posix): DLLs in bin/ with
#             their import archives in lib/, giflib as a static archive; Asio's
#             headers beside them
# Source this file, then call:
#   cross_deps_build TARGET     # prints the prefix (include/, lib/, bin/, licenses/)
#
# No library's configure script or CMake runs: each is compiled from a fixed
# list of its sources with only what the game uses (SDL with the target's
# configuration header, PNG only in SDL_image, Ogg Vorbis and WAV only in
# SDL_mixer, TrueType only in freetype), by one generated ninja file. The result
# is kept under ~/.cache/numcard/TARGET-deps/<key> (cross_deps_key); a build is
# made in <key>.work, which an interrupted build leaves behind and the next one
# carries on, and only becomes <key> when it is whole. The sources are unpacked
# under ~/.cache/numcard/deps-src by scripts/lib/debian-source.sh. One build runs
# at a time (a lock in the cache folder).

_CROSS_DEPS_HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=debian-source.sh
. "$_CROSS_DEPS_HERE/debian-source.sh"

CROSS_DEPS_PACKAGES=(zlib libpng1.6 giflib libogg libvorbis freetype libsdl2 libsdl2-image
  libsdl2-mixer libsdl2-ttf)
CROSS_DEPS_CACHE="${NUMCARD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/numcard}"
CROSS_DEPS_MINGW=x86_64-w64-mingw32

# The compiler and archiver of TARGET, into cc and ar.
_cross_deps_tools() {
  case "$1" in
    web) cc=emcc ar=emar ;;
    windows) cc=$CROSS_DEPS_MINGW-gcc-posix ar=$CROSS_DEPS_MINGW-ar ;;
    *)
      echo "cross-deps: unknown target '$1' (web or windows)" >&2
      return 1
      ;;
  esac
}

# The cache key of TARGET: every source version that may be fetched, the
# compiler's version, Asio's (Windows), and the text of this builder.
cross_deps_key() {
  local target="$1" cc ar pkg
  _cross_deps_tools "$target" || return 1
  {
    echo "$target"
    for pkg in "${CROSS_DEPS_PACKAGES[@]}"; do
      echo "$pkg $(debian_source_versions "$pkg" | tr '\n' ' ')"
    done
    "$cc" --version | head -n1
    [ "$target" != windows ] || dpkg-query -W -f='asio ${Version}\n' libasio-dev
    cat "$_CROSS_DEPS_HERE/cross-deps.sh" "$_CROSS_DEPS_HERE/debian-source.sh"
  } | sha256sum | cut -c1-16
}

# One library's ninja lines: one object per source, then the library.
#   _cross_deps_lib NAME DLL FLAGS LINKS SOURCE...
# NAME: lib/libNAME.a (or, for Windows, bin/DLL with lib/libNAME.dll.a). DLL empty:
# always a static archive. LINKS: the libraries built here that the DLL imports
# (names), then -l options of Windows' own.
_cross_deps_lib() {
  local name="$1" dll="$2" flags="$3" links="$4" src obj objs=() deps=() libs=() l
  shift 4
  for src in "$@"; do
    obj="obj/$name/$(echo "${src#"$SRC"/}" | tr '/' '_').o"
    objs+=("$obj")
    printf 'build %s: cc %s\n  flags = %s\n' "$obj" "$src" "$flags"
  done
  if [ "$target" = web ] || [ -z "$dll" ]; then
    printf 'build lib/lib%s.a: ar %s\n' "$name" "${objs[*]}"
    return 0
  fi
  for l in $links; do
    case "$l" in
      -*) libs+=("$l") ;;
      *)
        deps+=("lib/lib$l.dll.a")
        libs+=("-l$l")
        ;;
    esac
  done
  printf 'build bin/%s | lib/lib%s.dll.a: dll %s | %s\n  implib = lib/lib%s.dll.a\n  libs = %s\n' \
    "$dll" "$name" "${objs[*]}" "${deps[*]}" "$name" "${libs[*]}"
}

# Each library's licence from its source, and Debian's record of its copyrights.
_cross_deps_licence() {  # _cross_deps_licence NAME SOURCE_DIR FILE...
  local name="$1" src="$2" f
  shift 2
  mkdir -p "$work/licenses/$name"
  for f in "$@"; do cp "$src/$f" "$work/licenses/$name/"; done
  cp "$src/debian/copyright" "$work/licenses/$name/debian-copyright"
}

# SDL's configuration for Windows: its own Windows header, less what the game
# does not use (game controllers, force feedback, sensors, GLES, Vulkan, and
# Direct3D 12, whose file then holds only its API's stub): the joystick, haptic
# and sensor subsystems keep their dummy drivers.
_cross_deps_sdl_config_windows() {
  cat <<'EOF'
#ifndef SDL_config_numcard_windows_h_
#define SDL_config_numcard_windows_h_
#define HAVE_LIBC 1
#include "SDL_config_windows.h"
#undef SDL_JOYSTICK_DINPUT
#undef SDL_JOYSTICK_HIDAPI
#undef SDL_JOYSTICK_RAWINPUT
#undef SDL_JOYSTICK_VIRTUAL
#undef SDL_JOYSTICK_WGI
#undef SDL_JOYSTICK_XINPUT
#define SDL_JOYSTICK_DUMMY 1
#define SDL_HIDAPI_DISABLED 1
#undef SDL_HAPTIC_DINPUT
#undef SDL_HAPTIC_XINPUT
#define SDL_HAPTIC_DUMMY 1
#undef SDL_SENSOR_WINDOWS
#ifndef SDL_SENSOR_DUMMY
#define SDL_SENSOR_DUMMY 1
#endif
#undef SDL_VIDEO_RENDER_D3D12
#undef SDL_VIDEO_RENDER_OGL_ES2
#undef SDL_VIDEO_OPENGL_ES2
#undef SDL_VIDEO_OPENGL_EGL
#undef SDL_VIDEO_VULKAN
#endif
EOF
}

# One build at a time on the machine: two checkouts building at once (or a test run
# beside a developer's) would otherwise unpack the same sources and compile into the
# same <key>.work together. The second waits, then finds the first one's result.
cross_deps_build() {
  mkdir -p "$CROSS_DEPS_CACHE"
  (
    exec 9>"$CROSS_DEPS_CACHE/cross-deps.lock"
    if ! flock -n 9; then
      echo "cross-deps: waiting for another build of the libraries to finish" >&2
      flock 9
    fi
    _cross_deps_build_locked "$@"
  )
}

_cross_deps_build_locked() {
  local target="$1" cc ar key prefix
  _cross_deps_tools "$target" || return 1
  debian_source_enable
  key="$(cross_deps_key "$target")" || return 1
  prefix="$CROSS_DEPS_CACHE/$target-deps/$key"
  if [ -f "$prefix/.done" ]; then
    echo "$prefix"
    return 0
  fi
  local SRC="$CROSS_DEPS_CACHE/deps-src" work="$prefix.work" pkg
  declare -A D
  for pkg in "${CROSS_DEPS_PACKAGES[@]}"; do D[$pkg]="$(debian_source_fetch "$pkg" "$SRC")" || return 1; done
  rm -rf "${prefix:?}" "${work:?}"/{include,lib,bin,licenses}
  mkdir -p "$work/include/SDL2" "$work/include/ogg" "$work/include/vorbis" "$work/lib" "$work/bin" \
    "$work/cfg" "$work/licenses"
  local I="$work/include"

  # Headers as the game and the libraries include them.
  cp "${D[libsdl2]}"/include/*.h "$I/SDL2/"
  [ "$target" != windows ] || _cross_deps_sdl_config_windows >"$I/SDL2/SDL_config.h"
  cp "${D[libsdl2-image]}/SDL_image.h" "${D[libsdl2-mixer]}/include/SDL_mixer.h" \
    "${D[libsdl2-ttf]}/SDL_ttf.h" "$I/SDL2/"
  cp "${D[giflib]}/gif_lib.h" "$I/"
  cp "${D[zlib]}/zlib.h" "${D[zlib]}/zconf.h" "$I/"
  cp "${D[libpng1.6]}/png.h" "${D[libpng1.6]}/pngconf.h" "$I/"
  cp "${D[libpng1.6]}/scripts/pnglibconf.h.prebuilt" "$I/pnglibconf.h"
  cp "${D[libogg]}"/include/ogg/ogg.h "${D[libogg]}"/include/ogg/os_types.h "$I/ogg/"
  cat >"$I/ogg/config_types.h" <<'EOF'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
#define INCLUDE_INTTYPES_H 1
#define INCLUDE_STDINT_H 1
#define INCLUDE_SYS_TYPES_H 1
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
EOF
  cp "${D[libvorbis]}"/include/vorbis/*.h "$I/vorbis/"
  cp -r "${D[freetype]}/include/freetype" "${D[freetype]}/include/ft2build.h" "$I/"
  # freetype: TrueType outlines, their hinting and the smooth rasteriser only
  # (its gzip module on the zlib built here, for WOFF fonts).
  cat >"$work/cfg/numcard_ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF

  _cross_deps_licence zlib "${D[zlib]}" LICENSE
  _cross_deps_licence libpng "${D[libpng1.6]}" LICENSE
  _cross_deps_licence giflib "${D[giflib]}" COPYING
  _cross_deps_licence libogg "${D[libogg]}" COPYING
  _cross_deps_licence libvorbis "${D[libvorbis]}" COPYING
  _cross_deps_licence freetype "${D[freetype]}" LICENSE.TXT docs/FTL.TXT
  _cross_deps_licence SDL2 "${D[libsdl2]}" LICENSE.txt
  _cross_deps_licence SDL2_image "${D[libsdl2-image]}" LICENSE.txt
  _cross_deps_licence SDL2_mixer "${D[libsdl2-mixer]}" LICENSE.txt
  _cross_deps_licence SDL2_ttf "${D[libsdl2-ttf]}" LICENSE.txt

  # SDL's sources: the common part, then the target's drivers. The SDL libraries
  # export their API alone from the DLLs (DLL_EXPORT); the others export all.
  local SDL="${D[libsdl2]}/src" FT="${D[freetype]}/src" MIX="${D[libsdl2-mixer]}/src" V="${D[libvorbis]}/lib"
  # The patterns are globbed inside SDL's src/.
  local sdl_dirs='./*.c atomic/*.c audio/*.c audio/disk/*.c audio/dummy/*.c cpuinfo/*.c dynapi/*.c
    events/*.c file/*.c haptic/*.c haptic/dummy/*.c hidapi/SDL_hidapi.c joystick/*.c locale/*.c
    misc/*.c power/*.c render/*.c render/software/*.c sensor/*.c sensor/dummy/*.c stdlib/*.c
    thread/*.c timer/*.c video/*.c video/yuv2rgb/*.c'
  local sdl_flags="-w" sdl_links=""
  case "$target" in
    web)
      sdl_dirs+=' audio/emscripten/*.c filesystem/emscripten/*.c joystick/emscripten/*.c
        joystick/virtual/*.c loadso/dlopen/*.c locale/emscripten/*.c misc/emscripten/*.c
        power/emscripten/*.c render/opengles2/*.c thread/generic/*.c timer/unix/*.c
        video/emscripten/*.c'
      ;;
    windows)
      sdl_dirs+=' audio/directsound/*.c audio/wasapi/*.c audio/winmm/*.c core/windows/*.c
        filesystem/windows/*.c joystick/dummy/*.c loadso/windows/*.c locale/windows/*.c
        misc/windows/*.c power/windows/*.c render/direct3d/*.c render/direct3d11/*.c
        render/direct3d12/*.c render/opengl/*.c thread/generic/SDL_syscond.c thread/windows/*.c
        timer/windows/*.c video/dummy/*.c video/windows/*.c'
      sdl_flags="-w -DDLL_EXPORT"
      sdl_links="-luser32 -lgdi32 -lwinmm -limm32 -lole32 -loleaut32 -lversion -luuid -ladvapi32"
      sdl_links+=" -lsetupapi -lshell32"
      ;;
  esac
  local sdlsrc=()
  # shellcheck disable=SC2086 # the patterns are meant to be split and globbed
  mapfile -t sdlsrc < <(cd "$SDL" && ls $sdl_dirs | sed "s|^\./||; s|^|$SDL/|")

  {
    echo "cflags = -O2 -I$I -I$work/cfg"
    echo 'rule cc'
    echo "  command = $cc \$cflags \$flags -c \$in -o \$out"
    echo "  description = $cc \$out"
    echo 'rule ar'
    echo "  command = rm -f \$out && $ar rcs \$out \$in"
    echo "  description = $ar \$out"
    echo 'rule dll'
    echo "  command = $cc -shared -static-libgcc -o \$out \$in -Wl,--out-implib,\$implib -Llib \$libs"
    echo "  description = $cc \$out"
    _cross_deps_lib z zlib1.dll "-DHAVE_UNISTD_H -DHAVE_STDARG_H" "" \
      "${D[zlib]}"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
    _cross_deps_lib png libpng16.dll "-DPNG_NO_CONFIG_H" "z" \
      "${D[libpng1.6]}"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
    _cross_deps_lib gif "" "-std=gnu99" "" \
      "${D[giflib]}"/{dgif_lib,egif_lib,gifalloc,gif_err,gif_font,gif_hash,openbsd-reallocarray,quantize}.c
    _cross_deps_lib ogg libogg-0.dll "" "" "${D[libogg]}"/src/{bitwise,framing}.c
    _cross_deps_lib vorbis libvorbis-0.dll "-I$V -w" "ogg" \
      "$V"/{analysis,bitrate,block,codebook,envelope,floor0,floor1,info,lookup,lpc,lsp,mapping0,mdct,psy,registry,res0,sharedbook,smallft,synthesis,window}.c
    _cross_deps_lib vorbisfile libvorbisfile-3.dll "-I$V -w" "vorbis ogg" "$V/vorbisfile.c"
    _cross_deps_lib freetype libfreetype-6.dll "-DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_SYSTEM_ZLIB -DFT_CONFIG_MODULES_H=\\\"numcard_ftmodule.h\\\" -I${D[freetype]}/include" "z" \
      "$FT"/base/{ftbase,ftinit,ftsystem,ftdebug,ftbitmap,ftglyph,ftmm,ftstroke,ftsynth,ftbbox}.c \
      "$FT"/autofit/autofit.c "$FT"/truetype/truetype.c "$FT"/sfnt/sfnt.c "$FT"/smooth/smooth.c \
      "$FT"/psnames/psnames.c "$FT"/gzip/ftgzip.c
    _cross_deps_lib SDL2 SDL2.dll "-I$I/SDL2 -I${D[libsdl2]}/include -I$SDL $sdl_flags" "$sdl_links" \
      "${sdlsrc[@]}"
    _cross_deps_lib SDL2_image SDL2_image.dll "-I$I/SDL2 -DLOAD_PNG $sdl_flags" "SDL2 png z" \
      "${D[libsdl2-image]}"/{IMG,IMG_png,IMG_bmp,IMG_gif,IMG_jpg,IMG_jxl,IMG_avif,IMG_lbm,IMG_pcx,IMG_pnm,IMG_qoi,IMG_svg,IMG_tga,IMG_tif,IMG_webp,IMG_xcf,IMG_xpm,IMG_xv,IMG_stb}.c
    _cross_deps_lib SDL2_mixer SDL2_mixer.dll "-I$I/SDL2 -I$MIX -I$MIX/codecs -DMUSIC_WAV -DMUSIC_OGG $sdl_flags" \
      "SDL2 vorbisfile vorbis ogg" \
      "$MIX"/{mixer,music,effect_position,effect_stereoreverse,effects_internal,utils}.c \
      "$MIX"/codecs/{load_aiff,load_voc,music_wav,music_ogg,mp3utils}.c
    _cross_deps_lib SDL2_ttf SDL2_ttf.dll "-I$I/SDL2 -DTTF_USE_HARFBUZZ=0 $sdl_flags" "SDL2 freetype" \
      "${D[libsdl2-ttf]}/SDL_ttf.c"
  } >"$work/build.ninja"

  local started=$SECONDS
  echo "cross-deps: building the $target libraries into $prefix (once)" >&2
  (cd "$work" && ninja -j "${NUMCARD_JOBS:-2}" >&2) || return 1

  {
    for pkg in "${CROSS_DEPS_PACKAGES[@]}"; do echo "$pkg $(cat "${D[$pkg]}/.numcard-version")"; done
  } >"$work/VERSIONS"
  if [ "$target" = windows ]; then
    # Asio, header-only, from the machine's libasio-dev.
    cp -r /usr/include/asio.hpp /usr/include/asio "$I/"
    mkdir -p "$work/licenses/asio" "$work/licenses/mingw-w64"
    cp /usr/share/doc/libasio-dev/copyright "$work/licenses/asio/debian-copyright"
    # The MinGW-w64 runtime linked into the programs (winpthreads among it).
    cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$work/licenses/mingw-w64/debian-copyright"
    cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright \
      "$work/licenses/mingw-w64/gcc-runtime-debian-copyright"
    dpkg-query -W -f='asio ${Version}\n' libasio-dev >>"$work/VERSIONS"
  fi
  rm -rf "$work/obj" "$work/cfg" "$work/.ninja_log" "$work/.ninja_deps"
  echo "cross-deps: the $target libraries built in $((SECONDS - started)) s" >&2
  mv "$work" "$prefix"
  touch "$prefix/.done"
  echo "$prefix"
}
