# The two commands of the README:
#   make run    builds the program and starts it against the stand-in back end with demo data
#   make test   installs what is missing, builds with the sanitizers and runs every test
.PHONY: run test build bench clean

JOBS ?= $(shell nproc)

run:
	scripts/install-deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/run-demo

test:
	scripts/install-deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench:
	scripts/install-deps --tools
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)

clean:
	rm -rf build
