# ZELBO: the two commands of the README do all the set-up.
#   make run    configure, build and start the program
#   make test   configure, build and run every test
#   make bench  the benchmarks
#   make test-sanitize   the tests again under AddressSanitizer and UBSan
#   make fuzz   the libFuzzer targets, FUZZ_SECONDS each

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 20
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test bench test-sanitize fuzz deps run-deps clean

all: build

deps:
	@tools/check-deps

run-deps:
	@tools/check-deps --run

# Configuring again each time is quick, and picks up test libraries that
# were installed after the first build.
build: run-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/zelbo

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps build
	$(BUILD)/bench/zelbo_bench
	@if [ -d $(BUILD)/python/zelbo ]; then PYTHONPATH=$(BUILD)/python /usr/bin/python3 bench/python_bench.py; \
	else echo "Python module not built: its benchmark is left out"; fi

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELBO_SANITIZE=ON -DZELBO_BENCHMARKS=OFF >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	tools/run-fuzzers $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
