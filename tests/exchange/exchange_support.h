#pragma once
// The committed name rules and the shared exchange files, for the tests,
// and an import of bytes or of a shared file with those rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/import.h"
#include "exchange/name_rules.h"
#include "support/temp_dir.h"

namespace borvik::exchange::testing {

inline const std::filesystem::path kExchangeData = BORVIK_TEST_DATA "/exchange";

inline NameRules CommittedRules() {
  NameRules rules;
  const files::Status added = rules.Add(
      borvik::testing::ReadBytes(BORVIK_SOURCE_DIR "/data/exchange/names.csv"), "names.csv");
  EXPECT_TRUE(added) << (added ? 0 : added.error->line);
  return rules;
}

struct Imported {
  files::Status status;
  std::unique_ptr<model::Document> log = std::make_unique<model::Document>();
  ImportReport report;
};

inline Imported ImportBytes(std::string_view bytes, std::string_view stem = "FILE") {
  Imported r;
  r.log->Clear();
  r.status = ImportExchange(bytes, stem, CommittedRules(), *r.log, r.report);
  return r;
}

// A file under tests/data/exchange.
inline Imported ImportShared(const std::filesystem::path& relative) {
  Imported r;
  r.log->Clear();
  r.status = ImportExchangeFile(kExchangeData / relative, CommittedRules(), *r.log, r.report);
  return r;
}

}  // namespace borvik::exchange::testing
