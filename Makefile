# Thin wrapper over CMake. `make run` and `make test` do all the set-up themselves.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELPEN_WERROR=ON

.PHONY: all deps configure build run test bench asan clean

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
	@cmake --build $(BUILD)-asan -j $(JOBS) --target kelpen_tests
	cd $(BUILD)-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		ctest --output-on-failure -j $(JOBS) -L unit

bench: build
	$(BUILD)/kelpen_bench

clean:
	rm -rf $(BUILD) $(BUILD)-asan
