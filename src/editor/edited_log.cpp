#include "editor/edited_log.h"

#include <set>
#include <utility>

namespace borvik::editor {

EditedLog::EditedLog(FormSide& side)
    : side_(side),
      log_(std::make_unique<model::Document>()),
      lastDetails_(std::make_shared<const model::BoreholeDetails>()) {}

std::shared_ptr<const model::BoreholeDetails> EditedLog::SharedDetails() {
  if (!(*lastDetails_ == log_->details)) {
    lastDetails_ = std::make_shared<const model::BoreholeDetails>(log_->details);
  }
  return lastDetails_;
}

LogState EditedLog::CaptureLog() {
  lastLayers_ = LayerSequence::Capture(log_->layers, lastLayers_);
  LogState s;
  s.header = log_->header;
  s.layers = lastLayers_;
  s.currentLayer = log_->layers.CurrentLayer();
  s.details = SharedDetails();
  s.document = files_.Current();
  return s;
}

void EditedLog::RestoreLog(const LogState& s) {
  log_->header = s.header;
  s.layers.RestoreInto(log_->layers);
  log_->layers.SetCurrentLayer(s.currentLayer);
  log_->details = *s.details;
  lastLayers_ = s.layers;
  lastDetails_ = s.details;
  files_.SetCurrent(s.document);
}

EditorSnapshot EditedLog::Capture() { return {CaptureLog(), side_.CaptureForm()}; }

void EditedLog::Restore(const EditorSnapshot& snapshot) {
  RestoreLog(snapshot.log);
  side_.RestoreForm(snapshot.form);
}

EditedLog::StepResult EditedLog::RecordStep(const std::function<bool()>& command) {
  if (stepDepth_ > 0) return {command(), false};
  EditorSnapshot before = Capture();
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(++d) {}
    ~Depth() { --depth; }
  };
  bool done = false;
  {
    const Depth inside(stepDepth_);
    done = command();
  }
  if (!done) return {false, false};
  const LogState& was = before.log;
  const bool changed = !(was.header == log_->header) || !was.layers.SameAs(log_->layers) ||
                       !(*was.details == log_->details) || side_.FormSideChanged(before.form) ||
                       files_.FileOf(was.document) != files_.File();
  if (!changed) return {true, false};
  lastLayers_ = LayerSequence::Capture(log_->layers, lastLayers_);
  history_.Record(std::move(before));
  std::set<int> used{files_.Current()};
  history_.ForEachSnapshot([&used](const EditorSnapshot& step) { used.insert(step.log.document); });
  files_.ForgetAllBut(used);
  return {true, true};
}

bool EditedLog::Undo() {
  if (!history_.CanUndo()) return false;
  Restore(history_.Undo(Capture()));
  return true;
}

bool EditedLog::Redo() {
  if (!history_.CanRedo()) return false;
  Restore(history_.Redo(Capture()));
  return true;
}

void EditedLog::NoteSaved(const std::filesystem::path& path, bool withDetails) {
  lastLayers_ = LayerSequence::Capture(log_->layers, lastLayers_);
  files_.NoteSaved(path, log_->header, lastLayers_,
                   withDetails ? SharedDetails()
                               : std::make_shared<const model::BoreholeDetails>());
}

bool EditedLog::DiffersFromFile(const model::LogHeader& shown) const {
  return files_.Differs(shown, log_->layers, log_->details);
}

}  // namespace borvik::editor
