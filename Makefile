# Front door: `make run` sets everything up and runs the program's main job,
# `make test` sets everything up and runs the whole test suite.
PRESET ?= default
BUILD_DIR := build
CLI := $(BUILD_DIR)/bin/quorvane-cli
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake --preset $(PRESET)

configure: deps
	cmake --preset $(PRESET)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(CLI) default

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bin/qv_bench

clean:
	rm -rf $(BUILD_DIR)
