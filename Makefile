# The two commands of the README. Each installs what is missing, configures, builds, then runs.

.PHONY: run test bench deps format clean

deps:
	@scripts/install-deps

run: deps
	cmake --preset release -DWRECKYARD_TESTS=OFF -DWRECKYARD_BENCH=OFF
	cmake --build --preset release --target wreckyard
	build/release/src/app/wreckyard $(ARGS)

test: deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev -j $$(nproc)

bench: deps
	cmake --preset release -DWRECKYARD_TESTS=OFF -DWRECKYARD_BENCH=ON
	cmake --build --preset release
	for b in build/release/bench/*_bench; do $$b $(ARGS) || exit 1; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build
