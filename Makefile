# SPDX-License-Identifier: GPL-2.0-or-later
# The two commands a player needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize
FUZZ := build/fuzz
WASM := build/wasm
WEB := build/web
DIST := build/dist
# Debian's emscripten finds its node modules (acorn) only through NODE_PATH.
EMSDK_ENV := NODE_PATH=/usr/share/nodejs
# Ticks of the play soak under the sanitizers (the plain run plays a million).
SANITIZE_SOAK_TICKS ?= 100000
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := level_file saved_game settings play tape level_link

.PHONY: play test deps deps-play deps-web build build-sanitize build-wasm web play-web bench fuzz \
  levels font-sheets format clean dist check-dist check-install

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

# The game says in its own one line why it ended early (no display, a bad
# data file); make adds no line of its own after it.
play: build
	@tools/play.sh || true

# The suite runs twice: as built for play, then with AddressSanitizer and
# UndefinedBehaviorSanitizer (without the windowed game, whose tests need a
# display and whose libraries the leak checker cannot vouch for).
# Then the browser's build: its driver under node against the native one, and
# the page in headless Chromium. Last the release (check-dist).
test: deps build build-sanitize web dist
	@cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	@cd $(SANITIZE) && VANT02_SOAK_TICKS=$(SANITIZE_SOAK_TICKS) \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)
	@tests/web/run.sh $(RELEASE) $(WASM) $(WEB)
	@tests/dist/check.sh $(DIST) $(WEB) $(JOBS)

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
	@$(EMSDK_ENV) node tools/web_pack.mjs $(WASM) $(RELEASE)/vant02-icon $(WEB)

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

# The fonts' every glyph as pictures, to look at after changing a font.
font-sheets: build
	@$(RELEASE)/vant02-font-sheets build/font-sheets

# Benchmarks of the real code, each against its target, then the measured
# pace, load and latency of the windowed game (on a private Xvfb) and of the
# page in headless Chromium.
bench: deps build web
	@$(RELEASE)/bench/bench_vant02 --benchmark_color=false; b=$$?; \
	  $(RELEASE)/bench/bench_window_measured; t=$$?; \
	  node bench/web_bench.mjs $(WEB); w=$$?; \
	  [ $$b -eq 0 ] && [ $$t -eq 0 ] && [ $$w -eq 0 ]

# The release in $(DIST): the Debian package, the page's zip and the source
# tarball, each stamped with the last commit's time.
dist: deps build web
	@tools/dist/deb.sh $(RELEASE) $(DIST) >/dev/null
	@tools/dist/web_zip.sh $(WEB) $(DIST) >/dev/null
	@tools/dist/source.sh $(DIST) >/dev/null
	@echo "the release is in $(DIST)"

# The release's checks (part of `make test`): lintian, the metainfo, the
# desktop entry, the unpacked package, the tarball in an empty folder, and
# each artifact made again byte for byte.
check-dist: dist
	@tests/dist/check.sh $(DIST) $(WEB) $(JOBS)

# Installs the package into this system, upgrades and removes it: as root,
# by hand, never from `make test`.
check-install: dist
	@tests/dist/check_install.sh $(DIST)

format:
	@clang-format-14 -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
