# The two commands people use: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# Warnings fail the builds `make test` runs; WERROR=OFF to try something out.
WERROR     ?= ON
# The compilers' job count. Empty inside `make test`, whose builds share make's job server.
BUILD_J    ?= -j $(JOBS)

.PHONY: all deps configure build build-pack run package test test-parts test-fast test-asan test-tsan test-fuzz fuzz fuzz-build \
	asan-build tsan-build test-fast-run test-asan-run test-tsan-run test-fuzz-run soak bench sim format clean \
	web-deps web web-site web-serve test-web test-web-run bench-web
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
SOAK_KILLS   ?= 300

all: build

deps:
	@[ -n "$(TIDEMEW_DEPS_DONE)" ] || bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDEMEW_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	+@cmake --build $(BUILD) $(BUILD_J)

# The art pack and the simulator alone: what the web edition and the sanitizer tests use.
build-pack: configure
	+@cmake --build $(BUILD) --target tidemew_art tidemew-sim $(BUILD_J)

run: build
	@bash scripts/run-game $(BUILD)

# The Debian package: $(BUILD)/tidemew_VERSION_ARCH.deb, for `sudo apt install ./$(BUILD)/tidemew_*.deb`.
package: build
	@cd $(BUILD) && cpack -G DEB

# Every test: unit, scenario, reliability and static tests (format, includes, clang-tidy) in the
# normal build (which also compiles the benchmarks), the browser tests of the web edition
# (build-web), a short fixed run of each fuzzer, the ThreadSanitizer pass, and all but the static
# and package tests again in the AddressSanitizer + UndefinedBehaviorSanitizer build (which shares
# the generated art pack). The six parts run side by side (scripts/test-all), their compilers
# sharing JOBS jobs; each part's output is printed whole as it ends, then a table of the parts.
test: deps
	@$(MAKE) --no-print-directory -j$(JOBS) TIDEMEW_DEPS_DONE=1 test-parts

test-parts:
	+@BUILD=$(BUILD) JOBS=$(JOBS) MAKE=$(MAKE) exec bash scripts/test-all

test-fast: build
	@$(MAKE) --no-print-directory test-fast-run

test-fast-run:
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build asan-build
	@$(MAKE) --no-print-directory test-asan-run

# The sanitizer builds read the normal build's art pack, but compile without it.
asan-build: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTIDEMEW_SANITIZE=ON -DTIDEMEW_WERROR=$(WERROR) \
		-DTIDEMEW_RESOURCES_DIR=$(abspath $(BUILD))/resources $(CMAKE_FLAGS) >/dev/null
	+@cmake --build $(ASAN_BUILD) $(BUILD_J)

test-asan-run:
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) \
		-LE '^(static|package)$$'

# ThreadSanitizer over the unit tests of the code that runs threads: the picture decoding workers
# and the font lookup (test_engine) and the desktop host (test_host). Only those two are built, so
# the pack's checks (art.*, which need programs of their own) run in the other builds only.
test-tsan: build tsan-build
	@$(MAKE) --no-print-directory test-tsan-run

tsan-build: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTIDEMEW_TSAN=ON -DTIDEMEW_WERROR=$(WERROR) \
		-DTIDEMEW_RESOURCES_DIR=$(abspath $(BUILD))/resources $(CMAKE_FLAGS) >/dev/null
	+@cmake --build $(TSAN_BUILD) $(BUILD_J) --target test_engine test_host

test-tsan-run:
	@cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(abspath tests/tsan.supp) \
		ctest --output-on-failure -j $(JOBS) -L '^unit$$' -E '^art[.]'

# The web edition: its own Emscripten configure in $(WEB_BUILD), against the libraries that
# scripts/web-deps builds once into a cache outside the clone, and the desktop build's art pack.
WEB_BUILD ?= build-web
PORT      ?= 8000
export NODE_PATH := /usr/share/nodejs

web-deps:
	@bash scripts/web-deps >/dev/null

# The browser tests compare the page with the simulator, so it is built here too.
web: build-pack
	@$(MAKE) --no-print-directory web-site

# The site alone, against a desktop build that already holds the pack and the simulator.
web-site:
	@deps="$$(bash scripts/web-deps)" && prefix="$$(echo "$$deps" | sed -n 's/^prefix: //p')" && \
		modules="$$(echo "$$deps" | sed -n 's/^node_modules: //p')" && test -n "$$prefix" && \
		emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DTIDEMEW_WEB_PREFIX="$$prefix" \
		-DTIDEMEW_WEB_NODE_MODULES="$$modules" -DTIDEMEW_WERROR=$(WERROR) \
		-DTIDEMEW_RESOURCES_DIR=$(abspath $(BUILD))/resources -DTIDEMEW_SIM=$(abspath $(BUILD))/tidemew-sim \
		$(CMAKE_FLAGS) >/dev/null
	+@cmake --build $(WEB_BUILD) $(BUILD_J)

