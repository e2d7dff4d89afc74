#pragma once
// The 31 values of a layer in the order and under the names of the layer
// file's columns. The layer file and the Borvik log file both go through
// this one list, so that they cannot disagree on a column.

#include <array>
#include <string_view>

#include "model/layer_record.h"

namespace borvik::files {

inline constexpr int kLayerFields = 31;

inline constexpr std::array<std::string_view, kLayerFields> kColumnNames{
    "top",  "bot",  "int",  "Str",  "Bou",  "RF1",  "RF2",  "RFe",  "Wea",  "DSe1", "Se1",
    "DSe2", "Se2",  "DSe3", "Se3",  "DSe4", "Se4",  "DEc1", "Ec1",  "DEc2", "Ec2",  "DEc3",
    "Ec3",  "DSa1", "Sa1",  "DSa2", "Sa2",  "DSa3", "Sa3",  "DSa4", "Sa4"};

// Visits the values of a layer in column order: onFloat(float&) for the
// depths and lithology codes, onInt(int32&) for the other codes.
template <typename Layer, typename FloatFn, typename IntFn>
void ForEachColumn(Layer& layer, FloatFn onFloat, IntFn onInt) {
  onFloat(layer.top);
  onFloat(layer.bot);
  onFloat(layer.int_);
  onInt(layer.Str);
  onInt(layer.Bou);
  onFloat(layer.RF1);
  onFloat(layer.RF2);
  onInt(layer.RFe);
  onInt(layer.Wea);
  for (int i = 0; i < model::kStructureMarks; ++i) {
    onFloat(layer.DSe[i]);
    onInt(layer.Se[i]);
  }
  for (int i = 0; i < model::kFeatureMarks; ++i) {
    onFloat(layer.DEc[i]);
    onInt(layer.Ec[i]);
  }
  for (int i = 0; i < model::kSampleMarks; ++i) {
    onFloat(layer.DSa[i]);
    onInt(layer.Sa[i]);
  }
}

}  // namespace borvik::files
