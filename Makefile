# The two commands: `make run` and `make test`. `make bench` runs the benchmarks,
# `make install` installs the program under PREFIX. JOBS bounds the parallel jobs of every
# build and of the test run (default: every core). The test run takes half as many again:
# a window test waits for its threads a fifth of its time or more, and the cores would idle.
RELEASE_DIR := build/release
TEST_DIR    := build/test
BENCH_DIR   := build/bench
JOBS        ?= $(shell nproc)
TEST_JOBS   := $(shell echo $$(( $(JOBS) + $(JOBS) / 2 )))
PREFIX      ?= $(HOME)/.local
# Ninja for a new build folder; one that CMake alone configured keeps its own generator.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)

.PHONY: run test bench install deps clean

deps:
	bash scripts/install-deps.sh

run: deps
	cmake -S . -B $(RELEASE_DIR) $(call generator,$(RELEASE_DIR)) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) --target vorkenta -j $(JOBS)
	./$(RELEASE_DIR)/vorkenta

test: deps
	cmake -S . -B $(TEST_DIR) $(call generator,$(TEST_DIR)) -DCMAKE_BUILD_TYPE=Debug -DVORKENTA_TESTS=ON -DVORKENTA_SANITIZE=ON \
		-DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(TEST_DIR) --output-on-failure -j $(TEST_JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) $(call generator,$(BENCH_DIR)) -DCMAKE_BUILD_TYPE=Release -DVORKENTA_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

install: deps
	cmake -S . -B $(RELEASE_DIR) $(call generator,$(RELEASE_DIR)) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) --target vorkenta -j $(JOBS)
	cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

clean:
	rm -rf build
