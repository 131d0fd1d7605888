# The two commands of the README:
#   make run    builds the program and starts it against the stand-in back end with demo data
#   make test   installs what is missing, builds with the sanitizers and runs every test
# and beside them:
#   make fuzz   builds the fuzz targets with clang and runs each for FUZZ_SECONDS (docs/fuzzing.md)
.PHONY: run test build bench fuzz clean

JOBS ?= $(shell nproc)
# Most tests wait (for the stand-in back end, a process, a file) more than they compute, so a few
# more run at once than there are cores.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + ($(JOBS) + 1) / 2 )))

run:
	scripts/install-deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/run-demo

test:
	scripts/install-deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(TEST_JOBS)

# Seconds per target, targets at once, and which targets (all when empty).
FUZZ_SECONDS ?= 600
FUZZ_PARALLEL ?= 2
FUZZ_TARGETS ?=

# The build preset fuzz builds only the fuzz targets and the libraries they link.
fuzz:
	scripts/install-deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) fuzz/run $(FUZZ_TARGETS)

bench:
	scripts/install-deps --tools
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)

clean:
	rm -rf build
