#include "editor/undo_history.h"

#include <utility>

namespace borvik::editor {
namespace {

std::size_t TextBytes(const std::string& text) {
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t DetailsBytes(const model::BoreholeDetails& d) {
  std::size_t bytes = sizeof d;
  for (const model::LayerNotes& n : d.layers) bytes += sizeof n + TextBytes(n.soil) + TextBytes(n.unit);
  for (const auto& i : d.colours) bytes += sizeof i + TextBytes(i.text);
  for (const auto& i : d.descriptions) bytes += sizeof i + TextBytes(i.text);
  for (const auto& i : d.densities) {
    bytes += sizeof i + TextBytes(i.density) + TextBytes(i.consistency);
  }
  for (const auto& i : d.units) bytes += sizeof i + TextBytes(i.name);
  for (const auto& t : d.spt) {
    bytes += sizeof t + t.increments.capacity() * sizeof(model::SptIncrement) + TextBytes(t.remark);
  }
  for (const auto& w : d.groundwater) {
    bytes += sizeof w + TextBytes(w.date) + TextBytes(w.stage) + TextBytes(w.kind);
  }
  for (const auto& s : d.samples) bytes += sizeof s + TextBytes(s.number) + TextBytes(s.method);
  return bytes;
}

}  // namespace

std::size_t EditorSnapshot::MemoryBytes(std::unordered_set<const void*>& counted) const {
  std::size_t bytes = sizeof(EditorSnapshot) + log.layers.MemoryBytes(counted) +
                      form.controls.TextBytes() + TextBytes(log.header.name) +
                      TextBytes(form.workFileHead.name);
  if (log.details && counted.insert(log.details.get()).second) bytes += DetailsBytes(*log.details);
  return bytes;
}

void UndoHistory::Record(EditorSnapshot before) {
  redo_.clear();
  undo_.push_back(std::move(before));
  if (undo_.size() > kMaxSteps) undo_.pop_front();
}

EditorSnapshot UndoHistory::Undo(EditorSnapshot current) {
  EditorSnapshot back = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(std::move(current));
  return back;
}

EditorSnapshot UndoHistory::Redo(EditorSnapshot current) {
  EditorSnapshot forward = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(std::move(current));
  return forward;
}

std::size_t UndoHistory::MemoryBytes() const {
  std::unordered_set<const void*> counted;
  std::size_t bytes = 0;
  ForEachSnapshot([&](const EditorSnapshot& step) { bytes += step.MemoryBytes(counted); });
  return bytes;
}

void UndoHistory::ForEachSnapshot(const std::function<void(const EditorSnapshot&)>& visit) const {
  for (const EditorSnapshot& step : undo_) visit(step);
  for (const EditorSnapshot& step : redo_) visit(step);
}

}  // namespace borvik::editor
