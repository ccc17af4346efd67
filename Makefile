# QUARDO Logger: `make run` builds and starts the program, `make test` builds and runs
# every test (the core libraries' tests a second time under address and undefined-behaviour
# sanitizers, in build-asan), `make bench` runs the benchmarks, `make fuzz` runs every
# fuzz target for a bounded time (clang, in build-fuzz). Each installs the Debian packages
# it needs when any is missing.

PACKAGES := cmake make g++ pkg-config qt6-base-dev qt6-serialport-dev libgl-dev \
            libsqlite3-dev libgtest-dev libgmock-dev fonts-liberation \
            poppler-utils xvfb xauth
# `make fuzz` needs clang with its sanitizer and fuzzer run-time as well.
FUZZ_PACKAGES := clang libclang-rt-14-dev
EXTRA_PACKAGES ?=
BUILD    ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
# The test programs of the core libraries, run again under the sanitizers.
ASAN_TESTS := common_tests platform_tests instrument_tests link_tests records_tests simulator_tests
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test test-asan run bench fuzz clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan

# Only the core test programs are built there (-O1 keeps them quick); ctest leaves out the
# placeholders of the programs not built.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	      -DQUARDO_SANITIZE=ON $(CMAKE_FLAGS)
	@# One target at a time: make builds several goals in parallel, and two goals that
	@# share a dependency would race on its object files.
	for t in $(ASAN_TESTS); do cmake --build $(ASAN_BUILD) -j $(JOBS) --target $$t || exit 1; done
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
	      ctest --output-on-failure -j $(JOBS) -E '_NOT_BUILT$$'

bench: build
	cmake --build $(BUILD) --target bench

fuzz:
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DQUARDO_FUZZ=ON -DQUARDO_WERROR=OFF -DQUARDO_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz

run: build
	$(BUILD)/src/app/quardo-logger

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
