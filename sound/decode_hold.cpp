// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "sound/decode_hold.h"

namespace kelpen {

namespace {

class FreeDecode final : public DecodeHold {
 public:
  void Started() override {}
  void BeforeRead() override {}
  void Read(std::size_t /*bytes*/) override {}
  void Ended() override {}
  void CutShort() override {}
};

}  // namespace

DecodeHold& NoDecodeHold() {
  static FreeDecode hold;
  return hold;
}

}  // namespace kelpen
