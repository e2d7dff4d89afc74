// Borvik log files on the command line: written by import, read by
// normalize, check and render, converted to and from layer files.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "exchange/import.h"
#include "files/borvik_file.h"
#include "files/layer_csv.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace borvik::testing {
namespace {

const std::filesystem::path kFukui =
    BORVIK_TEST_DATA "/exchange/real/BOREHOLE_FUKUI_18000230651302239-BED0002.xml";

CliRun Cli(const std::string& args, const TempDir& dir) { return RunCli(args, dir.Path()); }

std::unique_ptr<model::Document> Imported(const std::filesystem::path& xml) {
  exchange::NameRules rules;
  EXPECT_TRUE(exchange::LoadNameRules(nullptr, rules));
  auto log = std::make_unique<model::Document>();
  exchange::ImportReport report;
  EXPECT_TRUE(exchange::ImportExchangeFile(xml, rules, *log, report));
  return log;
}

TEST(BorvikFileCommands, ImportNormalizeAndConvert) {
  TempDir dir;
  const auto log = Imported(kFukui);
  const std::string borvik = files::FormatBorvikFile(*log);
  const std::string csv = files::FormatLayerFile(log->header, log->layers);

  const CliRun imported = Cli("import " + Quote(kFukui) + " " + Quote(dir / "B-2.borvik"), dir);
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(ReadBytes(dir / "B-2.borvik"), borvik);

  // "-" takes the format asked for.
  const CliRun piped = Cli("import " + Quote(kFukui) + " - --format borvik", dir);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, borvik);

  struct Case {
    const char* in;
    const char* out;
    const std::string* expected;
  } const cases[] = {
      {"B-2.borvik", "again.borvik", &borvik},
      {"B-2.borvik", "layers.csv", &csv},
      {"layers.csv", "back.borvik", nullptr},  // a layer file has no details
  };
  for (const Case& c : cases) {
    const CliRun run = Cli("normalize " + Quote(dir / c.in) + " " + Quote(dir / c.out), dir);
    ASSERT_EQ(run.status, 0) << c.out << ": " << run.err;
    if (c.expected) {
      EXPECT_EQ(ReadBytes(dir / c.out), *c.expected) << c.out;
    }
  }
  model::Document back;
  ASSERT_TRUE(files::ParseBorvikFile(ReadBytes(dir / "back.borvik"), back));
  EXPECT_TRUE(back.details.Empty());
  EXPECT_EQ(back.layers, log->layers);

  const CliRun onStdout = Cli("normalize " + Quote(dir / "B-2.borvik") + " -", dir);
  EXPECT_EQ(onStdout.out, borvik);
}

TEST(BorvikFileCommands, ManyIntoAFolderAsBorvikFiles) {
  TempDir dir;
  const CliRun run =
      Cli("import " + Quote(kFukui) + " --out " + Quote(dir / "out") + " --format borvik", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir / "out" / (kFukui.stem().string() + ".borvik")),
            files::FormatBorvikFile(*Imported(kFukui)));

  const CliRun bad = Cli("import " + Quote(kFukui) + " --out " + Quote(dir / "o") + " --format xls", dir);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--format の値が正しくありません: xls"), std::string::npos) << bad.err;
}

TEST(BorvikFileCommands, CheckAndRenderReadThem) {
  TempDir dir;
  ASSERT_EQ(Cli("import " + Quote(kFukui) + " " + Quote(dir / "B-2.borvik"), dir).status, 0);
  ASSERT_EQ(Cli("import " + Quote(kFukui) + " " + Quote(dir / "B-2.csv"), dir).status, 0);

  const CliRun fromBorvik = Cli("check " + Quote(dir / "B-2.borvik"), dir);
  const CliRun fromCsv = Cli("check " + Quote(dir / "B-2.csv"), dir);
  EXPECT_EQ(fromBorvik.status, fromCsv.status);
  EXPECT_EQ(fromBorvik.err, "");

  ASSERT_EQ(Cli("render " + Quote(dir / "B-2.borvik") + " " + Quote(dir / "a.png"), dir).status, 0);
  ASSERT_EQ(Cli("render " + Quote(dir / "B-2.csv") + " " + Quote(dir / "b.png"), dir).status, 0);
  EXPECT_EQ(ReadBytes(dir / "a.png"), ReadBytes(dir / "b.png"));

  // A broken file is refused with its line and column.
  WriteBytes(dir / "broken.borvik", "{\"format\": \"borvik-log\",\n  \"version\": 1,,\n}");
  const CliRun broken = Cli("check " + Quote(dir / "broken.borvik"), dir);
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("2 行目"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace borvik::testing
