#!/bin/sh
# Copies the game's font into the kit under the name the game loads, with its
# licence beside it.   copy-font.sh FONT.ttf OUTDIR
set -eu
font=$1
out=$2
mkdir -p "$out"
cp "$font" "$out/JKG-L_2.ttf"
{
  echo "JKG-L_2.ttf is Motoya L Maruberi (MTLmr3m.ttf) from Debian's fonts-motoya-l-maruberi,"
  echo "renamed to the file name the game loads. Its copyright and licence follow."
  echo
  cat /usr/share/doc/fonts-motoya-l-maruberi/copyright
  echo
  echo "----------------------------------------------------------------------"
  echo
  cat /usr/share/common-licenses/Apache-2.0
} > "$out/JKG-L_2.LICENSE.txt"
