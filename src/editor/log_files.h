#pragma once
// Which file the log being edited belongs to, and what that file holds, so
// that the window can tell whether the log differs from it.
//
// The log belongs to one document: 新規作成 and every load start another. A
// document may have a file (loaded from it, or saved to it since); undo can
// bring back the log of an earlier document, and with it that document's
// file.

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "editor/layer_sequence.h"
#include "model/document.h"

namespace borvik::editor {

class LogFiles {
 public:
  int Current() const { return current_; }
  // A new log: a document of its own, without a file until it is saved.
  void StartDocument() { current_ = next_++; }
  // Undo and redo bring back the document of a step.
  void SetCurrent(int document) { current_ = document; }

  // The file of a document; empty for none.
  std::filesystem::path FileOf(int document) const;
  std::filesystem::path File() const { return FileOf(current_); }

  // The current document was written to or read from `path` just now, as
  // `header`, `layers` and `details`. Earlier documents of the same file
  // now differ from what it holds.
  void NoteSaved(const std::filesystem::path& path, const model::LogHeader& header,
                 const LayerSequence& layers,
                 std::shared_ptr<const model::BoreholeDetails> details);

  // Whether a log differs from the current document's file, or from an
  // empty log when it has none.
  bool Differs(const model::LogHeader& header, const model::LayerTable& layers,
               const model::BoreholeDetails& details) const;

  // Forgets the files of documents not in `used`.
  void ForgetAllBut(const std::set<int>& used);

 private:
  struct Saved {
    std::filesystem::path path;
    model::LogHeader header;
    LayerSequence layers;
    std::shared_ptr<const model::BoreholeDetails> details;
  };

  int current_ = 0;
  int next_ = 1;
  std::map<int, Saved> files_;
};

}  // namespace borvik::editor
