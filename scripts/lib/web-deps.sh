# Builds the libraries the browser build links (SDL2, SDL2_image with libpng
# and zlib, SDL2_mixer with libogg and libvorbis, SDL2_ttf with freetype, and
# giflib) from Debian's source packages with Debian's emscripten.
# Source this file, then call:
#   web_deps_build     # prints the prefix (include/, lib/) holding the static libraries
#
# Emscripten's own ports download from the internet, and running each library's
# configure under emcmake compiles every check to WebAssembly (many minutes on
# two cores). Instead each library is compiled here from a fixed list of its
# sources with only what the game uses (SDL with its emscripten configuration
# header, PNG only in SDL_image, Ogg Vorbis and WAV only in SDL_mixer, TrueType
# only in freetype), by one generated ninja file. The result is kept under
# ~/.cache/numcard/web-deps/<key>, the key made of the source versions and of
# this file, so later builds reuse it; the sources are unpacked under
# ~/.cache/numcard/web-src.
#
# The sources come through scripts/lib/debian-source.sh: a deb-src entry is
# added beside the machine's own Debian entries (same mirror, suites and
# keyring) and `apt-get source` fetches and patches each package.

_WEB_DEPS_HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=debian-source.sh
. "$_WEB_DEPS_HERE/debian-source.sh"

WEB_DEPS_PACKAGES=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf giflib libpng1.6 zlib libogg
  libvorbis freetype)
WEB_DEPS_CACHE="${NUMCARD_CACHE:-$HOME/.cache/numcard}"

# Unpacks PKG's source into DIR, newest version first; a version whose files the
# mirror no longer holds (a security update superseded there) gives way to the
# one before it. Prints the unpacked directory.
_web_deps_fetch() {
  local pkg="$1" dir="$2" version upstream
  mkdir -p "$dir"
  for version in $(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -Vr -u); do
    upstream="${version#*:}"
    upstream="${upstream%-*}"
    if [ -d "$dir/$pkg-$upstream" ] && [ -f "$dir/$pkg-$upstream/.numcard-version" ]; then
      echo "$dir/$pkg-$upstream"
      return 0
    fi
    rm -rf "${dir:?}/$pkg-$upstream"
    if (cd "$dir" && apt-get source -qq "$pkg=$version" >/dev/null 2>&1) && [ -d "$dir/$pkg-$upstream" ]; then
      echo "$version" >"$dir/$pkg-$upstream/.numcard-version"
      echo "$dir/$pkg-$upstream"
      return 0
    fi
  done
  echo "web-deps: no source of $pkg could be fetched" >&2
  return 1
}

# The cache key: every source version that would be fetched, and this file.
_web_deps_key() {
  local pkg
  {
    for pkg in "${WEB_DEPS_PACKAGES[@]}"; do
      echo "$pkg $(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -Vr -u | tr '\n' ' ')"
    done
    emcc --version 2>/dev/null | head -n1
    cat "$_WEB_DEPS_HERE/web-deps.sh"
  } | sha256sum | cut -c1-16
}

