# A thin front over CMake: the real build lives in CMakeLists.txt.
BUILD ?= build
PACKAGES := g++ cmake ninja-build googletest libgtest-dev libgmock-dev libncurses-dev tmux python3

.PHONY: all build run test stress bench data deps clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then apt-get update && apt-get install -y $$missing; \
	  else sudo apt-get update && sudo apt-get install -y $$missing; fi; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja

build: $(BUILD)/build.ninja
	cmake --build $(BUILD)

# run/ is the user's working directory: reference files are refreshed from data/,
# the user's own files (setup, directory, fast lookups) are left alone.
run: build
	@mkdir -p run
	@for f in data/*; do case "$$(basename $$f)" in README.md) ;; *) cp -p "$$f" run/ ;; esac; done
	cd run && ../$(BUILD)/telo

test: build
	cd $(BUILD) && ctest --output-on-failure -j2

# The long forms of the load tests: hundreds of killed writes instead of a few dozen.
stress: build
	cd $(BUILD) && TELO_STRESS_KILLS=$${TELO_STRESS_KILLS:-400} ./tests_stress

bench: build
	@if [ -x bench/run_bench.sh ]; then bench/run_bench.sh $(BUILD); fi
	@if [ -x $(BUILD)/telo_bench ]; then $(BUILD)/telo_bench; fi

data:
	tools/make_data.sh

clean:
	rm -rf $(BUILD)
