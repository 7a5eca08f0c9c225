# The two commands a player and a developer need:
#   make play   installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
CMAKE_ARGS ?=

.PHONY: play test build bench fuzz clean

build:
	scripts/setup $(BUILD) $(CMAKE_ARGS)

play: build
	$(BUILD)/vzlom $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure --parallel $$(nproc)

bench:
	VZLOM_SETUP_EXTRA="python3 xvfb xauth" scripts/setup build-bench -DVZLOM_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	bench/run build-bench

fuzz:
	fuzz/run $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz
