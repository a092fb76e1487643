# Every entry point installs what it needs first, so a fresh machine needs
# nothing but this checkout.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
ASAN_DIR := build/asan
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 300
# A compiler cache, where the machine has one, makes rebuilds in several
# checkouts cheap; CI works without it.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: deps build run test bench fuzz clean

deps:
	@bash scripts/install-deps.sh

$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)

$(ASAN_DIR)/build.ninja: | deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPRT_SANITIZE=ON $(LAUNCHER)

build: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Only what the examples need: prtview, which brings the module and its
# resource libraries, and the sample controls the hosted-controls panel
# shows; not the tests and the benchmarks.
RUN_TARGETS := prtview SampleControls
run: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target $(RUN_TARGETS)
	@mkdir -p out
	$(RELEASE_DIR)/tools/prtview/prtview --png out/demo.png examples/demo.tvp
	$(RELEASE_DIR)/tools/prtview/prtview --symbols examples/activex.sym --png out/activex.png examples/activex.tvp
	$(RELEASE_DIR)/tools/prtview/prtview --symbols examples/controls.sym --png out/controls.png examples/controls.tvp
	$(RELEASE_DIR)/tools/prtview/prtview --symbols examples/panelctl.sym --control "Panel control/Status=Ready" \
	  --png out/panelctl.png examples/panelctl.tvp
	$(RELEASE_DIR)/tools/prtview/prtview --symbols examples/values.sym --png out/values.png examples/values.tvp
	@echo out/demo.png out/activex.png out/controls.png out/panelctl.png out/values.png

test: deps $(ASAN_DIR)/build.ninja
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target benchmarks
	$(RELEASE_DIR)/bench/platform_bench
	$(RELEASE_DIR)/bench/panel_bench
	$(RELEASE_DIR)/bench/values_bench
	$(RELEASE_DIR)/bench/check_bench
	$(RELEASE_DIR)/bench/activex_bench
	$(RELEASE_DIR)/bench/soak_bench

# Runs a fuzzer for FUZZ_SECONDS: FUZZ_TARGET=panel_reader_fuzzer (panel
# files with a picture, the default) or bitmap_reader_fuzzer (pictures alone),
# starting from the seeds kept in the repository.
FUZZ_TARGET ?= panel_reader_fuzzer
FUZZ_SEEDS_panel_reader_fuzzer := fuzz/corpus
FUZZ_SEEDS_bitmap_reader_fuzzer := fuzz/bitmap_corpus resources/bitmaps
FUZZ_MAX_LEN_panel_reader_fuzzer := 8192
FUZZ_MAX_LEN_bitmap_reader_fuzzer := 16384
fuzz: deps
	@bash scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPRT_SANITIZE=ON -DPRT_FUZZ=ON $(LAUNCHER)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGET)
	@mkdir -p $(FUZZ_DIR)/corpus-$(FUZZ_TARGET)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp $(FUZZ_DIR)/fuzz/$(FUZZ_TARGET) \
	  -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=$(FUZZ_MAX_LEN_$(FUZZ_TARGET)) \
	  $(FUZZ_DIR)/corpus-$(FUZZ_TARGET) $(FUZZ_SEEDS_$(FUZZ_TARGET))

clean:
	rm -rf build out
