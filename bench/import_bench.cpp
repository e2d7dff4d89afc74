// The boring exchange import: real files end to end (decoding, XML, name
// rules, samples, details), the name rules alone, the rules file read at
// every import, and the hostile sizes: many element names, many rules.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "exchange/import.h"
#include "files/file_io.h"
#include "files/log_file.h"

namespace {

using namespace borvik;

std::string Read(const std::string& relative) {
  std::string bytes;
  if (!files::ReadWholeFile(BORVIK_SOURCE_DIR "/" + relative, bytes, files::kMaxExchangeFileBytes))
    std::abort();
  return bytes;
}

exchange::NameRules Rules() {
  exchange::NameRules rules;
  if (!rules.Add(Read("data/exchange/names.csv"), "names.csv")) std::abort();
  return rules;
}

// 17 layers, 14 samples, 68 KB of UTF-8 declared as Shift_JIS.
void BM_ImportRealFile(benchmark::State& state) {
  const std::string bytes =
      Read("tests/data/exchange/real/BOREHOLE_FUKUI_18000230651302239-BED0002.xml");
  const exchange::NameRules rules = Rules();
  auto log = std::make_unique<model::Document>();
  for (auto _ : state) {
    exchange::ImportReport report;
    benchmark::DoNotOptimize(exchange::ImportExchange(bytes, "BED0002", rules, *log, report));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ImportRealFile);

// The largest real file the tests hold (235 KB, a dam survey of 2.10) grown
// to 246 KB, the largest of the open data, with the real descriptions and
// colours of its neighbour boring: every record read into the details.
std::string LargestRealFile() {
  constexpr std::size_t kTarget = 246 * 1024;
  const std::string folder = "tests/data/exchange/deliveries/18000234650901407/";
  std::string bytes = Read(folder + "BED0001.XML");
  std::string records;
  for (const char* neighbour : {"BED0002.XML", "BED0003.XML"}) {
    const std::string more = Read(folder + neighbour);
    for (const std::string element : {"観察記事", "色調"}) {
      const std::string open = "<" + element + ">";
      const std::string close = "</" + element + ">";
      for (std::size_t at = more.find(open);
           at != std::string::npos && bytes.size() + records.size() < kTarget;
           at = more.find(open, at + 1)) {
        const std::size_t to = more.find(close, at) + close.size();
        records += more.substr(at, to - at) + "\n";
      }
    }
  }
  if (bytes.size() + records.size() < kTarget) std::abort();
  bytes.insert(bytes.rfind("</コア情報>"), records);
  return bytes;
}

void BM_ImportLargestRealFile(benchmark::State& state) {
  const std::string bytes = LargestRealFile();
  const exchange::NameRules rules = Rules();
  auto log = std::make_unique<model::Document>();
  for (auto _ : state) {
    exchange::ImportReport report;
    benchmark::DoNotOptimize(exchange::ImportExchange(bytes, "BED0001", rules, *log, report));
  }
  state.counters["KB"] = static_cast<double>(bytes.size()) / 1024;
  state.counters["descriptions"] = static_cast<double>(log->details.descriptions.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ImportLargestRealFile)->Unit(benchmark::kMillisecond);

// The same file to the bytes of a Borvik log file: what import OUT.borvik
// does between reading and writing.
void BM_ImportLargestRealFileToBorvik(benchmark::State& state) {
  const std::string bytes = LargestRealFile();
  const exchange::NameRules rules = Rules();
  std::size_t written = 0;
  for (auto _ : state) {
    auto log = std::make_unique<model::Document>();
    exchange::ImportReport report;
    if (!exchange::ImportExchange(bytes, "BED0001", rules, *log, report)) std::abort();
    const std::string out = files::FormatLogFile(files::LogFormat::kBorvik, *log);
    written = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["out_KB"] = static_cast<double>(written) / 1024;
}
BENCHMARK(BM_ImportLargestRealFileToBorvik)->Unit(benchmark::kMillisecond);

// The standard's 4.00 example: Shift_JIS bytes through the CP932 decoder.
void BM_ImportShiftJisFile(benchmark::State& state) {
  const std::string bytes = Read("tests/data/exchange/official/BED0400.XML");
  const exchange::NameRules rules = Rules();
  auto log = std::make_unique<model::Document>();
  for (auto _ : state) {
    exchange::ImportReport report;
    benchmark::DoNotOptimize(exchange::ImportExchange(bytes, "BED0400", rules, *log, report));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ImportShiftJisFile);

void BM_MatchName(benchmark::State& state) {
  const exchange::NameRules rules = Rules();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        rules.Match("砂利・礫混りシルト質砂", exchange::CodeScheme::kRockSoil, {}));
  }
}
BENCHMARK(BM_MatchName);

// A rules file within its size limit: 187,187 distinct rules of four
// letters each (aaaa, aaab, ...).
std::string ManyRules(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string pattern(4, 'a');
    for (int n = i, k = 3; k >= 0; --k, n /= 26) pattern[k] = static_cast<char>('a' + n % 26);
    text += pattern + ",main,0.2,0.2,,\n";
  }
  return text;
}

void BM_LoadManyRules(benchmark::State& state) {
  const std::string text = ManyRules(static_cast<int>(state.range(0)));
  if (text.size() > files::kMaxNameRulesFileBytes) std::abort();
  for (auto _ : state) {
    exchange::NameRules rules;
    benchmark::DoNotOptimize(rules.Add(text, "many.csv"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadManyRules)->Arg(10000)->Arg(40000)->Arg(187187)->Unit(benchmark::kMillisecond);

// One layer and as many distinct elements under コア情報 as the argument,
// each holding text: every name is counted in the report.
std::string ManyElements(int count) {
  std::string text =
      "<ボーリング情報 DTD_version=\"3.00\"><コア情報><岩石土区分><岩石土区分_下端深度>1</"
      "岩石土区分_下端深度></岩石土区分>\n";
  for (int i = 0; i < count; ++i) {
    const std::string name = "e" + std::to_string(i);
    text += "<" + name + ">1</" + name + ">\n";
  }
  return text + "</コア情報></ボーリング情報>\n";
}

void BM_ImportManyElementNames(benchmark::State& state) {
  const std::string bytes = ManyElements(static_cast<int>(state.range(0)));
  const exchange::NameRules rules = Rules();
  auto log = std::make_unique<model::Document>();
  for (auto _ : state) {
    exchange::ImportReport report;
    benchmark::DoNotOptimize(exchange::ImportExchange(bytes, "many", rules, *log, report));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ImportManyElementNames)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_LoadRules(benchmark::State& state) {
  const std::string text = Read("data/exchange/names.csv");
  for (auto _ : state) {
    exchange::NameRules rules;
    benchmark::DoNotOptimize(rules.Add(text, "names.csv"));
  }
}
BENCHMARK(BM_LoadRules);

}  // namespace
