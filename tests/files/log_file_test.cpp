// The two log formats side by side: a path's format by its extension, a
// read by the format (or, without a known extension, by the content), and a
// write in either.

#include "files/log_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "files/borvik_file.h"
#include "files/layer_csv.h"
#include "support/borehole_logs.h"
#include "support/temp_dir.h"

namespace borvik::files {
namespace {

using testing::TempDir;
using testing::WriteBytes;

TEST(LogFormatOf, IsTheExtensionInAnyCase) {
  const struct {
    const char* path;
    std::optional<LogFormat> format;
  } cases[] = {
      {"b-1.csv", LogFormat::kCsv},
      {"/logs/B-1.CSV", LogFormat::kCsv},
      {"b-1.borvik", LogFormat::kBorvik},
      {"柱状図.Borvik", LogFormat::kBorvik},
      {"b-1.borvik.csv", LogFormat::kCsv},
      {"b-1.csv.borvik", LogFormat::kBorvik},
      {"b-1.json", std::nullopt},
      {"b-1", std::nullopt},
      {"borvik", std::nullopt},
      {".borvik", std::nullopt},
      {"b-1.borvik~", std::nullopt},
      {"b-1.csvx", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LogFormatOf(c.path), c.format) << c.path;
}

TEST(ReadLogFile, ReadsEachFormatAndAnUnnamedOneByItsContent) {
  TempDir dir;
  const auto log = testing::EveryKindOfRecord();
  const std::string borvik = FormatLogFile(LogFormat::kBorvik, *log);
  const std::string csv = FormatLogFile(LogFormat::kCsv, *log);
  EXPECT_EQ(borvik, FormatBorvikFile(*log));
  EXPECT_EQ(csv, FormatLayerFile(log->header, log->layers));
  const struct {
    const char* name;
    const std::string& bytes;
    bool details;
  } cases[] = {
      {"log.borvik", borvik, true}, {"LOG.BORVIK", borvik, true}, {"log.csv", csv, false},
      {"log.json", borvik, true},   {"log.txt", csv, false},      {"log", "\n " + borvik, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir / c.name, c.bytes);
    auto read = std::make_unique<model::Document>();
    ASSERT_TRUE(ReadLogFile(dir / c.name, *read));
    if (c.details) {
      EXPECT_TRUE(read->layers == log->layers);
      EXPECT_EQ(read->header, log->header);
      EXPECT_TRUE(read->details == log->details);
    } else {
      // A layer file keeps six digits, and the name in CP932, which has no 𠮷.
      auto fromCsv = std::make_unique<model::Document>();
      ASSERT_TRUE(ParseLayerFile(csv, *fromCsv));
      EXPECT_TRUE(read->layers == fromCsv->layers);
      EXPECT_EQ(read->layers.LayerCount(), 3);
      EXPECT_EQ(read->header.name, "H24-\"BNo.3\" \\ 柱状図 ?");
      EXPECT_TRUE(read->details.Empty());
    }
  }
}

// The extension decides: a Borvik file named .csv is a layer file with a bad
// first line, and the log is left as it was.
TEST(ReadLogFile, TheExtensionDecidesOverTheContent) {
  TempDir dir;
  const auto log = testing::EveryKindOfRecord();
  WriteBytes(dir / "log.csv", FormatBorvikFile(*log));
  WriteBytes(dir / "log.borvik", FormatLayerFile(log->header, log->layers));
  auto kept = testing::EveryKindOfRecord();
  const Status asCsv = ReadLogFile(dir / "log.csv", *kept);
  ASSERT_TRUE(asCsv.Is(ErrorKind::kRefusedFile));
  EXPECT_EQ(asCsv.error->refusal, Refusal::kHeadWithoutComma);
  const Status asBorvik = ReadLogFile(dir / "log.borvik", *kept);
  ASSERT_TRUE(asBorvik.Is(ErrorKind::kRefusedFile));
  EXPECT_EQ(asBorvik.error->refusal, Refusal::kJsonMalformed);
  EXPECT_TRUE(kept->details == log->details);
  EXPECT_TRUE(ReadLogFile(dir / "missing.borvik", *kept).Is(ErrorKind::kCannotOpen));
}

}  // namespace
}  // namespace borvik::files
