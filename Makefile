# The two commands of the README, and a few more for developers.
#   make run      install what building and running need, build, start Zimbalo
#   make test     install the test tools too, build three times with warnings as
#                 errors (GCC; GCC Release; Clang with sanitizers and fuzz
#                 targets), run the tests through CTest
#   make windows  cross-build for 64-bit Windows in build-windows
#   make web      build for the browser in build-web: the page's folder
#                 build-web/web/ and the probe for node (docs/web.md)
JOBS ?= $(shell nproc)
BUILD ?= build
RELEASE_BUILD ?= build-release
SAN_BUILD ?= build-asan
WIN_BUILD ?= build-windows
WEB_BUILD ?= build-web

# What the Release build runs (under a minute): the GoogleTest suites, each
# labelled with its folder under tests/, where the optimiser at its strongest
# meets the arithmetic, the readers and the window's code; not the script tests
# under X servers and emulators, which the whole suite in $(BUILD) runs.
RELEASE_TESTS ?= ^(extended|numtext|engine|toolkit|store|form|probe|assets|widgets|app|chrome)$$

.PHONY: deps-run deps-package deps-windows deps-web deps-test build run test test-main test-release \
        test-sanitize bench install package windows web clean

deps-run deps-package deps-windows deps-web deps-test: deps-%:
	@scripts/install-deps $*

# A new build folder holds the program as a user builds it: no tests, no
# benchmarks, warnings not errors. `make test` and `make bench` add theirs.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIMBALO_TESTS=OFF -DZIMBALO_BENCH=OFF

build: deps-run $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-program $(BUILD)

test: deps-test test-main test-release test-sanitize

test-main:
	cmake -S . -B $(BUILD) -DZIMBALO_TESTS=ON -DZIMBALO_BENCH=ON -DZIMBALO_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-release:
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
	  -DZIMBALO_WERROR=ON
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && ctest --output-on-failure -j $(JOBS) -L '$(RELEASE_TESTS)'

test-sanitize:
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DZIMBALO_SANITIZE=ON -DZIMBALO_FUZZ=ON \
	  -DZIMBALO_BENCH=OFF -DZIMBALO_WERROR=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE main-build-only

bench: deps-test
	cmake -S . -B $(BUILD) -DZIMBALO_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	@scripts/run-benchmarks $(BUILD)

install: build
	cmake --install $(BUILD)

package: deps-package build
	cd $(BUILD) && cpack -G DEB

# Cross-built for 64-bit Windows (MinGW-w64) in $(WIN_BUILD): zimbalo.exe and its
# installer, the probe and the test programs. See docs/windows.md.
windows: deps-windows
	@scripts/windows-build $(WIN_BUILD)

# Built for the browser with emscripten in $(WEB_BUILD): the page's folder web/
# and zimbalo-probe.js. See docs/web.md.
web: deps-web
	@scripts/web-build $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(SAN_BUILD) $(WIN_BUILD) $(WEB_BUILD)
