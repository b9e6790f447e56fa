#!/bin/sh
# Synthesises the lobby's button click, "Audio_Button_Click.mp3" under assets/: a short
# wooden "tock" like a tile set down on the table (two plucked tones, a fast fade and a
# touch of high noise for the attack). Needs sox with its MP3 writer (Debian's
# libsox-fmt-mp3). The output is small and committed; run this again after a change.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)/assets"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

sox -n -r 44100 -c 1 -b 16 "$tmp/body.wav" synth 0.11 pluck A5 pluck E6 fade q 0.001 0.11 0.09 gain -4
sox -n -r 44100 -c 1 -b 16 "$tmp/attack.wav" synth 0.012 whitenoise gain -16 highpass 3000 fade q 0.0005 0.012 0.01
sox -m "$tmp/body.wav" "$tmp/attack.wav" "$tmp/click.wav" norm -3
sox "$tmp/click.wav" -C 96 "$root/Audio_Button_Click.mp3"
echo "wrote $root/Audio_Button_Click.mp3"
