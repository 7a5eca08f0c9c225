# The two commands a player and a developer need:
#   make play   installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test
#   make web    the same for the browser: builds the web version and serves it on 127.0.0.1
#   make web-test  builds it and runs the browser tests in headless chromium
BUILD ?= build
CMAKE_ARGS ?=
WEB_BUILD ?= build-web
WEB_PORT ?= 8080

.PHONY: play test build bench fuzz clean web web-build web-test web-bench

build:
	scripts/setup $(BUILD) $(CMAKE_ARGS)

play: build
	$(BUILD)/vzlom $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure --parallel $$(nproc)

web-build:
	scripts/setup-web $(WEB_BUILD) $(WEB_CMAKE_ARGS)

web: web-build
	node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

web-test: web-build
	NODE_PATH=/usr/share/nodejs node --no-experimental-fetch $(WEB_BUILD)/vzlom_number_text_check.js
	cd web/tests && VZLOM_WEB_SITE=$(CURDIR)/$(WEB_BUILD)/site VZLOM_DESKTOP=$(CURDIR)/$(BUILD)/vzlom node --test --test-concurrency=1 .

web-bench:
	VZLOM_WEB_BENCH=1 scripts/setup-web $(WEB_BUILD) $(WEB_CMAKE_ARGS)
	node web/bench/run.mjs $(WEB_BUILD)

bench:
	VZLOM_SETUP_EXTRA="python3 xvfb xauth" scripts/setup build-bench -DVZLOM_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	bench/run build-bench

fuzz:
	fuzz/run $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz $(WEB_BUILD)
