# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Writes a file's bytes into a C++ source as the body of a function that
# returns them, so that the program carries the file within itself:
#   cmake -DINPUT=file -DOUTPUT=out.cpp -DHEADER=layer/name.h -DFUNCTION=Name -P bytes_to_cpp.cmake
# HEADER declares `std::span<const std::uint8_t> FUNCTION()` in the namespace
# kelpen. CMake alone reads and writes, so every build (the desktop's, the
# cross builds for Windows and the browser) needs no tool beyond it.
foreach(var INPUT OUTPUT HEADER FUNCTION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "bytes_to_cpp.cmake: -D${var}= is missing")
  endif()
endforeach()
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "bytes_to_cpp.cmake: ${INPUT} is missing")
endif()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  # C++ has no array of no elements.
  message(FATAL_ERROR "bytes_to_cpp.cmake: ${INPUT} is empty")
endif()
# Two hex digits a byte; sixteen bytes a line.
set(bytes "")
math(EXPR last "${digits} - 1")
foreach(at RANGE 0 ${last} 32)
  string(SUBSTRING "${hex}" ${at} 32 line)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," line "${line}")
  string(APPEND bytes "    ${line}\n")
endforeach()
get_filename_component(name "${INPUT}" NAME)

# Written beside and then moved over the old one, so that a build stopped
# halfway never leaves a source cut short that looks finished.
file(WRITE "${OUTPUT}.part" "// Written by cmake/bytes_to_cpp.cmake from ${name} by the build, whenever that file changes.
#include \"${HEADER}\"

namespace kelpen {

namespace {

constexpr std::uint8_t kBytes[] = {
${bytes}};

}  // namespace

std::span<const std::uint8_t> ${FUNCTION}() { return kBytes; }

}  // namespace kelpen
")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
