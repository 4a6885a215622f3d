// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's own copy of the game's typeface, AnuDaw: the bytes of
// data/AnuDaw.ttf as the program was built with it. The build writes them into a
// source of its own tree (cmake/bytes_to_cpp.cmake), so that the copy never
// differs from the file. The text engine falls back on it when neither a
// registered face nor the substitute face opens (text_engine.h): the game's
// texts never go blank for want of a face.
#include <cstdint>
#include <span>

namespace kelpen {

std::span<const std::uint8_t> BuiltInFaceBytes();

}  // namespace kelpen
