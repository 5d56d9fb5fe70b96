# Front door: `make run` and `make test` install what is missing, build and go.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /opt/corvane

.PHONY: all deps configure build run test bench fuzz install package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/profilegen/profilegen ]; then \
	    scripts/with-display $(BUILD)/profilegen/profilegen; \
	else \
	    echo "Built the libraries and tests; the profilegen program is not part of the build yet."; \
	fi

test: build
	@scripts/with-display ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@scripts/run-benchmarks $(BUILD)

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

clean:
	rm -rf $(BUILD) build-asan build-fuzz
