#!/bin/sh
# Speaks every line of voices.tsv with eSpeak NG's Japanese voice, trims the silence
# at both ends, normalises the level and encodes Ogg Vorbis.
#   make-voices.sh voices.tsv WORKDIR OUTDIR
set -eu
list=$1
work=$2
out=$3
voice=${NUMCARD_VOICE:-ja+f3}
mkdir -p "$work" "$out"

speak() {  # speak NAME TEXT SPEED
  raw="$work/$1.raw.wav"
  clean="$work/$1.wav"
  espeak-ng -v "$voice" -s "$3" -p 62 -w "$raw" "$2"
  # silence 1 ... trims the start; reverse, trim again, reverse trims the end.
  sox -q "$raw" "$clean" silence 1 0.01 1% reverse silence 1 0.01 1% reverse \
      pad 0.02 0.03 norm -1
  oggenc -Q -q 4 -o "$out/$1.ogg" "$clean"
}

# Two workers over alternate lines: the build machine has two cores.
run() {  # run PARITY
  n=0
  grep -v '^#' "$list" | grep -v '^[[:space:]]*$' | while IFS="$(printf '\t')" read -r name text speed; do
    n=$((n + 1))
    [ $((n % 2)) -eq "$1" ] || continue
    speak "$name" "$text" "${speed:-165}"
  done
}
run 0 &
first=$!
run 1
wait "$first"
