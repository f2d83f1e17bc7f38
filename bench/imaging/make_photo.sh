#!/bin/sh
# make_photo.sh WIDTHxHEIGHT OUTPUT: a photo-like baseline JPEG (ImageMagick's
# plasma fractal, softened, coded by cjpeg at quality 90).
set -e
convert -size "$1" -seed 3 plasma:fractal -blur 0x1 ppm:- | cjpeg -quality 90 -outfile "$2"
