# Front door: `make run` sets everything up and runs the program's main job,
# `make test` sets everything up and runs the whole test suite.
PRESET ?= default
BUILD_DIR := build
CLI := $(BUILD_DIR)/bin/quorvane-cli
APP := $(BUILD_DIR)/bin/quorvane
CATALOGUE := $(BUILD_DIR)/share/quorvane/qvt.db
SHOTS := $(BUILD_DIR)/screenshots
JOBS ?= $(shell nproc)

.PHONY: all deps configure build build-all run test bench screenshots package fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake --preset $(PRESET)

configure: deps
	cmake --preset $(PRESET)

# The two programs and their data only; tests, benchmarks and tools are built by build-all.
build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-all: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target all qv_everything

# With a display: the desktop program (the catalogue is built first when missing, with
# progress in the terminal). Without one: the default table as text. Both use the build
# tree's catalogue, named explicitly (an installed program looks in the user's data
# folder, then in its own share/quorvane).
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  [ -f $(CATALOGUE) ] || $(CLI) catalogue build --out $(CATALOGUE); \
	  $(APP) --catalogue $(CATALOGUE); \
	else \
	  $(CLI) default --catalogue $(CATALOGUE); \
	  echo "No display here: the desktop program starts with '$(APP)' on a desktop," >&2; \
	  echo "or without one under 'xvfb-run -a $(APP)'." >&2; \
	fi

test: build-all
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target qv_bench
	$(BUILD_DIR)/bin/qv_bench

# PNGs of the main window with each table type and of each dialog, rendered offscreen
# over a catalogue of the years 1940..2060 (built once, in a few seconds), on a 1600x1000
# screen (the offscreen platform's own 800x600 squeezes the wider dialogs); then the main
# window and two dialogs in a dark palette (dark-*.png) and at scale 2 (scale2-*.png).
screenshots: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvane-screenshots
	@mkdir -p $(SHOTS)
	@[ -f $(SHOTS)/qvt.db ] || $(CLI) catalogue build --from 1940 --to 2060 --out $(SHOTS)/qvt.db --no-progress
	@printf '{"screens":[{"name":"S","x":0,"y":0,"width":1600,"height":1000,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}\n' > $(SHOTS)/screen-1600x1000.json
	QT_QPA_PLATFORM=offscreen:configfile=$(SHOTS)/screen-1600x1000.json $(BUILD_DIR)/bin/quorvane-screenshots --catalogue $(SHOTS)/qvt.db --out $(SHOTS)
	QT_QPA_PLATFORM=offscreen:configfile=$(SHOTS)/screen-1600x1000.json $(BUILD_DIR)/bin/quorvane-screenshots --catalogue $(SHOTS)/qvt.db --out $(SHOTS) --variant dark
	QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen:configfile=$(SHOTS)/screen-1600x1000.json \
	  $(BUILD_DIR)/bin/quorvane-screenshots --catalogue $(SHOTS)/qvt.db --out $(SHOTS) --variant scale2

# A Debian package of the program, its data (the catalogue too when it has been built)
# and its desktop files, in build/package.
package: build
	cmake --build $(BUILD_DIR) --target package

# The document reader and the text readers under libFuzzer for FUZZ_SECONDS each (default 300) in build-fuzz;
# installs clang when missing. Not run by the test suite.
fuzz:
	bash scripts/fuzz.sh

clean:
	rm -rf $(BUILD_DIR)
