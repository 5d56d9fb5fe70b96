# Front door: `make run` and `make test` install what is missing, build and go.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /opt/corvane

.PHONY: all deps configure build run run-iconswap test bench monkey fuzz install package clean format format-check

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds the program only (the sample profile goes beside it when it has
# none) and starts it on the user's display, or a private Xvfb without one.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target profilegen
	@scripts/with-display $(BUILD)/profilegen/profilegen

# iconswap works on corvane.exe beside itself. A first run gets a real Windows
# executable there (a launcher that python3-distlib ships) and a sample icon
# file to drop or browse for; files already there are left alone.
ICONSWAP_DIR = $(BUILD)/iconswap
ICONSWAP_SAMPLE_EXE ?= /usr/lib/python3/dist-packages/distlib/w32.exe
run-iconswap: build
	@[ -e $(ICONSWAP_DIR)/corvane.exe ] || cp $(ICONSWAP_SAMPLE_EXE) $(ICONSWAP_DIR)/corvane.exe
	@[ -e $(ICONSWAP_DIR)/sample.ico ] || cp $(ICONSWAP_DIR)/res/sample.ico $(ICONSWAP_DIR)/sample.ico
	@scripts/with-display $(ICONSWAP_DIR)/iconswap

test: build
	@scripts/with-display ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@scripts/run-benchmarks $(BUILD)

# Long random-input runs: 100,000 events per program (the suite runs 10,000).
MONKEY_EVENTS ?= 100000
MONKEY_SEED ?= 1
monkey: configure
	@cmake --build $(BUILD) -j $(JOBS) --target monkey_profilegen monkey_iconswap
	@$(BUILD)/monkey/monkey_profilegen --seed $(MONKEY_SEED) --events $(MONKEY_EVENTS)
	@$(BUILD)/monkey/monkey_iconswap --seed $(MONKEY_SEED) --events $(MONKEY_EVENTS)

fuzz: deps
	@scripts/run-fuzzers 60

# The browser folder: PREFIX/profilegen, PREFIX/iconswap, desktop entries and
# icons under PREFIX/share. Install into the browser's own folder to point the
# programs at it.
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

# The .deb: build/corvane-tools_<version>_<arch>.deb. scripts/check-package
# checks it as a clean machine would install it.
package: build
	@rm -f $(BUILD)/corvane-tools_*.deb
	@cd $(BUILD) && cpack -G DEB

# Formats the tracked *.h/*.cpp in place with .clang-format; format-check only
# lists the files that would change (and fails when there are any).
format:
	@scripts/format

format-check:
	@scripts/format --check

clean:
	rm -rf $(BUILD) build-asan build-fuzz
