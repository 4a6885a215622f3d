#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The layer check fails on each kind of wrong arrow, in a small tree of its own.
# Usage: tests/check_layers_catches.sh CHECK_SCRIPT
set -eu
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

fresh() {
  rm -rf "$tree"/*
  for d in platform game input assets render app tests/game; do mkdir -p "$tree/$d"; done
  echo '#include "platform/graphics.h"' > "$tree/render/ok.cpp"
  echo '#include <SDL.h>' > "$tree/app/main.cpp"
  echo '#include "game/game_state.h"' > "$tree/tests/game/ok.cpp"
}

fresh
"$check" "$tree" > /dev/null || { echo "a tree that follows the arrows was refused"; exit 1; }

failures=0
for wrong in \
  'game/rules.cpp:#include "platform/desktop.h"' \
  'game/rules.h:#include <SDL.h>' \
  'platform/video.cpp:#include "game/game_state.h"' \
  'input/keys.cpp:#include "render/screens.h"' \
  'assets/load.cpp:#include "input/keyboard.h"' \
  'render/draw.cpp:#include "app/form1.h"' \
  'render/text.cpp:#  include <SDL_ttf.h>' \
  'app/form1.cpp:#include <jpeglib.h>' \
  'tests/game/rules.cpp:#include "platform/graphics.h"' \
  'input/keys.cpp:#include "tests/game/match_fixture.h"'; do
  fresh
  printf '%s\n' "${wrong#*:}" > "$tree/${wrong%%:*}"
  if "$check" "$tree" > /dev/null; then
    echo "not caught: ${wrong%%:*} with ${wrong#*:}"
    failures=1
  fi
done
exit "$failures"
