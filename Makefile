# The two commands of the README, and a few more for developers.
#   make run      install what is missing, build, start Zimbalo
#   make test     install what is missing, build twice (GCC; Clang with sanitizers
#                 and fuzz targets), run every test through CTest
#   make windows  cross-build for 64-bit Windows in build-windows
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-asan
WIN_BUILD ?= build-windows

.PHONY: deps build run test test-main test-sanitize bench install package windows clean

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-program $(BUILD)

test: deps test-main test-sanitize

test-main: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(SAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DZIMBALO_SANITIZE=ON -DZIMBALO_FUZZ=ON \
	  -DZIMBALO_BENCH=OFF

test-sanitize: $(SAN_BUILD)/CMakeCache.txt
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE main-build-only

bench: build
	@scripts/run-benchmarks $(BUILD)

install: build
	cmake --install $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB

# Cross-built for 64-bit Windows (MinGW-w64) in $(WIN_BUILD): the probe and the
# core's test programs, for now. See docs/windows.md.
windows: deps
	@scripts/windows-build $(WIN_BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(WIN_BUILD)
