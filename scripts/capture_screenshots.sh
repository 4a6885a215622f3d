#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Plays the real game in a virtual display of its own and saves the screens that
# software centres show (the metainfo names the same files):
#   scripts/capture_screenshots.sh [PROGRAM [FOLDER]]
# PROGRAM is the built game (build/tirvan-kelpen); kelpen_e2e_helper beside it
# reads the screen's pixels. FOLDER receives splash.png, language.png, menu.png,
# rules.png and match.png (docs/screenshots). The game plays in English with the
# game folder of this source tree.
#
# Each step waits for a pixel of the screen it expects, never for a fixed time:
# the screen is saved from the very picture that showed that pixel.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/tirvan-kelpen}
out=${2:-$here/docs/screenshots}
helper=$(dirname "$game")/kelpen_e2e_helper
. "$here/tests/e2e/xvfb_session.sh"
# The game's output, which fail shows.
log=game.log
[ -x "$game" ] || fail "no game at $game (build it first, or name it)"
[ -x "$helper" ] || fail "no kelpen_e2e_helper beside the game (cmake --build BUILD --target kelpen_e2e_helper)"
for tool in Xvfb xwd xdotool python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install_deps.sh)"
done
mkdir -p "$out" || fail "cannot make $out"

# xwd writes the screen as it is in memory; PNG wants RGB rows, each behind a
# filter byte, in one zlib stream.
xwd_to_png() {
  python3 - "$1" "$2" <<'EOF'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
f = struct.unpack('>25I', data[:100])
header, width, height, order, bpp, stride, masks, ncolors = f[0], f[4], f[5], f[7], f[11], f[12], f[14:17], f[19]
if bpp not in (24, 32): sys.exit('xwd: %d bits per pixel' % bpp)
size = bpp // 8
# Where red, green and blue lie within a pixel's bytes, from the channel masks.
at = [(m.bit_length() - 8) // 8 if order == 0 else size - 1 - (m.bit_length() - 8) // 8 for m in masks]
pixels = data[header + 12 * ncolors:]
rows = bytearray()
for y in range(height):
    row, rgb = pixels[y * stride:y * stride + width * size], bytearray(width * 3)
    for c in range(3): rgb[c::3] = row[at[c]::size]
    rows += b'\0' + rgb
def chunk(kind, body): return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
ihdr = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)
EOF
}

# Waits for the screen named by its pixel, then saves the screenshot that
# showed it (shows keeps it in $work/shot.xwd) as NAME.png.
capture() {
  within 30 shows "$2" "$3" "$4" || fail "$1 not shown (pixel $2,$3 is $seen, not $4)"
  xwd_to_png "$work/shot.xwd" "$work/$1.png" && mv "$work/$1.png" "$out/$1.png" || fail "cannot write $out/$1.png"
  echo "$out/$1.png"
}

# The size of the game's own picture, so that nothing is scaled. Xvfb takes the
# first free display number and says which through file descriptor 3; it must not
# reset while no client is connected, or it refuses the next one.
start_xvfb 1024x768x24 || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# The C locale starts the flag screen on its first flag whoever runs this: English
# is then one Down away.
(DISPLAY="$display" SDL_AUDIODRIVER=dummy LC_ALL=C exec "$game" --data="$here/data") >"$work/game.log" 2>&1 &
gpid=$!

# The pixels belong to the game folder's pictures: the float on the splash, the
# grey of the flag screen and the frame around the English flag, the evening sky
# of the menu, the cork of the rules board and the score board of a match.
capture splash 655 525 CD422D
xdo key Return
within 30 shows 512 40 808080 || fail "the language screen not shown (pixel 512,40 is $seen)"
xdo key Down
capture language 383 384 FFFFFF
xdo key Return
capture menu 512 40 796799
xdo key Return
capture rules 300 600 B98C5E
xdo key Return
capture match 250 35 F4E3BA
