# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The browser's program and its site (web/README.md): the page of web/, the
# program's .js and .wasm, the game folder packed into its .data, the icons of
# the installed page and the service worker that keeps it all, in BUILD/site.
# Included by CMakeLists.txt when emscripten builds.
set(KELPEN_SITE ${CMAKE_BINARY_DIR}/site)
set(KELPEN_PAGE ${CMAKE_SOURCE_DIR}/web)

set_target_properties(tirvan-kelpen PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KELPEN_SITE})
# The game folder is found by --data (web/page.js), never beside the program.
target_compile_definitions(tirvan-kelpen PRIVATE KELPEN_DATA_FROM_PROGRAM="")
# The keys of the page's touch controls (platform/web/page_keys.h) and the
# session's replay for its download link (page_replay.h): only the page calls
# them, so they are part of the program, where the linker keeps them.
target_sources(tirvan-kelpen PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/page_keys.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/page_replay.cpp)
target_link_libraries(tirvan-kelpen PRIVATE kelpen::sdl2)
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

# The page beside the program; index.html is written last, with the names of
# the others.
set(KELPEN_PAGE_FILES page.css page.js page_sound.js page_touch.js manifest.webmanifest)
set(KELPEN_PAGE_OUTPUTS "")
foreach(file ${KELPEN_PAGE_FILES})
  add_custom_command(OUTPUT ${KELPEN_SITE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${KELPEN_PAGE}/${file} ${KELPEN_SITE}/${file}
    DEPENDS ${KELPEN_PAGE}/${file})
  list(APPEND KELPEN_PAGE_OUTPUTS ${KELPEN_SITE}/${file})
endforeach()

# The icons of the page on a home screen, drawn from the program's own icon.
find_program(KELPEN_RSVG_CONVERT rsvg-convert)
if(NOT KELPEN_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert draws the page's icons: install librsvg2-bin (scripts/web/packages.txt)")
endif()
set(KELPEN_ICON ${CMAKE_SOURCE_DIR}/datasrc/pictures/icon.svg)
set(KELPEN_ICON_FILES "")
foreach(size 192 512)
  add_custom_command(OUTPUT ${KELPEN_SITE}/icon-${size}.png
    COMMAND ${KELPEN_RSVG_CONVERT} --width=${size} --height=${size} --output=${KELPEN_SITE}/icon-${size}.png
      ${KELPEN_ICON}
    DEPENDS ${KELPEN_ICON})
  list(APPEND KELPEN_ICON_FILES icon-${size}.png)
  list(APPEND KELPEN_PAGE_OUTPUTS ${KELPEN_SITE}/icon-${size}.png)
endforeach()

# The page and the service worker, written last: the page names the other
# files by the hashes of their contents, the worker every file of the site and
# a hash of them all. The program's .js is written at every link, so a new
# .wasm or .data writes them again too.
set(KELPEN_SITE_FILES ${KELPEN_PAGE_FILES} ${KELPEN_ICON_FILES} tirvan-kelpen.js tirvan-kelpen.wasm tirvan-kelpen.data)
set(KELPEN_WORKER_STAMP ${CMAKE_SOURCE_DIR}/scripts/web/stamp_worker.cmake)
# The names go to the script separated by commas: a list's semicolons would
# split the command's argument.
string(REPLACE ";" "," KELPEN_SITE_FILE_NAMES "${KELPEN_SITE_FILES}")
add_custom_command(OUTPUT ${KELPEN_SITE}/service-worker.js ${KELPEN_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -DSITE=${KELPEN_SITE} -DFILES=${KELPEN_SITE_FILE_NAMES}
    -DPAGE=${KELPEN_PAGE}/index.html -DTEMPLATE=${KELPEN_PAGE}/service-worker.js -P ${KELPEN_WORKER_STAMP}
  DEPENDS ${KELPEN_PAGE}/index.html ${KELPEN_PAGE}/service-worker.js ${KELPEN_WORKER_STAMP} ${KELPEN_PAGE_OUTPUTS}
    tirvan-kelpen
  VERBATIM)
add_custom_target(site ALL DEPENDS tirvan-kelpen ${KELPEN_PAGE_OUTPUTS} ${KELPEN_SITE}/service-worker.js
  ${KELPEN_SITE}/index.html)
