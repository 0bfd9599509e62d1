# make run    install what is missing, build, start the game
# make test   install what is missing, build, run every test (real-window tests included)
# make bench  build and print the figures
MAKEFLAGS += --no-print-directory
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

FUZZ_SECONDS ?= 600
SOAK_SEEDS ?= 2000

.PHONY: all deps configure build run test bench soak fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/zelmora

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	@bash bench/run-all $(BUILD)

# A long random-play soak: many seeds, hours of game time each run of the driver.
soak: build
	$(BUILD)/bin/zelmora-soak --seeds $(SOAK_SEEDS) --game-minutes 60

# The script fuzzer, built with clang, seeded with the driver scripts of the tests.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZELMORA_FRONTEND=OFF -DZELMORA_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target zelmora-script-fuzz
	@mkdir -p build-fuzz/corpus && cp tests/scenarios/*.zsim build-fuzz/corpus/
	build-fuzz/bin/zelmora-script-fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 build-fuzz/corpus

clean:
	rm -rf $(BUILD) build-fuzz
