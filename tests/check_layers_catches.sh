#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The layer check fails on each kind of wrong arrow, in a small tree of its own.
# Usage: tests/check_layers_catches.sh CHECK_SCRIPT
set -eu
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

folders="formats graphics desktop sound game input assets render app platform/sdl platform/native platform/web
         platform/headless tests/support tests/formats tests/graphics tests/desktop tests/sound tests/game tests/input
         tests/assets tests/render tests/app tests/platform"
fresh() {
  rm -rf "${tree:?}"/*
  for d in $folders; do mkdir -p "$tree/$d"; done
  echo '#include "graphics/graphics.h"' > "$tree/render/ok.cpp"
  echo '#include <jpeglib.h>' > "$tree/formats/ok.cpp"
  echo '#include <SDL_ttf.h>' > "$tree/graphics/ok.cpp"
  printf '#include <SDL.h>\n#include "platform/sdl/event_pump.h"\n' > "$tree/platform/native/ok.cpp"
  echo '#include <fontconfig/fontconfig.h>' > "$tree/graphics/face.cpp"
  printf '#include <windows.h>\n#include <shlobj.h>\n' > "$tree/platform/native/host.cpp"
  printf '#include <fcntl.h>\n#include <sys/stat.h>\n' > "$tree/formats/files.cpp"
  echo '#include "platform/sdl/application.h"' > "$tree/app/main.cpp"
  echo '#include "game/game_state.h"' > "$tree/tests/game/ok.cpp"
  echo '#include "tests/support/scratch_folder.h"' > "$tree/tests/sound/ok.cpp"
}

fresh
"$check" "$tree" > /dev/null || { echo "a tree that follows the arrows was refused"; "$check" "$tree"; exit 1; }

failures=0
for wrong in \
  'game/rules.cpp:#include "desktop/desktop.h"' \
  'game/rules.h:#include <SDL.h>' \
  'formats/bmp.cpp:#include "graphics/rect.h"' \
  'formats/bmp.cpp:#include <SDL.h>' \
  'graphics/text.cpp:#include "desktop/form.h"' \
  'graphics/text.cpp:#include <SDL_mixer.h>' \
  'sound/mixer_volume.h:#include <SDL_mixer.h>' \
  'graphics/text_face.h:#include <SDL_ttf.h>' \
  'platform/native/face.cpp:#include <fontconfig/fontconfig.h>' \
  'desktop/form.cpp:#include "sound/mci_music.h"' \
  'desktop/form.cpp:#include "game/game_state.h"' \
  'sound/music.cpp:#include "platform/sdl/sdl_handles.h"' \
  'input/keys.cpp:#include "render/screens.h"' \
  'input/keys.cpp:#include "sound/mci_music.h"' \
  'assets/load.cpp:#include "input/keyboard.h"' \
  'render/draw.cpp:#include "app/form1.h"' \
  'render/text.cpp:#  include <SDL_ttf.h>' \
  'app/form1.cpp:#include <jpeglib.h>' \
  'app/data_folder.cpp:#include <sys/stat.h>' \
  'game/rules.cpp:#include <unistd.h>' \
  'render/paint.cpp:#include <windows.h>' \
  'sound/music.cpp:#include <io.h>' \
  'app/form1.cpp:#include "platform/sdl/application.h"' \
  'app/form1.cpp:#include "platform/headless/headless_desktop.h"' \
  'platform/sdl/pump.cpp:#include "game/game_state.h"' \
  'platform/sdl/pump.cpp:#include "platform/native/frame_presenter.h"' \
  'platform/web/app.cpp:#include "platform/native/frame_presenter.h"' \
  'platform/native/app.cpp:#include "app/form1.h"' \
  'platform/headless/desk.cpp:#include "platform/sdl/event_pump.h"' \
  'platform/headless/desk.cpp:#include <SDL.h>' \
  'formats/deep.cpp:#include "formats/../game/game_state.h"' \
  'tests/game/rules.cpp:#include "desktop/desktop.h"' \
  'tests/game/rules.cpp:#include "tests/support/scratch_folder.h"' \
  'tests/formats/bmp.cpp:#include "graphics/graphics.h"' \
  'tests/render/draw.cpp:#include "app/form1.h"' \
  'input/keys.cpp:#include "tests/game/match_fixture.h"'; do
  fresh
  printf '%s\n' "${wrong#*:}" > "$tree/${wrong%%:*}"
  if "$check" "$tree" > /dev/null; then
    echo "not caught: ${wrong%%:*} with ${wrong#*:}"
    failures=1
  fi
done
exit "$failures"