web-serve: web
	@python3 web/tools/serve.py --dir $(WEB_BUILD)/site --port $(PORT)

# The browser tests (headless Chromium) against the simulator of the desktop build.
test-web: build web
	@$(MAKE) --no-print-directory test-web-run

test-web-run:
	@cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)

# The web edition against outside judges (Lighthouse, axe-core) and a bare SDL page built from the
# same libraries that draws one backdrop: bench/web/bench.mjs prints the figures.
bench-web: web
	@deps="$$(bash scripts/web-deps --bench)" && prefix="$$(echo "$$deps" | sed -n 's/^prefix: //p')" && \
		modules="$$(echo "$$deps" | sed -n 's/^bench_node_modules: //p')" && test -n "$$modules" && \
		mkdir -p $(WEB_BUILD)/bench && cp bench/web/bare.html $(WEB_BUILD)/bench/ && \
		emcc -O2 bench/web/bare.c -I"$$prefix/include" -I"$$prefix/include/SDL2" \
			"$$prefix/lib/libSDL2_image.a" "$$prefix/lib/libSDL2.a" -sALLOW_MEMORY_GROWTH=1 \
			-sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 \
			-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@$(abspath $(WEB_BUILD))/library_funcs.json \
			--preload-file $(BUILD)/resources/ipad/index_bg_hiru_1.png@/backdrop.png -o $(WEB_BUILD)/bench/bare.js && \
		for f in bare.html bare.js bare.wasm bare.data; do \
			gzip -9 -k -f $(WEB_BUILD)/bench/$$f && brotli -f -q 11 $(WEB_BUILD)/bench/$$f; done && \
		NODE_PATH="$$modules" BENCH_NODE_MODULES="$$modules" BENCH_SITE=$(WEB_BUILD)/site \
		BENCH_BARE=$(WEB_BUILD)/bench node bench/web/bench.mjs

# The fuzzers need clang's libFuzzer; they build in a tree of their own.
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTIDEMEW_FUZZ=ON -DTIDEMEW_SANITIZE=ON -DTIDEMEW_BUILD_TESTS=OFF -DTIDEMEW_BUILD_ART=OFF \
		-DTIDEMEW_WERROR=$(WERROR) \
		$(CMAKE_FLAGS) >/dev/null
	+@cmake --build $(FUZZ_BUILD) $(BUILD_J) --target tidemew_fuzzers

# Each fuzz target for FUZZ_SECONDS; what it finds stays in $(FUZZ_BUILD)/fuzz-corpus.
fuzz: fuzz-build
	@bash fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# A fixed seed and input count per target: the same inputs every time (seconds in all).
test-fuzz: fuzz-build
	@$(MAKE) --no-print-directory test-fuzz-run

test-fuzz-run:
	@bash fuzz/run $(FUZZ_BUILD) --short

# Hundreds of SIGKILLs at random moments, then a wide hostile-save run.
soak: build
	@python3 tests/reliability/crash_safety.py --sim $(BUILD)/tidemew-sim --kills $(SOAK_KILLS) --seed $$(date +%s)
	@TIDEMEW_HOSTILE_SEEDS=40 TIDEMEW_HOSTILE_STEPS=400 $(BUILD)/tests/reliability/test_reliability \
		--gtest_filter='Seeds/HostileSave.*'

bench: deps
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTIDEMEW_BUILD_BENCH=ON \
		-DTIDEMEW_BUILD_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@bash bench/run $(BUILD)-bench
	@python3 bench/idle_cpu.py --game $(BUILD)-bench/tidemew --sim $(BUILD)-bench/tidemew-sim \
		--resources $(BUILD)-bench/resources --hour 13 22
	@if [ -f $(WEB_BUILD)/site/index.html ]; then \
		NODE_PATH="$$(bash scripts/web-deps | sed -n 's/^node_modules: //p')" \
		TIDEMEW_SITE=$(abspath $(WEB_BUILD))/site TIDEMEW_SIM=$(abspath $(BUILD)-bench)/tidemew-sim \
		node bench/web_idle.js | grep '^web_idle'; \
	else echo "web_idle: skipped, no $(WEB_BUILD)/site (make web first)"; fi

sim: build
	@$(BUILD)/tidemew-sim $(SCRIPT)

# Rewrites every C++ file to .clang-format (`make test` checks it).
format: deps
	@find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(BUILD)-bench $(FUZZ_BUILD) $(WEB_BUILD)
