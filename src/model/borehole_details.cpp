#include "model/borehole_details.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace borvik::model {

std::string NText(const SptTest& test) {
  if (test.penetration == kSptFullPenetration) return std::to_string(test.blows);
  char penetration[32];
  const double rounded = std::round(static_cast<double>(test.penetration));
  if (static_cast<double>(test.penetration) == rounded) {
    std::snprintf(penetration, sizeof penetration, "%.0f", rounded);
  } else {
    std::snprintf(penetration, sizeof penetration, "%.1f", static_cast<double>(test.penetration));
  }
  return std::to_string(test.blows) + "/" + penetration;
}

std::optional<float> ReducedN(const SptTest& test) {
  if (test.penetration > 0.0f) {
    return static_cast<float>(test.blows) * kSptFullPenetration / test.penetration;
  }
  if (test.blows > 0) return std::numeric_limits<float>::infinity();
  return std::nullopt;
}

LayerNotes BoreholeDetails::NotesOf(int slot) const {
  if (slot < 1 || slot > static_cast<int>(layers.size())) return {};
  return layers[slot - 1];
}

void BoreholeDetails::SetNotes(int slot, LayerNotes notes) {
  if (slot < 1) return;
  if (slot > static_cast<int>(layers.size())) {
    if (notes.Empty()) return;
    layers.resize(slot);
  }
  layers[slot - 1] = std::move(notes);
  TrimNotes();
}

void BoreholeDetails::InsertNotes(int slot, LayerNotes notes) {
  if (slot < 1) return;
  if (slot > static_cast<int>(layers.size())) {
    SetNotes(slot, std::move(notes));
    return;
  }
  layers.insert(layers.begin() + (slot - 1), std::move(notes));
  TrimNotes();
}

void BoreholeDetails::RemoveNotes(int slot) {
  if (slot < 1 || slot > static_cast<int>(layers.size())) return;
  layers.erase(layers.begin() + (slot - 1));
  TrimNotes();
}

void BoreholeDetails::DropNotesFrom(int firstSlot) {
  if (firstSlot < 1) firstSlot = 1;
  if (firstSlot <= static_cast<int>(layers.size())) layers.resize(firstSlot - 1);
  TrimNotes();
}

void BoreholeDetails::TrimNotes() {
  while (!layers.empty() && layers.back().Empty()) layers.pop_back();
}

}  // namespace borvik::model
