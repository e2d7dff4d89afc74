// Any bytes as a Borvik log file: the reader refuses them, naming why, and
// keeps the log as it was, or accepts them; what it accepts writes out as a
// file that reads back to the same log and writes the same bytes again.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "files/borvik_file.h"

namespace {

using borvik::model::Document;

bool SameLog(const Document& a, const Document& b) {
  return a.header == b.header && a.layers == b.layers && a.details == b.details;
}

std::unique_ptr<Document> Kept() {
  auto log = std::make_unique<Document>();
  log->Clear();
  log->header = {"kept", 1.5f};
  borvik::model::LayerRecord layer;
  layer.bot = 2.0f;
  log->layers.Append(layer);
  log->details.colours.push_back({0.0f, 2.0f, "暗灰"});
  return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace borvik;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto log = Kept();
  const files::Status status = files::ParseBorvikFile(bytes, *log);
  if (!status) {
    if (!status.Is(files::ErrorKind::kRefusedFile) ||
        status.error->refusal == files::Refusal::kNone || !SameLog(*log, *Kept())) {
      std::abort();
    }
    return 0;
  }
  const std::string saved = files::FormatBorvikFile(*log);
  auto again = std::make_unique<Document>();
  if (!files::ParseBorvikFile(saved, *again)) std::abort();
  if (!SameLog(*again, *log)) std::abort();
  if (files::FormatBorvikFile(*again) != saved) std::abort();
  return 0;
}
