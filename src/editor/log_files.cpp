#include "editor/log_files.h"


namespace borvik::editor {

std::filesystem::path LogFiles::FileOf(int document) const {
  const auto found = files_.find(document);
  return found == files_.end() ? std::filesystem::path() : found->second.path;
}

void LogFiles::NoteSaved(const std::filesystem::path& path, const model::LogHeader& header,
                         const LayerSequence& layers,
                         std::shared_ptr<const model::BoreholeDetails> details) {
  const Saved saved{path, header, layers, std::move(details)};
  files_[current_] = saved;
  for (auto& [document, file] : files_) {
    if (file.path == path) file = saved;
  }
}

bool LogFiles::Differs(const model::LogHeader& header, const model::LayerTable& layers,
                       const model::BoreholeDetails& details) const {
  const auto file = files_.find(current_);
  if (file == files_.end()) {
    return !(header == model::LogHeader{}) || layers.LayerCount() > 0 || !details.Empty();
  }
  const Saved& saved = file->second;
  return !(header == saved.header) || !saved.layers.SameAs(layers) || !(details == *saved.details);
}

void LogFiles::ForgetAllBut(const std::set<int>& used) {
  std::erase_if(files_, [&used](const auto& entry) { return !used.contains(entry.first); });
}

}  // namespace borvik::editor
