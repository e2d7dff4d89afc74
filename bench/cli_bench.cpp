// borvik-cli from process start to exit: render for an empty log and the
// largest logs, what a script that exports pictures waits for; and a batch
// import of a whole open-data download to Borvik log files.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_io.h"
#include "support/large_logs.h"

extern char** environ;

namespace {

using namespace borvik;
using testing::LogKind;

// A scratch folder for the layer files and pictures, removed at the end.
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::string name =
        (std::filesystem::temp_directory_path() / "borvik-cli-bench-XXXXXX").string();
    path = mkdtemp(name.data());
  }
  ~Scratch() { std::filesystem::remove_all(path); }
};

bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_CliRender(benchmark::State& state) {
  const auto kind = static_cast<LogKind>(state.range(0));
  const testing::LargeLog log(kind, 1, 0);
  const Scratch scratch;
  const auto in = scratch.path / "log.csv";
  if (!files::WriteFileAtomic(in, log.Csv())) {
    state.SkipWithError("cannot write the layer file");
    return;
  }
  const std::vector<std::string> args{BORVIK_CLI, "render", in.string(),
                                      (scratch.path / "log.png").string(), "--legend"};
  for (auto _ : state) {
    if (!Run(args)) {
      state.SkipWithError("borvik-cli render failed");
      return;
    }
  }
  state.SetLabel(testing::LogName(kind));
}
BENCHMARK(BM_CliRender)
    ->ArgName("log")
    ->Arg(static_cast<int>(LogKind::kEmpty))
    ->Arg(static_cast<int>(LogKind::kCrossing))
    ->Arg(static_cast<int>(LogKind::kMetre))
    ->Arg(static_cast<int>(LogKind::kTenth))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();


// 7,500 exchange files, the size of a prefecture's open-data download: the
// shared real files and deliveries linked over and over under new names, so
// the batch holds every version and encoding the tests know.
void BM_CliImportBatch(benchmark::State& state) {
  constexpr int kFiles = 7500;
  std::vector<std::filesystem::path> sources;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(BORVIK_SOURCE_DIR "/tests/data/exchange")) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".xml" || ext == ".XML") &&
        entry.path().filename() != "BORING.XML")
      sources.push_back(entry.path());
  }
  const Scratch scratch;
  std::filesystem::create_directory(scratch.path / "in");
  std::vector<std::string> args{BORVIK_CLI, "import"};
  for (int i = 0; i < kFiles; ++i) {
    const auto link = scratch.path / "in" / ("BED" + std::to_string(i) + ".xml");
    std::error_code ec;
    std::filesystem::create_hard_link(sources[i % sources.size()], link, ec);
    if (ec) std::filesystem::copy_file(sources[i % sources.size()], link, ec);
    if (ec) {
      state.SkipWithError("cannot link the exchange files");
      return;
    }
    args.push_back(link.string());
  }
  const auto out = scratch.path / "out";
  args.insert(args.end(), {"--out", out.string(), "--format", "borvik"});
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(out);
    std::filesystem::create_directory(out);
    state.ResumeTiming();
    // Files the import refuses still count: the run is over all of them.
    Run(args);
  }
  state.counters["files"] = kFiles;
}
BENCHMARK(BM_CliImportBatch)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
