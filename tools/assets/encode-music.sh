#!/bin/sh
# Encodes the composed tracks as Ogg Vorbis. LOOPSTART / LOOPLENGTH tell players that
# understand them (SDL_mixer does) that the whole file is one seamless loop.
#   encode-music.sh WAVDIR OUTDIR
set -eu
in=$1
out=$2
mkdir -p "$out"

encode() {  # encode PARITY
  n=0
  for wav in "$in"/*.wav; do
    n=$((n + 1))
    [ $((n % 2)) -eq "$1" ] || continue
    name=$(basename "$wav" .wav)
    frames=$(soxi -s "$wav")
    oggenc -Q -q 3 -c LOOPSTART=0 -c "LOOPLENGTH=$frames" -o "$out/$name.ogg" "$wav"
  done
}
encode 0 &
first=$!
encode 1
wait "$first"
