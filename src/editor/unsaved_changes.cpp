// Which file the log belongs to, whether it differs from that file, and the
// question before a window with unsaved changes closes.

#include "editor/form_transfer.h"
#include "editor/messages.h"
#include "editor/session.h"

namespace borvik::editor {

model::LogHeader Session::HeaderAsShown() const {
  // Saving reads the boxes: a name typed and not yet entered is a change.
  model::LogHeader shown{state_.name, log_->header.elevation};
  if (const std::optional<float> elevation = ParseNumberBox(state_.elevation)) {
    shown.elevation = *elevation;
  }
  return shown;
}

bool Session::HasUnsavedChanges() const { return edited_.DiffersFromFile(HeaderAsShown()); }

std::string Session::WindowTitle() const {
  const std::filesystem::path file = File();
  const bool changed = HasUnsavedChanges();
  if (file.empty() && !changed) return std::string(kProgramName);
  std::string title = changed ? "*" : "";
  title += file.empty() ? std::string(kUntitledLog) : file.filename().string();
  return title + " - " + std::string(kProgramName);
}

bool Session::QueryClose() {
  if (!HasUnsavedChanges()) return true;
  switch (platform_.AskYesNoCancel(kSaveChangesQuestion)) {
    case YesNoCancel::kYes:
      OnFileSaveInPlace();
      // A save declined or failed keeps the window and the log.
      return !HasUnsavedChanges();
    case YesNoCancel::kNo: return true;
    case YesNoCancel::kCancel: break;
  }
  return false;
}

}  // namespace borvik::editor
