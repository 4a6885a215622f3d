// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#pragma once
// The error a platform facility raises when it cannot do what it was asked
// (a picture that cannot be opened or read). Its text is the message the player sees.
#include <stdexcept>
#include <string>

namespace kelpen {

class EPlatformError : public std::runtime_error {
 public:
  explicit EPlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kelpen
