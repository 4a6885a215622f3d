# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Thin wrapper over CMake. `make run` and `make test` do all the set-up themselves.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELPEN_WERROR=ON

.PHONY: all deps deps-game configure build run test tidy bench asan fuzz-build fuzz fuzz-findings format format-check web test-web windows test-windows clean

all: build

# The packages of scripts/packages/: game.txt builds and runs the game; test.txt
# adds the tests, fuzzers and tools.
deps:
	@scripts/install_deps.sh game test

deps-game:
	@scripts/install_deps.sh game

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=ON -DKELPEN_DESKTOP_FILES=ON > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone: only its packages, and a build tree without the tests when it
# is made here first (one that `make test` made keeps them, and is only reused).
# ARGS are the game's options: make run ARGS="--window".
ARGS ?=
run: deps-game
	@[ -f $(BUILD)/CMakeCache.txt ] || \
		cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF -DKELPEN_DESKTOP_FILES=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target tirvan-kelpen
	cd data && ../$(BUILD)/tirvan-kelpen $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) asan

# clang-tidy over every source of the build tree (.clang-tidy, scripts/tidy.sh).
tidy: build
	scripts/tidy.sh $(BUILD)

# The simulation soak and the unit tests again under AddressSanitizer and UBSan.
asan: deps
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DKELPEN_WERROR=ON -DKELPEN_SANITIZE=ON \
		-DKELPEN_DESKTOP_FILES=OFF > /dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS) --target kelpen_unit_tests
	cd $(BUILD)-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		ctest --output-on-failure -j $(JOBS) -L unit

# The fuzzers (fuzz/README.md): a clang tree of their own with libFuzzer, ASan and
# UBSan. `make fuzz` runs each target for FUZZ_SECONDS and fails on a finding;
# `make fuzz-findings` runs the unfixed findings kept in fuzz/findings/ again.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= bmp jpeg texts music startup replay settings

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELPEN_FUZZ=ON -DKELPEN_DESKTOP_FILES=OFF \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

fuzz-findings: fuzz-build
	fuzz/replay_cases.sh $(FUZZ_BUILD) fuzz/findings

# The micro benchmarks, the whole program under Xvfb (bench/whole_program.py) and
# the replay of a stored match, checked and timed (bench/timedemo.sh).
bench: build
	$(BUILD)/kelpen_bench
	bench/whole_program.py $(BUILD)
	bench/timedemo.sh $(BUILD)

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

# The game for 64-bit Windows (scripts/windows/README.md): the libraries once
# (into ~/.cache/tirvan-kelpen-windows), then the program, packed with its game
# folder into $(WINDOWS_BUILD)/TIRVAN-Kelpen-VERSION-win64.zip.
WINDOWS_BUILD ?= build-windows
windows:
	scripts/windows/build.sh $(WINDOWS_BUILD)

# The zip's program played under Wine in a virtual display; the desktop build's
# e2e helper reads the screenshots.
test-windows: windows configure
	@cmake --build $(BUILD) -j $(JOBS) --target kelpen_e2e_helper
	scripts/windows/test.sh $(WINDOWS_BUILD) $(BUILD)/kelpen_e2e_helper

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(FUZZ_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD)
