#pragma once
// The log being edited and what belongs to it: its header, layers and
// details (a model::Document), the file it belongs to, and the undo history
// of its changes. Every change to the log goes through RecordStep.
//
// The form, its controls, the legend and the work file are the window's:
// a step captures them with the log and brings them back with it through
// the owner's FormSide.

#include <filesystem>
#include <functional>
#include <memory>

#include "editor/layer_sequence.h"
#include "editor/log_files.h"
#include "editor/undo_history.h"
#include "model/document.h"

namespace borvik::editor {

class EditedLog {
 public:
  class FormSide {
   public:
    virtual FormState CaptureForm() const = 0;
    // Called once the log of the step is back.
    virtual void RestoreForm(const FormState& state) = 0;
    // Whether the owner's part of a step changed what a step records (the
    // legend); the form alone is no step.
    virtual bool FormSideChanged(const FormState& before) const = 0;

   protected:
    ~FormSide() = default;
  };

  explicit EditedLog(FormSide& side);
  EditedLog(const EditedLog&) = delete;
  EditedLog& operator=(const EditedLog&) = delete;

  model::Document& Log() { return *log_; }
  const model::Document& Log() const { return *log_; }
  const LogFiles& Files() const { return files_; }
  std::filesystem::path File() const { return files_.File(); }
  const UndoHistory& History() const { return history_; }

  struct StepResult {
    bool done = false;     // what the command returned
    bool changed = false;  // it became an undo step
  };
  // Runs `command`; when it returns true and the log (its name, elevation,
  // layers, details, legend or file) is then not what it was, the state
  // before it becomes one undo step. A command inside another one is part
  // of its step.
  StepResult RecordStep(const std::function<bool()>& command);

  // The log and the owner's state as they stood before the last step, or
  // after the step last undone. False when there is none.
  bool Undo();
  bool Redo();

  // 新規作成 and every load: the log starts a document of its own, without
  // a file.
  void StartDocument() { files_.StartDocument(); }
  // The log was written to or read from `path` just now; a file that holds
  // only the layers (a layer file) holds none of the details.
  void NoteSaved(const std::filesystem::path& path, bool withDetails = true);
  // Whether the log, with `shown` for its name and elevation, differs from
  // its file (from an empty log when it has none).
  bool DiffersFromFile(const model::LogHeader& shown) const;

 private:
  LogState CaptureLog();
  void RestoreLog(const LogState& state);
  EditorSnapshot Capture();
  void Restore(const EditorSnapshot& snapshot);
  // The details as last captured, shared while they stay the same.
  std::shared_ptr<const model::BoreholeDetails> SharedDetails();

  FormSide& side_;
  std::unique_ptr<model::Document> log_;
  LogFiles files_;
  UndoHistory history_;
  // The layers and details as last captured: the next capture shares them.
  LayerSequence lastLayers_;
  std::shared_ptr<const model::BoreholeDetails> lastDetails_;
  int stepDepth_ = 0;
};

}  // namespace borvik::editor