# One ninja rule per object; $1 library name, $2 extra flags, rest sources.
_web_deps_lib() {
  local name="$1" flags="$2" src obj objs=()
  shift 2
  for src in "$@"; do
    obj="obj/$name/$(echo "${src#"$SRC"/}" | tr '/' '_').o"
    objs+=("$obj")
    printf 'build %s: cc %s\n  flags = %s\n' "$obj" "$src" "$flags"
  done
  printf 'build lib/lib%s.a: ar %s\n' "$name" "${objs[*]}"
}

web_deps_build() {
  debian_source_enable
  local key prefix
  key="$(_web_deps_key)"
  prefix="$WEB_DEPS_CACHE/web-deps/$key"
  if [ -f "$prefix/.done" ]; then
    echo "$prefix"
    return 0
  fi
  local SRC="$WEB_DEPS_CACHE/web-src" work
  declare -A D
  local pkg
  for pkg in "${WEB_DEPS_PACKAGES[@]}"; do D[$pkg]="$(_web_deps_fetch "$pkg" "$SRC")" || return 1; done
  work="$prefix.work"
  # An interrupted build carries on where it stopped.
  rm -rf "$prefix"
  mkdir -p "$work/include/SDL2" "$work/include/ogg" "$work/include/vorbis" "$work/lib" "$work/cfg"
  local I="$work/include"

  # Headers as the game and the libraries include them.
  cp "${D[libsdl2]}"/include/*.h "$I/SDL2/"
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

  local SDL="${D[libsdl2]}/src" FT="${D[freetype]}/src" MIX="${D[libsdl2-mixer]}/src" V="${D[libvorbis]}/lib"
  local base="-O2 -I$I -I$work/cfg"
  {
    echo "cflags = $base"
    echo 'rule cc'
    echo '  command = emcc $cflags $flags -c $in -o $out'
    echo '  description = emcc $out'
    echo 'rule ar'
    echo '  command = rm -f $out && emar rcs $out $in'
    echo '  description = emar $out'
    _web_deps_lib z "-DHAVE_UNISTD_H -DHAVE_STDARG_H" \
      "${D[zlib]}"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
    _web_deps_lib png "-DPNG_NO_CONFIG_H" \
      "${D[libpng1.6]}"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
    _web_deps_lib gif "" \
      "${D[giflib]}"/{dgif_lib,egif_lib,gifalloc,gif_err,gif_font,gif_hash,openbsd-reallocarray,quantize}.c
    _web_deps_lib ogg "" "${D[libogg]}"/src/{bitwise,framing}.c
    _web_deps_lib vorbis "-I$V -Wno-everything" \
      "$V"/{analysis,bitrate,block,codebook,envelope,floor0,floor1,info,lookup,lpc,lsp,mapping0,mdct,psy,registry,res0,sharedbook,smallft,synthesis,window,vorbisfile}.c
    _web_deps_lib freetype "-DFT2_BUILD_LIBRARY -DFT_CONFIG_OPTION_SYSTEM_ZLIB -DFT_CONFIG_MODULES_H=\\\"numcard_ftmodule.h\\\" -I${D[freetype]}/include" \
      "$FT"/base/{ftbase,ftinit,ftsystem,ftdebug,ftbitmap,ftglyph,ftmm,ftstroke,ftsynth,ftbbox}.c \
      "$FT"/autofit/autofit.c "$FT"/truetype/truetype.c "$FT"/sfnt/sfnt.c "$FT"/smooth/smooth.c \
      "$FT"/psnames/psnames.c "$FT"/gzip/ftgzip.c
    local sdlsrc=()
    mapfile -t sdlsrc < <(
      cd "$SDL" && ls ./*.c atomic/*.c audio/*.c audio/{disk,dummy,emscripten}/*.c cpuinfo/*.c \
        dynapi/*.c events/*.c file/*.c filesystem/emscripten/*.c haptic/*.c haptic/dummy/*.c \
        hidapi/SDL_hidapi.c joystick/*.c joystick/emscripten/*.c joystick/virtual/*.c \
        loadso/dlopen/*.c locale/*.c locale/emscripten/*.c misc/*.c misc/emscripten/*.c power/*.c \
        power/emscripten/*.c render/*.c render/software/*.c render/opengles2/*.c sensor/*.c \
        sensor/dummy/*.c stdlib/*.c thread/*.c thread/generic/*.c timer/*.c timer/unix/*.c \
        video/*.c video/emscripten/*.c video/yuv2rgb/*.c | sed "s|^\./||; s|^|$SDL/|")
    _web_deps_lib SDL2 "-I$I/SDL2 -I${D[libsdl2]}/include -I${D[libsdl2]}/src -Wno-everything" \
      "${sdlsrc[@]}"
    _web_deps_lib SDL2_image "-I$I/SDL2 -DLOAD_PNG -Wno-everything" \
      "${D[libsdl2-image]}"/{IMG,IMG_png,IMG_bmp,IMG_gif,IMG_jpg,IMG_jxl,IMG_avif,IMG_lbm,IMG_pcx,IMG_pnm,IMG_qoi,IMG_svg,IMG_tga,IMG_tif,IMG_webp,IMG_xcf,IMG_xpm,IMG_xv,IMG_stb}.c
    _web_deps_lib SDL2_mixer "-I$I/SDL2 -I$MIX -I$MIX/codecs -DMUSIC_WAV -DMUSIC_OGG -Wno-everything" \
      "$MIX"/{mixer,music,effect_position,effect_stereoreverse,effects_internal,utils}.c \
      "$MIX"/codecs/{load_aiff,load_voc,music_wav,music_ogg,mp3utils}.c
    _web_deps_lib SDL2_ttf "-I$I/SDL2 -DTTF_USE_HARFBUZZ=0 -Wno-everything" "${D[libsdl2-ttf]}/SDL_ttf.c"
  } >"$work/build.ninja"
  local started=$SECONDS
  echo "web-deps: building the browser's libraries into $prefix (once)" >&2
  (cd "$work" && ninja -j "${NUMCARD_JOBS:-2}" >&2) || return 1
  rm -rf "$work/obj" "$work/cfg"
  {
    for pkg in "${WEB_DEPS_PACKAGES[@]}"; do echo "$pkg $(cat "${D[$pkg]}/.numcard-version")"; done
    echo "built in $((SECONDS - started)) s"
  } >"$work/VERSIONS"
  mv "$work" "$prefix"
  touch "$prefix/.done"
  echo "$prefix"
}
