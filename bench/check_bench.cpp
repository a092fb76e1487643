// prtview --check over folders of panels: the examples, and a generated
// folder of 1,000 panels of 200 elements each. One module serves every
// panel; nothing is painted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "checker.h"
#include "generated_panel.h"

namespace {

namespace fs = std::filesystem;

// Clean panels, as a folder under version control mostly holds: every
// picture they name exists.
fs::path WriteGeneratedFolder(int panels, int elements) {
  const fs::path folder = fs::temp_directory_path() / ("prt-check-bench-" + std::to_string(getpid()));
  fs::create_directories(folder / "pictures");
  fs::copy_file(PRT_SOURCE_DIR "/examples/bitmaps/dial.bmp", folder / "pictures/dial.bmp",
                fs::copy_options::overwrite_existing);
  for (int i = 0; i < panels; ++i)
    bench::WriteGeneratedPanel(folder / ("panel" + std::to_string(i) + ".tvp"), elements, "pictures/dial.bmp");
  return folder;
}

void RunCheck(benchmark::State& state, const std::string& path, int expectedStatus) {
  prtview::Options options;
  options.check = true;
  options.panelFiles = {path};
  for (auto _ : state) {
    std::ostringstream out;
    if (prtview::RunCheck(options, out) != expectedStatus) state.SkipWithError(("unexpected result: " + out.str()).c_str());
    benchmark::DoNotOptimize(out);
  }
}

// The demo names a missing picture on purpose: one warning, status 0.
void BM_CheckExamples(benchmark::State& state) { RunCheck(state, PRT_SOURCE_DIR "/examples", 0); }
BENCHMARK(BM_CheckExamples)->Unit(benchmark::kMillisecond);

void BM_CheckGeneratedFolder(benchmark::State& state) {
  const int panels = int(state.range(0)), elements = int(state.range(1));
  const fs::path folder = WriteGeneratedFolder(panels, elements);
  RunCheck(state, folder.string(), 0);
  fs::remove_all(folder);
  state.counters["panels"] = panels;
  state.counters["elements"] = double(panels) * elements;
  state.counters["us_per_element"] = benchmark::Counter(double(panels) * elements * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckGeneratedFolder)->Args({1000, 200})->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
