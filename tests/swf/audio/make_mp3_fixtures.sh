#!/bin/sh
# MP3 test sounds and their decoding by Debian's mpg123, made at test time by
# tools no one here wrote: sox makes the tones, lame encodes them (without
# its information packet, as movies carry MP3), mpg123 decodes the reference.
set -eu
out=$1
mkdir -p "$out"
cd "$out"
# -R: sox dithers at random otherwise, so each run would test other bytes.
sox -q -R -n -r 44100 -c 1 -b 16 mono44.wav synth 1.5 sine 440 sine 3000 remix 1,2 vol 0.7
sox -q -R -n -r 22050 -c 2 -b 16 stereo22.wav synth 1.5 sine 330 sine 1200 vol 0.7
for name in mono44 stereo22; do
    lame --quiet -t -b 64 "$name.wav" "$name.mp3"
    mpg123 -q -s "$name.mp3" > "$name.raw"
done
