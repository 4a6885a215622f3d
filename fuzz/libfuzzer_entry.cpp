// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The functions libFuzzer calls, for the one body this executable is built with
// (KELPEN_FUZZ_BODY, set by fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_environment.h"
#include "fuzz/fuzz_targets.h"

#ifndef KELPEN_FUZZ_BODY
#error "KELPEN_FUZZ_BODY must name one of the bodies in fuzz/fuzz_targets.h"
#endif

using namespace kelpen;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  PrepareFuzzEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return KELPEN_FUZZ_BODY(data, size);
}
