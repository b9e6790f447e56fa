#!/bin/sh
# Speaks the mahjong table's voices and synthesises its effects under
# assets/GameZelmo/sound/:
#   putong/{woman,man}/ and changsha/{woman,man}/  the spoken card names (mjt1_ bamboo,
#     mjt2_ characters, mjt3_ circles, mjt4_ honours 1-7, buhua for a flower), the claims
#     (peng1-4, chi1-4, gang1-3, hu1-3, zimo1-2) and the quick phrases fix_msg_1-10
#     (the texts of "GameTalkTxt0"-"GameTalkTxt9" in GameZelmo/xml/ScriptValueStr.xml);
#   warning.mp3  the turn clock's last-seconds ticks;  csmj.mp3  the table's music loop.
# The standard set is espeak-ng's Mandarin voice (cmn-latn-pinyin), the regional set its
# Cantonese voice (yue) as our distinct dialect voice; the woman speaks with a female
# variant and a higher pitch, the man with a male variant and a lower one. sox trims the
# silence, normalises and writes 16 kHz mono MP3 (Debian's libsox-fmt-mp3).
# The outputs are small and committed; run this again after changing a text.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)/assets/GameZelmo/sound"
values="$(cd "$(dirname "$0")/../.." && pwd)/assets/GameZelmo/xml/ScriptValueStr.xml"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# say DIALECT GENDER NAME SPEED TEXT
say() {
  case "$1" in
    putong) voice=cmn-latn-pinyin ;;
    *) voice=yue ;;
  esac
  case "$2" in
    woman) variant=f4 pitch=72 ;;
    *) variant=m3 pitch=38 ;;
  esac
  mkdir -p "$root/$1/$2"
  espeak-ng -v "$voice+$variant" -p "$pitch" -s "$4" -a 160 -w "$tmp/say.wav" "$5" 2>/dev/null
  sox "$tmp/say.wav" -r 16000 -c 1 -C 16 "$root/$1/$2/$3.mp3" \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse norm -1
}

numerals="一 二 三 四 五 六 七 八 九"
for dialect in putong changsha; do
  for gender in woman man; do
    v=1
    for n in $numerals; do
      say $dialect $gender "mjt2_$v" 150 "${n}万"
      if [ $v -eq 1 ]; then say $dialect $gender "mjt1_$v" 150 "幺鸡"; else say $dialect $gender "mjt1_$v" 150 "${n}条"; fi
      say $dialect $gender "mjt3_$v" 150 "${n}筒"
      v=$((v + 1))
    done
    v=1
    for h in 东风 南风 西风 北风 红中 发财 白板; do
      say $dialect $gender "mjt4_$v" 150 "$h"
      v=$((v + 1))
    done
    say $dialect $gender buhua 150 "补花"
    v=1
    for t in 碰 碰一个 我碰 碰了; do say $dialect $gender "peng$v" 160 "$t"; v=$((v + 1)); done
    v=1
    for t in 吃 吃一个 我吃 吃了; do say $dialect $gender "chi$v" 160 "$t"; v=$((v + 1)); done
    v=1
    for t in 杠 我杠 开杠; do say $dialect $gender "gang$v" 160 "$t"; v=$((v + 1)); done
    v=1
    for t in 胡了 我胡啦 胡牌; do say $dialect $gender "hu$v" 160 "$t"; v=$((v + 1)); done
    v=1
    for t in 自摸 自摸了; do say $dialect $gender "zimo$v" 160 "$t"; v=$((v + 1)); done
    for i in 0 1 2 3 4 5 6 7 8 9; do
      text="$(sed -n "s/.*Key=\"GameTalkTxt$i\" Value=\"\([^\"]*\)\".*/\1/p" "$values")"
      say $dialect $gender "fix_msg_$((i + 1))" 165 "$text"
    done
  done
done

# The turn warning: three short wooden ticks.
sox -n -r 16000 -c 1 -b 16 "$tmp/tick.wav" synth 0.08 pluck C6 fade q 0.001 0.08 0.06
sox "$tmp/tick.wav" -p pad 0 0.14 | sox - -p repeat 2 | sox - -C 24 "$root/warning.mp3" norm -3

# The music: a calm pentatonic line over a drone, 16 bars of plucked notes, looped by
# the player.
notes="G4 A4 C5 D5 E5 D5 C5 A4 G4 E4 G4 A4 C5 A4 G4 E4 D4 E4 G4 A4 G4 E4 D4 C4 D4 E4 G4 E4 D4 C4 D4 G3"
i=0
for n in $notes; do
  sox -n -r 16000 -c 1 -b 16 "$tmp/n$(printf %02d $i).wav" synth 0.5 pluck "$n" fade q 0.005 0.5 0.3 gain -6
  i=$((i + 1))
done
sox "$tmp"/n*.wav "$tmp/line.wav"
sox -n -r 16000 -c 1 -b 16 "$tmp/drone.wav" synth 16 sine G2 sine D3 gain -24 fade q 0.5 16 0.5
sox -m "$tmp/line.wav" "$tmp/drone.wav" -C 24 "$root/csmj.mp3" norm -4
echo "wrote $root"
