// Loading and saving the largest borehole a Borvik log file holds in
// practice: 999 layers with their notes, 999 descriptions of 60 to 200
// characters, 1,000 SPT tests and the rest of the details.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "files/borvik_file.h"
#include "files/file_io.h"
#include "support/borehole_logs.h"

namespace {

using namespace borvik;

void BM_FormatBorvikFile(benchmark::State& state) {
  const auto log = testing::FullBorehole();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string text = files::FormatBorvikFile(*log);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["file_kB"] = static_cast<double>(size) / 1024.0;
}
BENCHMARK(BM_FormatBorvikFile)->Unit(benchmark::kMillisecond);

void BM_ParseBorvikFile(benchmark::State& state) {
  const std::string text = files::FormatBorvikFile(*testing::FullBorehole());
  auto log = std::make_unique<model::Document>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(static_cast<bool>(files::ParseBorvikFile(text, *log)));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseBorvikFile)->Unit(benchmark::kMillisecond);

// From the disk: the file is in the page cache after the first read, as it
// is when a user opens a file just saved.
void BM_ReadBorvikFile(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "borvik-bench-full.borvik";
  files::WriteFileAtomic(path, files::FormatBorvikFile(*testing::FullBorehole()));
  auto log = std::make_unique<model::Document>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(static_cast<bool>(files::ReadBorvikFile(path, *log)));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadBorvikFile)->Unit(benchmark::kMillisecond);

// What saving does with a log just loaded: the whole file again.
void BM_LoadAndSaveBorvikFile(benchmark::State& state) {
  const std::string text = files::FormatBorvikFile(*testing::FullBorehole());
  auto log = std::make_unique<model::Document>();
  for (auto _ : state) {
    files::ParseBorvikFile(text, *log);
    benchmark::DoNotOptimize(files::FormatBorvikFile(*log).data());
  }
}
BENCHMARK(BM_LoadAndSaveBorvikFile)->Unit(benchmark::kMillisecond);

}  // namespace
