# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Thin wrapper over CMake. `make run` and `make test` do all the set-up themselves.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELPEN_WERROR=ON

.PHONY: all deps configure build run test bench asan fuzz-build fuzz fuzz-findings format format-check web test-web clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd data && ../$(BUILD)/tirvan-kelpen

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) asan

# The simulation soak and the unit tests again under AddressSanitizer and UBSan.
asan: deps
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DKELPEN_WERROR=ON -DKELPEN_SANITIZE=ON > /dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS) --target kelpen_tests kelpen_game_tests kelpen_fuzz_tests
	cd $(BUILD)-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		ctest --output-on-failure -j $(JOBS) -L unit

# The fuzzers (fuzz/README.md): a clang tree of their own with libFuzzer, ASan and
# UBSan. `make fuzz` runs each target for FUZZ_SECONDS and fails on a finding;
# `make fuzz-findings` runs the unfixed findings kept in fuzz/findings/ again.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= bmp jpeg texts music startup

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELPEN_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

fuzz-findings: fuzz-build
	fuzz/replay-cases.sh $(FUZZ_BUILD) fuzz/findings

# The micro benchmarks, then the whole program under Xvfb (bench/whole_program.py).
bench: build
	$(BUILD)/kelpen_bench
	bench/whole_program.py $(BUILD)

# The C++ layout of .clang-format (scripts/format.sh): `make format` rewrites the
# files that differ; `make format-check` only lists them and fails if there are any.
format: deps
	@scripts/format.sh

format-check: deps
	@scripts/format.sh --check

# The game in the browser (web/README.md): the libraries for WebAssembly once (into
# ~/.cache/tirvan-kelpen-web), then the game and its site in $(WEB_BUILD)/site.
WEB_BUILD ?= build-web
web:
	scripts/web/build.sh $(WEB_BUILD)

# The site played in headless Chromium.
test-web: web
	scripts/web/test.sh $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(FUZZ_BUILD) $(WEB_BUILD)
