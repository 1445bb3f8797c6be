# `make run` and `make test` do all the set-up on a fresh Debian 12 machine.
BUILD_DIR  ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
RUN_ARGS   ?=
BENCH_REPS ?= 5
BENCH_ARGS ?=
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test bench fuzz clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	$(BUILD_DIR)/app/bibbles $(RUN_ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS) --timeout 300

# Each benchmark program runs every benchmark BENCH_REPS times and prints the mean,
# median, standard deviation and coefficient of variation; compare ratios within one run.
bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; \
	  $$b --benchmark_repetitions=$(BENCH_REPS) --benchmark_report_aggregates_only=true $(BENCH_ARGS) || exit 1; done

# Not part of `make test`: the sanitized libFuzzer targets need clang-14 and
# libclang-rt-14-dev (`FUZZ_SECONDS=N` per target; at most 4 run at once).
fuzz:
	@tools/install-deps.sh fuzz
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBIBBLES_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ_DIR) --parallel $(JOBS) --target fuzz_targets
	@tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR)
