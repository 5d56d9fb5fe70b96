#!/bin/sh
# Draws iconswap's application icon at 16, 24 and 32 pixels with ImageMagick:
# a blue tile with two arrows swapping places. The drawing is laid out on a
# 32-unit grid and scaled, so the three sizes show the same picture.
# Also draws sample-32.png, the picture of the sample icon file that
# `make run-iconswap` puts beside the program: an orange globe.
# Run it from anywhere; it rewrites the PNG files beside itself.
set -eu
here=$(dirname "$0")
for size in 16 24 32; do
  f=$(awk "BEGIN { printf \"%.4f\", $size / 32 }")
  convert -size "${size}x${size}" xc:none -draw "
    scale $f,$f
    stroke '#0e2c55' stroke-width 1 fill '#1d4f91'
    roundrectangle 1,1 30,30 6,6
    stroke none fill '#f5a623'
    rectangle 6,9 18,13
    polygon 18,5 27,11 18,17
    fill '#7ed957'
    rectangle 13,18 25,22
    polygon 13,14 4,20 13,26
  " -strip -define png:exclude-chunks=date,time "png32:$here/iconswap-$size.png"
done
convert -size 32x32 xc:none -draw "
  stroke '#8a3b00' stroke-width 1 fill '#ff7a1a'
  circle 16,16 16,2
  stroke '#ffe2c4' stroke-width 2 fill none
  ellipse 16,16 6,14 0,360
  line 3,16 29,16
  line 6,9 26,9
  line 6,23 26,23
" -strip -define png:exclude-chunks=date,time "png32:$here/sample-32.png"
