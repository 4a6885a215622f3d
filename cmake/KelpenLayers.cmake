# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The layers as libraries whose arrows the compiler keeps (docs/architecture.md).
#
# Every include of the game's own code names its folder ("graphics/rect.h"), so
# one include path at the top of the tree would let any file reach any folder.
# Instead each folder gets an include root of its own in the build tree, holding
# nothing but a link to that folder: build/include/graphics/graphics ->
# source/graphics. A library puts its own root on its PUBLIC include path, so a
# library sees the roots of itself and of what it links PUBLIC, and no other:
# "game/..." cannot be found from a layer that does not stand on game/.

# kelpen_include_root(TARGET FOLDER <PUBLIC|PRIVATE|INTERFACE>)
# Lets TARGET (and, when PUBLIC or INTERFACE, whatever links it) include
# "FOLDER/..." from the source tree.
function(kelpen_include_root target folder scope)
  string(REPLACE "/" "_" key "${folder}")
  set(root "${CMAKE_BINARY_DIR}/include/${key}")
  if(NOT EXISTS "${root}/${folder}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# kelpen_layer(NAME FOLDER SOURCES files... [USES layers...] [LINKS libraries...])
# A static library of FOLDER's sources. USES names the layers it stands on
# (their headers are part of its own, so they are PUBLIC); LINKS the outside
# libraries it alone may see (PRIVATE: their headers stay inside this layer).
function(kelpen_layer name folder)
  cmake_parse_arguments(LAYER "" "" "SOURCES;USES;LINKS" ${ARGN})
  list(TRANSFORM LAYER_SOURCES PREPEND "${CMAKE_SOURCE_DIR}/${folder}/")
  add_library(${name} STATIC ${LAYER_SOURCES})
  kelpen_include_root(${name} ${folder} PUBLIC)
  target_link_libraries(${name} PUBLIC ${LAYER_USES} PRIVATE ${LAYER_LINKS})
  target_compile_options(${name} PRIVATE ${KELPEN_WARNINGS})
endfunction()
