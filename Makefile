# The two commands of the README. Each installs what is missing, configures, builds, then runs.

.PHONY: run test test-clang test-thread ci tidy bench soak deps format clean install uninstall fuzz fuzz-ci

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

# The two sanitizer builds that CI runs besides `make test`: clang's AddressSanitizer and
# UndefinedBehaviorSanitizer, and ThreadSanitizer over the engine and storage tests (settings
# are saved on a writer thread).
test-clang: deps
	cmake --preset clang-asan
	cmake --build --preset clang-asan
	ctest --preset clang-asan -j $$(nproc)

test-thread: deps
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan -j $$(nproc)

ci: test test-clang test-thread fuzz-ci

# The libFuzzer targets of fuzz/ (clang, ASan + UBSan), FUZZ_SECONDS each, one per core at a
# time; any crash, leak or sanitizer report fails. `make test` replays their corpora instead.
FUZZ_SECONDS ?= 180
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/run-fuzz $(FUZZ_SECONDS)

fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=60

# Long plays under the sanitizers, with every frame's invariants checked, and SOAK_KILLS kills
# of each kind of save (tests/soak).
SOAK_MATCHES ?= 30
SOAK_FRAMES ?= 100000
SOAK_KILLS ?= 1000
soak: deps
	cmake --preset dev
	cmake --build --preset dev --target wreckyard_soak save_kill_soak
	build/dev/tests/wreckyard_soak matches Demo $(SOAK_MATCHES)
	build/dev/tests/wreckyard_soak matches Snow1 $(SOAK_MATCHES)
	build/dev/tests/wreckyard_soak monkey $(SOAK_FRAMES)
	build/dev/tests/save_kill_soak --cycles $(SOAK_KILLS)

# clang-tidy over FILES (default: every .cpp file of src/) with clang's compile database.
tidy: deps
	cmake --preset tidy
	scripts/run-tidy $(FILES)

bench: deps
	cmake --preset release -DWRECKYARD_TESTS=OFF -DWRECKYARD_BENCH=ON
	cmake --build --preset release
	for b in build/release/bench/*_bench; do $$b $(ARGS) || exit 1; done

# The release build installed under PREFIX (DESTDIR stages it elsewhere); uninstall removes
# what the last install from build/release wrote.
PREFIX ?= /usr/local
install: deps
	cmake --preset release -DWRECKYARD_TESTS=OFF -DWRECKYARD_BENCH=OFF
	cmake --build --preset release
	cmake --install build/release --prefix $(PREFIX)

uninstall:
	cmake -DMANIFEST=build/release/install_manifest.txt -P packaging/uninstall.cmake

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build
