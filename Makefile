BUILD_DIR ?= build
BUILD_WIN32_DIR ?= build-win32
JOBS ?= $(shell nproc)
WIN32_ENV = BUILD_WIN32_DIR=$(abspath $(BUILD_WIN32_DIR)) JOBS=$(JOBS)
# More CMake options for every build folder; CI gives -DGIFTEN_WARNINGS_AS_ERRORS=ON.
CMAKE_ARGS ?=

.PHONY: run test test-sanitize test-clang check-format build configure deps windows windows-if-possible \
	windows-bench

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

# Everything: the library, the host, every test program and benchmark.
build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Giften.dll and giften-host.exe for 32-bit Windows, with what they need, in build-win32/bin.
windows: deps
	$(WIN32_ENV) bash scripts/build-windows.sh

# Without the toolchain or the cross compiler: one line on why, and the wine tests skip.
windows-if-possible: deps
	$(WIN32_ENV) bash scripts/build-windows.sh --if-possible

# The Windows build and the peer window's DLL that bench_wine_call times beside it.
windows-bench: windows
	cmake --build $(BUILD_WIN32_DIR) -j $(JOBS) --target GiftenPeer

# The tests run beside a throwaway PostgreSQL server that the script starts and stops.
test: build windows-if-possible
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen $(WIN32_ENV) \
		bash $(CURDIR)/scripts/with-postgres.sh ctest --output-on-failure -j $(JOBS)

# Only what the host runs: the library, the host and what they link.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target Giften giften-host
	$(BUILD_DIR)/app/giften-host/giften-host

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, in a folder of
# their own. Leaks are not looked for: Qt and fontconfig keep caches to the end on purpose.
SANITIZE_DIR ?= build-sanitize
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGIFTEN_SANITIZE=ON \
		$(CMAKE_ARGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		bash $(CURDIR)/scripts/with-postgres.sh ctest --output-on-failure -j $(JOBS)

# The same tests built with clang (Debian 12's, clang 14, by default), in a folder of its own.
# The Windows library under wine is MinGW's either way, so its test runs in make test only.
CLANG_DIR ?= build-clang
CLANG ?= clang
test-clang: deps
	@command -v $(CLANG)++ >/dev/null || { echo "No $(CLANG)++ (apt-get install clang)" >&2; exit 1; }
	cmake -S . -B $(CLANG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_C_COMPILER=$(CLANG) -DCMAKE_CXX_COMPILER=$(CLANG)++ $(CMAKE_ARGS)
	cmake --build $(CLANG_DIR) -j $(JOBS)
	cd $(CLANG_DIR) && QT_QPA_PLATFORM=offscreen \
		bash $(CURDIR)/scripts/with-postgres.sh ctest --output-on-failure -j $(JOBS) -E 'Wine(Call|CallAtDpi|SystemCommand)\.'

# Every C++ file in the repository as .clang-format has it (clang-format 14, Debian 12's).
CLANG_FORMAT ?= clang-format
check-format: deps
	@command -v $(CLANG_FORMAT) >/dev/null || \
		{ echo "No $(CLANG_FORMAT) (apt-get install clang-format)" >&2; exit 1; }
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) --dry-run --Werror
