# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The Windows program and its zip (scripts/windows/README.md): a program for
# the windowed subsystem with its icon, version information and manifest in it,
# and one folder to unzip anywhere:
#   TIRVAN-Kelpen-VERSION-win64/
#     tirvan-kelpen.exe    the game, every library linked in
#     data/                the game folder, found beside the program
#     README.txt, LICENSE.txt, licenses/ (the libraries' own)
# `cpack` in the build tree writes TIRVAN-Kelpen-VERSION-win64.zip.

# No console window opens beside the game; --help and --version find the
# console the program was started from (platform/native/host_system_windows.cpp).
set_target_properties(tirvan-kelpen PROPERTIES WIN32_EXECUTABLE TRUE)
target_compile_definitions(tirvan-kelpen PRIVATE KELPEN_DATA_FROM_PROGRAM="data")

# Windows' version numbers have four parts.
set(KELPEN_VERSION_PARTS ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
foreach(part PROJECT_VERSION_PATCH PROJECT_VERSION_TWEAK)
  if("${${part}}" STREQUAL "")
    list(APPEND KELPEN_VERSION_PARTS 0)
  else()
    list(APPEND KELPEN_VERSION_PARTS ${${part}})
  endif()
endforeach()
list(JOIN KELPEN_VERSION_PARTS "." KELPEN_VERSION_QUAD)
list(JOIN KELPEN_VERSION_PARTS "," KELPEN_VERSION_COMMAS)

# The icon in the sizes Explorer and the taskbar draw, from the one vector icon
# (as the desktop files' icons are), packed into one .ico by icotool.
find_program(RSVG_CONVERT rsvg-convert)
find_program(ICOTOOL icotool)
if(NOT RSVG_CONVERT OR NOT ICOTOOL)
  message(FATAL_ERROR "rsvg-convert and icotool draw the program's icon: install librsvg2-bin and icoutils "
                      "(scripts/windows/packages.txt)")
endif()
set(KELPEN_ICON_SVG ${CMAKE_SOURCE_DIR}/datasrc/pictures/icon.svg)
set(KELPEN_ICON_ICO ${CMAKE_CURRENT_BINARY_DIR}/windows/tirvan-kelpen.ico)
set(KELPEN_ICON_PNGS)
foreach(size 16 24 32 48 64 256)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/windows/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${png} ${KELPEN_ICON_SVG}
    DEPENDS ${KELPEN_ICON_SVG}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND KELPEN_ICON_PNGS ${png})
endforeach()
# The large one stays PNG inside the .ico (as Windows Vista on expects); the
# small ones become bitmaps, which every version reads.
list(POP_BACK KELPEN_ICON_PNGS KELPEN_ICON_LARGE)
add_custom_command(OUTPUT ${KELPEN_ICON_ICO}
  COMMAND ${ICOTOOL} --create --output=${KELPEN_ICON_ICO} ${KELPEN_ICON_PNGS} --raw=${KELPEN_ICON_LARGE}
  DEPENDS ${KELPEN_ICON_PNGS} ${KELPEN_ICON_LARGE}
  COMMENT "Packing the program's icon"
  VERBATIM)

set(KELPEN_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/windows/tirvan-kelpen.manifest)
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/tirvan-kelpen.manifest ${KELPEN_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/tirvan-kelpen.rc.in ${CMAKE_CURRENT_BINARY_DIR}/windows/tirvan-kelpen.rc
               @ONLY)
enable_language(RC)
target_sources(tirvan-kelpen PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/windows/tirvan-kelpen.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/windows/tirvan-kelpen.rc PROPERTIES
                            OBJECT_DEPENDS "${KELPEN_ICON_ICO};${KELPEN_MANIFEST}")

# The zip's contents, all at its top folder.
install(TARGETS tirvan-kelpen RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION data)
install(FILES ${CMAKE_SOURCE_DIR}/dist/windows/README.txt DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# The licences of the libraries linked into the program, as build_libs.sh
# gathered them.
install(DIRECTORY ${KELPEN_DEPS_PREFIX}/share/licenses/ DESTINATION licenses)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME "TIRVAN-Kelpen")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME "TIRVAN-Kelpen-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The program without its debugging sections: a third of the size.
set(CPACK_STRIP_FILES TRUE)
include(CPack)
