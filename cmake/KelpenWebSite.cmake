# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The browser's program and its site (web/README.md): the page of web/, the
# program's .js and .wasm, and the game folder packed into its .data, all in
# BUILD/site. Included by CMakeLists.txt when emscripten builds.
set(KELPEN_SITE ${CMAKE_BINARY_DIR}/site)
set(KELPEN_PAGE ${CMAKE_SOURCE_DIR}/web)

set_target_properties(tirvan-kelpen PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KELPEN_SITE})
# The game folder is found by --data (web/page.js), never beside the program.
target_compile_definitions(tirvan-kelpen PRIVATE KELPEN_DATA_FROM_PROGRAM="")
# The memory grows with what the game folder holds; the page's hooks are a
# JavaScript library; the game folder is packed into tirvan-kelpen.data and
# found at /game.
target_link_options(tirvan-kelpen PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
  --js-library ${KELPEN_PAGE}/page_library.js
  --preload-file ${CMAKE_SOURCE_DIR}/data@/game)
# A changed picture, tune or text packs the game folder again.
file(GLOB_RECURSE KELPEN_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET tirvan-kelpen APPEND PROPERTY LINK_DEPENDS ${KELPEN_PAGE}/page_library.js ${KELPEN_DATA_FILES})

# The page beside the program.
set(KELPEN_PAGE_OUTPUTS "")
foreach(file index.html page.css page.js)
  add_custom_command(OUTPUT ${KELPEN_SITE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${KELPEN_PAGE}/${file} ${KELPEN_SITE}/${file}
    DEPENDS ${KELPEN_PAGE}/${file})
  list(APPEND KELPEN_PAGE_OUTPUTS ${KELPEN_SITE}/${file})
endforeach()
add_custom_target(site ALL DEPENDS tirvan-kelpen ${KELPEN_PAGE_OUTPUTS})
