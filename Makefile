BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The tests run beside a throwaway PostgreSQL server that the script starts and stops.
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen bash $(CURDIR)/scripts/with-postgres.sh \
		ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD_DIR)/app/giften-host/giften-host
