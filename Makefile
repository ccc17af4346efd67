# QUARDO Logger: `make run` builds and starts the program, `make test` builds and runs
# every test (the core libraries' tests a second time under address and undefined-behaviour
# sanitizers, in build-asan), `make bench` runs the benchmarks, `make fuzz` runs every
# fuzz target for a bounded time (clang, in build-fuzz), `make check-files` compiles every
# file on its own (in build-files). Each installs the Debian packages it needs when any is
# missing.

# strace: a test traces an import's calls to the system to see that each value file is on the
# disk before the rows that name it are committed.
# ninja-build, lld: a new build tree is made for Ninja, which keeps every core compiling up to
# the last link, and links with LLVM's linker (see `generator` below and cmake/Quardo.cmake).
# fonts-dejavu-core, fonts-urw-base35: the tests of captions at a wider program font (DejaVu
# Sans) and of the font chooser's choice of a family's weight (URW Bookman) run on these faces
# and are skipped where they are missing.
PACKAGES := cmake ninja-build make g++ lld pkg-config qt6-base-dev qt6-serialport-dev libgl-dev \
            libsqlite3-dev libgtest-dev libgmock-dev fonts-liberation fonts-dejavu-core fonts-urw-base35 \
            poppler-utils xvfb xauth strace
# `make fuzz` needs clang with its sanitizer and fuzzer run-time as well (the run-time of the
# default clang, whatever its version).
FUZZ_PACKAGES := clang libclang-rt-dev
EXTRA_PACKAGES ?=
BUILD    ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FILES_BUILD ?= build-files
FUZZ_SECONDS ?= 20
JOBS     ?= $(shell nproc)
# The tests labelled `pty` (the real link on a pseudo-terminal, whole programs started by a
# test) mostly wait: ctest runs them at this parallelism once the others are through.
PTY_JOBS ?= $(shell echo $$(( $(JOBS) * 3 )))
# One ctest run: the computing tests at JOBS, then the waiting ones at PTY_JOBS.
CTEST_COMPUTING = QT_QPA_PLATFORM=offscreen ctest --output-on-failure -LE '^pty$$' -j $(JOBS)
CTEST_WAITING = QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L '^pty$$' -j $(PTY_JOBS)
CTEST_RUN = $(CTEST_COMPUTING) && $(CTEST_WAITING)
CMAKE_FLAGS ?=
GENERATOR ?= Ninja
# The generator of a tree not configured yet; a tree configured before keeps its own (CMake
# refuses another).
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G "$(GENERATOR)")
# The sanitizer tree compiles the test programs' own files without optimising: they are
# compiled optimised in the plain tree, with its warnings that need the optimiser, and the
# sanitizers check every access of unoptimised code too, for about half the compile time.
ASAN_TEST_FLAGS ?= -O0 -g1

.PHONY: all deps configure build test test-asan run bench fuzz check-files clean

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
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The sanitizer tree defines only the core test programs (the ones marked SANITIZED in tests/),
# all built by the one target test_programs (its libraries at -O1, which keeps the tests quick).
ASAN_CONFIGURE = cmake -S . -B $(ASAN_BUILD) $(call generator,$(ASAN_BUILD)) -DCMAKE_BUILD_TYPE=Debug \
                 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DQUARDO_TEST_FLAGS="$(ASAN_TEST_FLAGS)" \
                 -DQUARDO_SANITIZE=ON $(CMAKE_FLAGS)
ASAN_BUILD_PROGRAMS = cmake --build $(ASAN_BUILD) -j $(JOBS) --target test_programs
ASAN_CTEST_RUN = cd $(ASAN_BUILD) && export UBSAN_OPTIONS=print_stacktrace=1 && $(CTEST_RUN)

# While the plain tree's waiting tests run, the sanitizer tree compiles at a lower priority
# (nice), on the processors they leave idle; its output is shown once they are through.
test: build
	cd $(BUILD) && $(CTEST_COMPUTING)
	$(ASAN_CONFIGURE)
	@log=$(ASAN_BUILD)/test_programs.log; \
	nice -n 10 $(ASAN_BUILD_PROGRAMS) > $$log 2>&1 & built=$$!; \
	(cd $(BUILD) && $(CTEST_WAITING)); tested=$$?; \
	wait $$built; compiled=$$?; \
	echo "-- $(ASAN_BUILD_PROGRAMS) (while the waiting tests ran):"; cat $$log; \
	[ $$tested = 0 ] && [ $$compiled = 0 ]
	$(ASAN_CTEST_RUN)

test-asan: deps
	$(ASAN_CONFIGURE)
	$(ASAN_BUILD_PROGRAMS)
	$(ASAN_CTEST_RUN)

bench: build
	cmake --build $(BUILD) --target bench

fuzz:
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_BUILD) $(call generator,$(FUZZ_BUILD)) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DQUARDO_FUZZ=ON -DQUARDO_WERROR=OFF -DQUARDO_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz

# Every file of the program, the tools, the tests, the benchmarks and the fuzz targets
# compiled on its own: no unity batches (a file that builds only after the files before it in
# its batch fails here), no precompiled headers (nor one that builds only with what they
# bring), without optimising or debug information, which keeps it quick. The benchmarks are
# built, not run; the fuzz targets' files are compiled with the compiler at hand, not linked
# (QUARDO_CHECK_FILES). Run it before a submission that adds or moves files; the tree is kept,
# so a second run compiles only what changed. Ninja goes on past a file that fails, so one run
# names them all.
check-files: deps
	cmake -S . -B $(FILES_BUILD) $(call generator,$(FILES_BUILD)) -DCMAKE_BUILD_TYPE=Debug \
	      -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DQUARDO_TEST_FLAGS=-O0 -DQUARDO_UNITY=OFF -DQUARDO_PCH=OFF \
	      -DQUARDO_CHECK_FILES=ON $(CMAKE_FLAGS)
	cmake --build $(FILES_BUILD) -j $(JOBS) $$(test -f $(FILES_BUILD)/build.ninja && echo -- -k 0)

# Only the program itself, not the tests and tools.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target quardo-logger
	$(BUILD)/src/app/quardo-logger

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(FILES_BUILD)
