# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The outside libraries the game stands on, as targets named kelpen::NAME for
# every build: the machine's own through pkg-config, or, for a cross build
# (the browser, Windows), static libraries built into KELPEN_DEPS_PREFIX by the
# target's scripts (scripts/web/build_libs.sh, scripts/windows/build_libs.sh).
# Layers link them PRIVATE (CMakeLists.txt), so their headers are seen by the
# layer that owns each alone.
#
# Sets KELPEN_HAVE_PNG and KELPEN_HAVE_FONTCONFIG for the libraries only the
# desktop uses (the screen pictures, the system's substitute face).

if(WIN32)
  set(KELPEN_DEPS_SCRIPT scripts/windows/build_libs.sh)
else()
  set(KELPEN_DEPS_SCRIPT scripts/web/build_libs.sh)
endif()

if(KELPEN_DEPS_PREFIX)
  # kelpen_prefix_library(NAME FILE [DEPENDS kelpen::...]): one static library
  # of the prefix, with the prefix's include folders.
  function(kelpen_prefix_library name file)
    cmake_parse_arguments(LIB "" "" "DEPENDS" ${ARGN})
    set(path "${KELPEN_DEPS_PREFIX}/lib/${file}")
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "${path} is missing: build the libraries first (${KELPEN_DEPS_SCRIPT})")
    endif()
    add_library(kelpen::${name} STATIC IMPORTED GLOBAL)
    set_target_properties(kelpen::${name} PROPERTIES IMPORTED_LOCATION "${path}"
      INTERFACE_INCLUDE_DIRECTORIES "${KELPEN_DEPS_PREFIX}/include/SDL2;${KELPEN_DEPS_PREFIX}/include"
      INTERFACE_LINK_LIBRARIES "${LIB_DEPENDS}")
  endfunction()
  if(WIN32)
    # The system libraries the static SDL2 calls into (its video, sound, pad
    # and input-method drivers); all of them come with every Windows.
    kelpen_prefix_library(sdl2 libSDL2.a DEPENDS user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32
                          setupapi shell32 dinput8)
    kelpen_prefix_library(zlib libz.a)
    kelpen_prefix_library(png libpng16.a DEPENDS kelpen::zlib)
    kelpen_prefix_library(freetype libfreetype.a DEPENDS kelpen::zlib)
    set(KELPEN_HAVE_PNG ON)
  else()
    kelpen_prefix_library(sdl2 libSDL2.a)
    kelpen_prefix_library(freetype libfreetype.a)
    set(KELPEN_HAVE_PNG OFF)
  endif()
  kelpen_prefix_library(sdl2_ttf libSDL2_ttf.a DEPENDS kelpen::freetype kelpen::sdl2)
  kelpen_prefix_library(sdl2_mixer libSDL2_mixer.a DEPENDS kelpen::sdl2)
  kelpen_prefix_library(jpeg libjpeg.a)
  set(KELPEN_HAVE_FONTCONFIG OFF)
else()
  find_package(PkgConfig REQUIRED)
  # kelpen_system_library(NAME MODULE): the pkg-config module as kelpen::NAME.
  function(kelpen_system_library name module)
    pkg_check_modules(KELPEN_PKG_${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    add_library(kelpen::${name} ALIAS PkgConfig::KELPEN_PKG_${name})
  endfunction()
  kelpen_system_library(sdl2 sdl2)
  kelpen_system_library(sdl2_ttf SDL2_ttf)
  kelpen_system_library(sdl2_mixer SDL2_mixer)
  kelpen_system_library(jpeg libjpeg)
  kelpen_system_library(png libpng)
  kelpen_system_library(fontconfig fontconfig)
  set(KELPEN_HAVE_PNG ON)
  set(KELPEN_HAVE_FONTCONFIG ON)
endif()
