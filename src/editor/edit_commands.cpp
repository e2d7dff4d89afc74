// The 編集 menu: undo and redo, 層を削除 (層を挿入 is an entry: entry.cpp),
// and the one function through which every change to the log becomes a
// step.

#include "editor/messages.h"
#include "editor/session.h"

namespace borvik::editor {

FormState Session::CaptureForm() const {
  FormState s;
  s.legend = legend_;
  s.form = log_->form;
  s.rockQualityIndex = rockQualityIndex_;
  s.weatheringIndex = weatheringIndex_;
  s.mode = mode_;
  s.controls = FormControls::Of(state_);
  s.workFileStarted = work_.Started();
  s.workFileHead = work_.Head();
  return s;
}

void Session::RestoreForm(const FormState& s) {
  log_->form = s.form;
  rockQualityIndex_ = s.rockQualityIndex;
  weatheringIndex_ = s.weatheringIndex;
  mode_ = s.mode;
  s.controls.ShowIn(state_);
  // The work file as it stood then, written whole, so that a crash now
  // recovers what the window shows.
  Report(work_.Restore(s.workFileStarted, s.workFileHead, log_->layers));
  Report(work_.SyncDetails(*log_));
  // The drawing follows from the layers at the scale shown now; the legend
  // keeps what the layers' history had switched on.
  RebuildDrawing();
  legend_ = s.legend;
  platform_.Redraw();
}

bool Session::FormSideChanged(const FormState& before) const { return !(before.legend == legend_); }

bool Session::RecordStep(const std::function<bool()>& command) {
  const EditedLog::StepResult step = edited_.RecordStep(command);
  // The details reach their work file with every change, so that a crash
  // loses none of them.
  if (step.changed) Report(work_.SyncDetails(*log_));
  return step.done;
}

void Session::ChangeDetails(const std::function<void(model::BoreholeDetails&)>& change) {
  RecordStep([&] {
    change(log_->details);
    platform_.Redraw();
    return true;
  });
}

void Session::Undo() { edited_.Undo(); }

void Session::Redo() { edited_.Redo(); }

void Session::DeleteLayer() {
  const std::optional<int> shown = ShownLayer();
  if (!shown || !platform_.AskYesNo(kDeleteLayerQuestion)) return;
  RecordStep([&] {
    model::LayerTable& layers = log_->layers;
    layers.Remove(*shown);
    log_->details.RemoveNotes(*shown);
    RewriteAndRebuild();
    platform_.Redraw();
    // The layer that followed, now in the same slot; after the last, a new
    // layer below the log.
    layers.SetCurrentLayer(*shown - 1);
    ShowNextLayer();
    return true;
  });
}

std::vector<LayerListRow> Session::LayerList() const {
  return LayerListRows(log_->layers, catalogue_);
}

}  // namespace borvik::editor
