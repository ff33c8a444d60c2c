# SPDX-License-Identifier: GPL-2.0-or-later
# The two commands a player needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize
FUZZ := build/fuzz
WASM := build/wasm
WEB := build/web
# Debian's emscripten finds its node modules (acorn) only through NODE_PATH.
EMSDK_ENV := NODE_PATH=/usr/share/nodejs
# Ticks of the play soak under the sanitizers (the plain run plays a million).
SANITIZE_SOAK_TICKS ?= 100000
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := level_file saved_game settings play

.PHONY: play test deps deps-play deps-web build build-sanitize build-wasm web play-web bench fuzz \
  levels format clean

# What playing needs, and what testing needs besides.
deps-play:
	@tools/deps.sh play

deps:
	@tools/deps.sh test

deps-web:
	@tools/deps.sh web

build: deps-play
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@tools/quiet_build.sh $(RELEASE) -j $(JOBS)

play: build
	@tools/play.sh

# The suite runs twice: as built for play, then with AddressSanitizer and
# UndefinedBehaviorSanitizer (without the windowed game, whose tests need a
# display and whose libraries the leak checker cannot vouch for).
# Then the browser's build: its driver under node against the native one, and
# the page in headless Chromium.
test: deps build build-sanitize web
	@cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	@cd $(SANITIZE) && VANT02_SOAK_TICKS=$(SANITIZE_SOAK_TICKS) \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)
	@tests/web/run.sh $(RELEASE) $(WASM) $(WEB)

build-sanitize: deps
	@cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANT02_SANITIZE=ON \
	  -DVANT02_WITH_SDL=OFF >/dev/null
	@tools/quiet_build.sh $(SANITIZE) -j $(JOBS)

# The browser's build (emscripten): the page's program and the headless
# driver for node, both in $(WASM); the page's folder is $(WEB).
build-wasm: deps-web
	@$(EMSDK_ENV) emcmake cmake -S . -B $(WASM) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(EMSDK_ENV) tools/quiet_build.sh $(WASM) -j $(JOBS)

# The page's folder: files named by their content, the service worker and the
# manifest, the icons (drawn by the native icon tool, hence deps-play) and
# compressed copies.
web: deps-play build-wasm
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@tools/quiet_build.sh $(RELEASE) -j $(JOBS) --target vant02-icon
	@node tools/web_pack.mjs $(WASM) $(RELEASE)/vant02-icon $(WEB)

play-web: web
	@node tools/web_server.mjs $(WEB)

# libFuzzer needs clang; each target replays its committed corpus, then runs
# FUZZ_SECONDS from it. The first sanitizer report stops it with a failure.
FUZZ_HALT := ASAN_OPTIONS=halt_on_error=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fuzz: deps
	@cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANT02_FUZZ=ON \
	  -DVANT02_WITH_SDL=OFF -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ)/corpus/$$target && \
	  echo "replaying the corpus of $$target" && \
	  $(FUZZ_HALT) $(FUZZ)/fuzz/fuzz_$$target -timeout=10 -rss_limit_mb=2048 \
	    fuzz/corpus/$$target/* >/dev/null 2>$(FUZZ)/replay_$$target.log || \
	    { cat $(FUZZ)/replay_$$target.log; exit 1; }; \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s" && \
	  $(FUZZ_HALT) $(FUZZ)/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -rss_limit_mb=2048 $(FUZZ)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

levels: build
	@tools/level_pictures.sh $(RELEASE) build/levels

# Benchmarks of the real code, each against its target, then the measured
# pace, load and latency of the windowed game (on a private Xvfb) and of the
# page in headless Chromium.
bench: deps build web
	@$(RELEASE)/bench/bench_vant02 --benchmark_color=false; b=$$?; \
	  $(RELEASE)/tests/test_sdl --gtest_filter='*Measured*'; t=$$?; \
	  node bench/web_bench.mjs $(WEB); w=$$?; \
	  [ $$b -eq 0 ] && [ $$t -eq 0 ] && [ $$w -eq 0 ]

format:
	@clang-format-14 -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
