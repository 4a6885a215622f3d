#pragma once
// Reading the game's files whole. Only regular files are read, and only up to a
// size: a name in the game folder that is a pipe, a device or a link to one (or
// to an endless file such as /dev/zero) would otherwise block the game or fill
// its memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The largest file the game reads. A whole game folder is meant to fit in this.
inline constexpr std::size_t kMaxGameFileBytes = std::size_t{64} << 20;

// The bytes of a regular file of at most `limit` bytes; empty when the file
// cannot be opened, is no regular file, or is larger.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path,
                                                         std::size_t limit = kMaxGameFileBytes);
