# make run    install what is missing, build, start the game
# make check  build only the core and run its tests: unit, driver scripts, soak (seconds; no X,
#             no print server, no sound)
# make test   install what is missing, build, run every test (real-window tests included)
# make bench  build and print the figures
# make package  build the Debian package (zelmora_VERSION_ARCH.deb in the build folder); the
#               same commit packs to the same bytes (dated at SOURCE_DATE_EPOCH, else the commit)
# make format  lay out every C and C++ file by .clang-format (needs clang-format)
# make web      build the browser edition's page into build-web/site; make web-run serves it
MAKEFLAGS += --no-print-directory
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

SAN_BUILD ?= build-sanitize
WEB_BUILD ?= build-web
# emscripten's optimiser needs Debian's node modules, whichever node comes first on PATH.
WEB_ENV = NODE_PATH=/usr/share/nodejs
FUZZ_SECONDS ?= 600
SOAK_SEEDS ?= 2000

.PHONY: all deps configure build run check test test-sanitize bench soak fuzz package format clean \
  web-configure web-driver web web-run

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/zelmora

# The core's tests only: what they need is built, nothing of the front end.
check: configure
	@cmake --build $(BUILD) -j$(JOBS) --target zelmora-check
	cd $(BUILD) && ctest -L core --output-on-failure -j$(JOBS)

test: build web-driver
	@$(MAKE) web
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	@$(MAKE) test-sanitize
	@$(MAKE) fuzz FUZZ_SECONDS=30

# The whole suite again in an AddressSanitizer + UndefinedBehaviorSanitizer build, leaks included.
test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DZELMORA_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j$(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

bench: build
	@bash bench/run-all $(BUILD)

package: build
	cd $(BUILD) && cpack

# A long random-play soak: many seeds, hours of game time each run of the driver.
soak: build
	$(BUILD)/bin/zelmora-soak --seeds $(SOAK_SEEDS) --game-minutes 60

# The script fuzzer, built with clang, seeded with the driver scripts of the tests.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZELMORA_FRONTEND=OFF -DZELMORA_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target zelmora-script-fuzz
	@mkdir -p build-fuzz/corpus && cp tests/scenarios/*.zsim build-fuzz/corpus/
	build-fuzz/bin/zelmora-script-fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 build-fuzz/corpus

format:
	@command -v clang-format >/dev/null || { echo "make format: needs clang-format (apt-get install clang-format)" >&2; exit 2; }
	git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format -i

# The browser edition: the core compiled to WebAssembly with emscripten, in a build folder of its
# own; the native build never needs emscripten.
web-configure: deps
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DZELMORA_FRONTEND=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null

# The driver and the scenario tables for Node.js: the web tests of `make test` run them.
web-driver: web-configure
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS) --target zelmora-sim zelmora_scenario_tables

# The page: HTML, script, WebAssembly and the font with its licence, in $(WEB_BUILD)/site.
web: web-configure
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS) --target zelmora-web
	@echo "web: the page is in $(WEB_BUILD)/site"

WEB_PORT ?= 8000
# Serves the page on this machine only.
web-run: web
	@echo "Zelmora im Browser: http://127.0.0.1:$(WEB_PORT)/"
	cd $(WEB_BUILD)/site && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-fuzz $(WEB_BUILD)
