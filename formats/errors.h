// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The error a platform facility raises when it cannot do what it was asked
// (a picture that cannot be opened or read). Its text is the message the player
// sees; a text that does not name the file it concerns carries the file's name
// beside it, which the error box shows on a line of its own.
#include <stdexcept>
#include <string>
#include <utility>

namespace kelpen {

class EPlatformError : public std::runtime_error {
 public:
  explicit EPlatformError(const std::string& message) : std::runtime_error(message) {}
  // `file`: the name as the game asked for it, written with the system's
  // separator (formats/file_reading.h's SystemFileName).
  EPlatformError(const std::string& message, std::string file) : std::runtime_error(message), file_(std::move(file)) {}

  // Empty when the text names the file itself, or names none.
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};

}  // namespace kelpen
