# A thin front over CMake: the real build lives in CMakeLists.txt.
BUILD ?= build
PACKAGES := g++ cmake ninja-build googletest libgtest-dev libgmock-dev libncurses-dev libcctz-dev tzdata tmux python3 \
  mandoc python3-vobject

# Where `make install` puts the program (PREFIX/bin), its companion (PREFIX/libexec/telo),
# its reference files (PREFIX/share/telo), its manual page (PREFIX/share/man/man1) and its
# bash completion; DESTDIR stages the whole tree elsewhere. Installing builds in a folder
# of its own, configured for PREFIX, so that build/ keeps the default prefix and neither
# `make test` nor `make run` reads what was installed last. The recipes read these three
# from the environment, quoted, so that a path with blanks is one path and nothing in it
# runs as a command.
PREFIX ?= /usr/local
DESTDIR ?=
INSTALL_BUILD ?= build-install
export PREFIX DESTDIR INSTALL_BUILD

# The sanitizer build (unit tests under AddressSanitizer and UndefinedBehaviorSanitizer) and
# the fuzzing build live in folders of their own.
ASAN_BUILD ?= build-asan
ASAN_PACKAGES := libasan8 libubsan1
# The program's own crash handlers restore the terminal and are under test: the sanitizer
# leaves those signals to them.
ASAN_OPTIONS := detect_leaks=1:handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0
SANITIZER_ENV = ASAN_OPTIONS=$(ASAN_OPTIONS) UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan_suppressions.txt
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev

.PHONY: all build run test test-load test-asan stress fuzz bench data deps clean install uninstall

all: build

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then apt-get update && apt-get install -y $$missing; \
	  else sudo apt-get update && sudo apt-get install -y $$missing; fi; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B "$(BUILD)" -G Ninja

build: $(BUILD)/build.ninja
	cmake --build "$(BUILD)"

# run/ is the user's working directory: reference files are refreshed from data/,
# the user's own files (setup, directory, fast lookups) are left alone.
run: build
	@mkdir -p run
	@for f in data/*; do case "$$(basename $$f)" in README.md) ;; *) cp -p "$$f" run/ ;; esac; done
	@cp -p tools/ZOZEZUDO run/
	cd run && "../$(BUILD)/telo"

install uninstall: | deps
	tools/install.sh $@

# CTEST_FLAGS: more for ctest (CI asks for a JUnit file, to find skipped cases in it).
test: build
	cd "$(BUILD)" && ctest --output-on-failure -j2 $(CTEST_FLAGS)

# make test while every core is kept busy: waits on screens and process ends must hold.
test-load: build
	tools/with_load.sh $(MAKE) --no-print-directory test

# The long forms of the load tests: hundreds of killed writes instead of a few dozen.
stress: build
	cd "$(BUILD)" && TELO_STRESS_KILLS=$${TELO_STRESS_KILLS:-400} ./tests_stress

# Unit tests and fuzz replays (the damaged contents' roads among them), then the end-to-end
# damaged-file roads, whose reads past a buffer only a sanitizer shows; the other
# end-to-end tests drive the normal build.
test-asan:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(ASAN_PACKAGES)"
	@[ -f "$(ASAN_BUILD)/build.ninja" ] || cmake -S . -B "$(ASAN_BUILD)" -G Ninja -DTELO_SANITIZE=ON
	cmake --build "$(ASAN_BUILD)"
	cd "$(ASAN_BUILD)" && $(SANITIZER_ENV) ctest --output-on-failure -j8 -E '^e2e_'
	cd "$(ASAN_BUILD)" && $(SANITIZER_ENV) ctest --output-on-failure -R '^e2e_test_damaged_files$$'

# Each fuzz target runs for FUZZ_SECONDS on its corpus; what it finds lands in
# tests/fuzz/crashes/<target>/, which `make test` replays from then on.
fuzz:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	@[ -f "$(FUZZ_BUILD)/build.ninja" ] || cmake -S . -B "$(FUZZ_BUILD)" -G Ninja -DTELO_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build "$(FUZZ_BUILD)" --target fuzz_targets
	tests/fuzz/run_fuzz.sh "$(FUZZ_BUILD)" $(FUZZ_SECONDS)

bench: build
	@if [ -x bench/run_bench.sh ]; then bench/run_bench.sh "$(BUILD)"; fi
	@if [ -x "$(BUILD)/telo_bench" ]; then "$(BUILD)/telo_bench"; fi

data:
	tools/make_data.sh

clean:
	rm -rf "$(BUILD)" "$(ASAN_BUILD)" "$(FUZZ_BUILD)" "$(INSTALL_BUILD)"
