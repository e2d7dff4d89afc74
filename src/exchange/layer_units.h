#pragma once
// Which geological unit each layer belongs to. A layer belongs to the unit
// that holds its middle (top and bottom of the unit included): layers and
// units are drawn by different hands, and a layer boundary a few
// centimetres off the unit's still leaves the middle well inside; the first
// such unit in file order wins where units overlap.

#include <vector>

#include "model/borehole_details.h"
#include "model/layer_table.h"

namespace borvik::exchange {

// For each layer slot from 1, the index in `units` of its unit, or -1.
// Costs (units + layers) × log(layers), however the units overlap.
std::vector<int> UnitsOfLayers(const model::LayerTable& layers,
                               const std::vector<model::UnitInterval>& units);

}  // namespace borvik::exchange
